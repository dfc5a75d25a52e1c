// Zoom with the wheel, re-centring by a click on the picture and the mouse position in program
// coordinates.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <cmath>

#include "ui/image_view.h"
#include "ui/main_window.h"
#include "util/text.h"

namespace tolvex {

namespace {

// What one acting wheel step adds to or takes from the scale.
constexpr double kWheelStep = 0.9;

// Above the step size a step adds or takes 0.9; below it a step down halves the scale, so that
// zooming out never turns into zooming in.
double WheelStepScale(double scale, bool up) {
    if (up) {
        return std::fabs(scale + kWheelStep);
    }
    return scale > kWheelStep ? scale - kWheelStep : std::fabs(scale) / 2;
}

QString coordinateText(double value) {
    return QString::fromStdString(realToText(value, 3));
}

}  // namespace

// Wheel events that no control took reach the window. The picture and the editor report their
// own, so that every event is counted once, wherever the mouse is.
void TTolvex_Form1::wheelEvent(QWheelEvent* event) {
    const QWidget* under = childAt(event->position().toPoint());
    const bool reported = under != nullptr && (under == Image1 || reditNcFile->isAncestorOf(under));
    if (!reported) {
        FormMouseWheel(event->angleDelta().y());
    }
    QMainWindow::wheelEvent(event);
}

void TTolvex_Form1::FormMouseWheel(int delta) {
    if (delta > 0) {
        FormMouseWheelUp();
    } else if (delta < 0) {
        FormMouseWheelDown();
    }
}

void TTolvex_Form1::FormMouseWheelUp() {
    WheelStep(true);
}

void TTolvex_Form1::FormMouseWheelDown() {
    WheelStep(false);
}

void TTolvex_Form1::WheelStep(bool up) {
    // Every second wheel event acts, wherever the mouse is; only those over the picture zoom.
    if (++wheelCount < 2) {
        return;
    }
    wheelCount = 0;
    if (!IsMouseOverImage()) {
        return;
    }
    scale = WheelStepScale(canvas->Scale(), up);
    ShowScale();
    btnScaleClick();
}

bool TTolvex_Form1::IsMouseOverImage() const {
    return mouseOverImage;
}

// Brings the clicked point to the middle of the picture.
void TTolvex_Form1::Image1MouseDown(int x, int y) {
    const kPoint middle = canvas->ToProgram(kPoint(Image1->width() / 2, Image1->height() / 2));
    const kPoint clicked = canvas->ToProgram(kPoint(x, y));
    viewCentre = kPoint(viewCentre.x + middle.x - clicked.x, viewCentre.y + middle.y - clicked.y);
    RedrawThroughCurrentBlock();
}

void TTolvex_Form1::Image1MouseMove(int x, int y) {
    const kPoint origin = canvas->Origin();
    const double dx = x - origin.x;
    const double dy = y - origin.y;
    if (scale != 0) {
        editMouseX->setText(coordinateText(dx / scale));
        editMouseY->setText(coordinateText(-dy / scale));
    } else {
        // The picture is drawn at 1 then; the offsets are shown as pixels, y downwards.
        editMouseX->setText(coordinateText(dx));
        editMouseY->setText(coordinateText(dy));
    }
    mouseOverImage = true;
}

void TTolvex_Form1::Image1MouseLeave() {
    mouseOverImage = false;
}

}  // namespace tolvex
