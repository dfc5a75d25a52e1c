// Zoom with the wheel, re-centring by a click on the picture and the mouse position in program
// coordinates.
#include <QLineEdit>
#include <QStackedWidget>
#include <QWheelEvent>

#include "ui/image_view.h"
#include "ui/main_window.h"
#include "util/text.h"

namespace tolvex {

namespace {

QString coordinateText(double value) {
    return QString::fromStdString(realToText(value, 3));
}

}  // namespace

// Wheel events that no control took reach the window. The picture and the program text report
// their own, so that every event is counted once, wherever the mouse is.
void TTolvex_Form1::wheelEvent(QWheelEvent* event) {
    const QWidget* under = childAt(event->position().toPoint());
    const bool reported = under != nullptr && (under == Image1 || pnlText->isAncestorOf(under));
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
    viewport_.WheelStep(up);
    ShowScale();
    btnScaleClick();
}

bool TTolvex_Form1::IsMouseOverImage() const {
    return mouseOverImage;
}

// Brings the clicked point to the middle of the picture.
void TTolvex_Form1::Image1MouseDown(int x, int y) {
    const QImage& picture = Image1->image();
    viewport_.MovePixelTo(kPoint(x, y), kPoint(Image1->width() / 2, Image1->height() / 2),
                          picture.width(), picture.height());
    RedrawThroughCurrentBlock();
}

void TTolvex_Form1::Image1MouseMove(int x, int y) {
    const QImage& picture = Image1->image();
    const kPoint at = viewport_.Readout(kPoint(x, y), picture.width(), picture.height());
    editMouseX->setText(coordinateText(at.x));
    editMouseY->setText(coordinateText(at.y));
    mouseOverImage = true;
}

void TTolvex_Form1::Image1MouseLeave() {
    mouseOverImage = false;
}

}  // namespace tolvex
