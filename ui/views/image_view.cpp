#include "ui/views/image_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>

#include <algorithm>

namespace tolvex {

namespace {

// The tool's mark: a ring with a dot, in a colour no path pen uses.
constexpr qreal kMarkRadius = 6;
const QColor kMarkColour(255, 140, 0);

QRect MarkArea(QPointF at) {
    const int reach = static_cast<int>(kMarkRadius) + 3;
    return QRect(static_cast<int>(at.x()) - reach, static_cast<int>(at.y()) - reach, 2 * reach + 1,
                 2 * reach + 1);
}

}  // namespace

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

void ImageView::SetToolMark(std::optional<QPointF> pixel) {
    if (toolMark_) {
        update(MarkArea(*toolMark_));
    }
    toolMark_ = pixel;
    if (toolMark_) {
        update(MarkArea(*toolMark_));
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
    if (toolMark_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kMarkColour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(*toolMark_, kMarkRadius, kMarkRadius);
        painter.setBrush(kMarkColour);
        painter.drawEllipse(*toolMark_, 1.5, 1.5);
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
