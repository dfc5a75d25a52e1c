/*
 * Wires the picture widget's mouse and wheel signals to handlers that change the PathPicture's
 * viewport and scale and show them in the scale box and coordinate fields. A click re-centres the
 * view and emits viewMoved. Wheel turns zoom through WheelStep and emit scaleStepped. Mouse moves
 * update the readout and the over-picture flag that WheelStep checks.
 */
#include "ui/views/view_navigation.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

#include "ui/views/image_view.h"
#include "ui/views/path_picture.h"
#include "util/text.h"

namespace tolvex {

namespace {

QString decimals3(double value) {
    return QString::fromStdString(realToText(value, 3));
}

}  // namespace

ViewNavigation::ViewNavigation(PathPicture& picture, const Controls& controls)
    : picture_(picture), controls_(controls) {
    ImageView* image = controls_.Image1;
    connect(
        image, &ImageView::mousePressed, this,
        [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(x, y); });
    connect(image, &ImageView::mouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); });
    connect(image, &ImageView::mouseLeft, this, &ViewNavigation::Image1MouseLeave);
    connect(image, &ImageView::wheelTurned, this,
            [this](int delta, Qt::KeyboardModifiers, QPoint at) {
                // The position is held only while FormMouseWheel runs, so WheelStep can zoom about
                // the cursor; wheel events handed in from elsewhere leave it empty.
                wheelAt_ = at;
                FormMouseWheel(delta);
                wheelAt_.reset();
            });
}

void ViewNavigation::FitView() {
    picture_.FitView();
}

void ViewNavigation::ShowScale() {
    controls_.cboxScale->setEditText(decimals3(picture_.Viewport().Scale()));
}

void ViewNavigation::TakeTypedScale() {
    // A negative entry is taken as its magnitude; Clear blanks the picture until the caller
    // redraws.
    picture_.SetScale(std::fabs(textToNumber(controls_.cboxScale->currentText().toStdString(), 1)));
    picture_.Clear();
}

void ViewNavigation::ShowDrawnScale() {
    controls_.cboxScale->setEditText(decimals3(picture_.CanvasScale()));
}

void ViewNavigation::FormMouseWheel(int delta) {
    if (delta > 0) {
        FormMouseWheelUp();
    } else if (delta < 0) {
        FormMouseWheelDown();
    }
}

void ViewNavigation::FormMouseWheelUp() {
    WheelStep(true);
}

void ViewNavigation::FormMouseWheelDown() {
    WheelStep(false);
}

void ViewNavigation::WheelStep(bool up) {
    // Every second wheel event acts, wherever the mouse is; only those over the picture zoom.
    if (++wheelCount < 2) {
        return;
    }
    wheelCount = 0;
    if (!IsMouseOverImage()) {
        return;
    }
    picture_.ZoomStep(up, wheelAt_);
    ShowScale();
    emit scaleStepped();
}

// Brings the clicked point to the middle of the picture.
void ViewNavigation::Image1MouseDown(int x, int y) {
    const ImageView& image = *controls_.Image1;
    // The clicked pixel is moved to the widget's centre, with the shown image's size passed too,
    // since it may differ from the widget's.
    picture_.Viewport().MovePixelTo(kPoint(x, y), kPoint(image.width() / 2, image.height() / 2),
                                    image.image().width(), image.image().height());
    emit viewMoved();
}

void ViewNavigation::Image1MouseMove(int x, int y) {
    const QImage& shown = controls_.Image1->image();
    // Readout turns widget pixels into program coordinates using the shown image's size; both are
    // shown with three decimals.
    const kPoint at = picture_.Viewport().Readout(kPoint(x, y), shown.width(), shown.height());
    controls_.editMouseX->setText(decimals3(at.x));
    controls_.editMouseY->setText(decimals3(at.y));
    mouseOverImage = true;
}

void ViewNavigation::Image1MouseLeave() {
    mouseOverImage = false;
}

}  // namespace tolvex
