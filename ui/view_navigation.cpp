// The view of the picture: the fit, the scale box, zoom with the wheel, re-centring by a click
// on the picture and the mouse position in program coordinates.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QWheelEvent>

#include <cmath>

#include "ui/document/edit_session.h"
#include "ui/image_view.h"
#include "ui/main_window.h"
#include "ui/views/path_picture.h"
#include "util/text.h"

namespace tolvex {

namespace {

QString decimals3(double value) {
    return QString::fromStdString(realToText(value, 3));
}

}  // namespace

void TTolvex_Form1::FitView() {
    picture_->FitView();
}

void TTolvex_Form1::ShowScale() {
    cboxScale->setEditText(decimals3(picture_->Viewport().Scale()));
}

void TTolvex_Form1::ShowAbortButton(const QString& caption) {
    bbtnAbort->setText(caption);
    bbtnAbort->show();
    bbtnAbort->raise();
}

void TTolvex_Form1::btnScaleClick() {
    ShowAbortButton(QStringLiteral("描画中！"));
    // Painted now, so the user sees it while the picture is drawn.
    bbtnAbort->repaint();
    picture_->SetScale(std::fabs(textToNumber(cboxScale->currentText().toStdString(), 1)));
    picture_->Clear();
    RedrawThroughCurrentBlock();
    cboxScale->setEditText(decimals3(picture_->CanvasScale()));
    // Inside a load (a splitter move, a wheel step) the load's own button comes back.
    if (IsLoading()) {
        ShowAbortButton(QStringLiteral("図形処理中：強制終了"));
    } else {
        bbtnAbort->hide();
    }
    edit_->FocusProgramText();
}

void TTolvex_Form1::bbtnResetClick() {
    FitView();
    ShowScale();
    btnScaleClick();
    edit_->FocusProgramText();
}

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
    picture_->Viewport().WheelStep(up);
    ShowScale();
    btnScaleClick();
}

bool TTolvex_Form1::IsMouseOverImage() const {
    return mouseOverImage;
}

// Brings the clicked point to the middle of the picture.
void TTolvex_Form1::Image1MouseDown(int x, int y) {
    const QImage& picture = Image1->image();
    picture_->Viewport().MovePixelTo(kPoint(x, y),
                                     kPoint(Image1->width() / 2, Image1->height() / 2),
                                     picture.width(), picture.height());
    RedrawThroughCurrentBlock();
}

void TTolvex_Form1::Image1MouseMove(int x, int y) {
    const QImage& picture = Image1->image();
    const kPoint at = picture_->Viewport().Readout(kPoint(x, y), picture.width(), picture.height());
    editMouseX->setText(decimals3(at.x));
    editMouseY->setText(decimals3(at.y));
    mouseOverImage = true;
}

void TTolvex_Form1::Image1MouseLeave() {
    mouseOverImage = false;
}

}  // namespace tolvex
