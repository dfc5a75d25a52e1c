#include "ui/views/image_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>

#include <algorithm>

namespace tolvex {

ImageView::ImageView(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture follows the panel; it must never hold the window at the picture's size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
}

QImage& ImageView::ResetImage() {
    image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    image_.fill(Qt::white);
    return image_;
}

void ImageView::ShowImage() {
    // Painted from the buffer itself: a step that draws one element costs no copy of the
    // whole picture.
    update();
}

void ImageView::SetMark(std::optional<QPoint> pixel) {
    if (pixel != mark_) {
        mark_ = pixel;
        update();
    }
}

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
    if (mark_) {
        constexpr int kRadius = 5;
        painter.setPen(QPen(Qt::red, 2));
        painter.drawEllipse(*mark_, kRadius, kRadius);
    }
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mousePressed(event->button(), event->modifiers(), p.x(), p.y());
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseMoved(event->modifiers(), p.x(), p.y());
}

void ImageView::leaveEvent(QEvent* event) {
    emit mouseLeft();
    QLabel::leaveEvent(event);
}

void ImageView::wheelEvent(QWheelEvent* event) {
    emit wheelTurned(event->angleDelta().y(), event->modifiers(), event->position().toPoint());
    // Left unaccepted so the main window's own wheel handling sees it too.
    event->ignore();
}

}  // namespace tolvex
