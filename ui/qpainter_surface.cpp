/*
 * Implements the drawing surface with a QPainter on a QImage and keeps its own pen position and
 * pen settings. MoveTo, LineTo and AngleArc share position_, so a path is a MoveTo followed by
 * LineTo or AngleArc calls, each of which leaves the pen where it ended. The three pen setters
 * only record a value and mark it changed; UsePen builds the QPen on the next line or arc.
 * FillRect uses the brush colour directly and never touches the pen.
 */
#include "ui/qpainter_surface.h"

#include <QPainter>
#include <QRectF>
#include <cmath>
#include <numbers>

#include "ui/standard_colors.h"

namespace tolvex {

QPainterSurface::QPainterSurface(QImage& image)
    : image_(image), painter_(std::make_unique<QPainter>(&image)) {
    // With antialiasing off, lines fall on whole pixels, matching the integer coordinates every
    // call takes.
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

QPainterSurface::~QPainterSurface() = default;

void QPainterSurface::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void QPainterSurface::LineTo(int x, int y) {
    UsePen();
    const QPoint to(x, y);
    painter_->drawLine(position_, to);
    position_ = to;
}

void QPainterSurface::AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) {
    UsePen();
    // Angles come in degrees and turn anticlockwise; cos and sin need radians, and the stop angle
    // is start plus sweep. For example, start 90 and sweep -90 give a start of π/2 and a stop of
    // 0.
    const double r = radius;
    const double start = startAngle * std::numbers::pi / 180;
    const double stop = (double{startAngle} + sweepAngle) * std::numbers::pi / 180;
    // drawArc joins nothing, so the line from the pen position to the arc is drawn here.
    const QPoint first(x + qRound(r * std::cos(start)), y - qRound(r * std::sin(start)));
    // The image's y axis points down, so y subtracts the sine. With start 90 and radius 10 about
    // (50,50), the joining line ends at (50,40).
    painter_->drawLine(position_, first);
    // drawArc takes sixteenths of a degree, anticlockwise, so 30.5° becomes 488.
    painter_->drawArc(QRectF(x - r, y - r, 2 * r, 2 * r), qRound(startAngle * 16),
                      qRound(sweepAngle * 16));
    // The pen is left at the arc's end so that the next LineTo or AngleArc continues from it.
    position_ = QPoint(x + qRound(r * std::cos(stop)), y - qRound(r * std::sin(stop)));
}

void QPainterSurface::FillRect(int left, int top, int right, int bottom) {
    // right and bottom are exclusive, while a QRect made from two corners includes both, hence the
    // -1. Left 0 and right 10 fill pixels 0 to 9.
    painter_->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), brushColor_);
}

void QPainterSurface::SetPenColor(Color color) {
    const QColor next = colorFromBgr(color);
    // Only a real change marks the pen, so setting the same colour before every line does not
    // rebuild the QPen.
    if (next != penColor_) {
        penColor_ = next;
        penChanged_ = true;
    }
}

void QPainterSurface::SetPenStyle(std::uint8_t style) {
    if (style != penStyle_) {
        penStyle_ = style;
        penChanged_ = true;
    }
}

void QPainterSurface::SetPenWidth(int width) {
    if (width != penWidth_) {
        penWidth_ = width;
        penChanged_ = true;
    }
}

void QPainterSurface::SetBrushColor(Color color) {
    brushColor_ = colorFromBgr(color);
}

int QPainterSurface::Width() const {
    return image_.width();
}

int QPainterSurface::Height() const {
    return image_.height();
}


Qt::PenStyle QPainterSurface::ToQtPenStyle(std::uint8_t style) {
    switch (style) {
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        case 5:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

void QPainterSurface::UsePen() {
    if (!penChanged_) {
        return;
    }
    const Qt::PenStyle style = ToQtPenStyle(penStyle_);
    // Qt's square cap stretches every dash and dot of a wide pen by its width, which turns dots
    // into dashes; solid lines keep it, as it is several times faster to draw than a round cap.
    const Qt::PenCapStyle cap = style == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap;
    painter_->setPen(
        QPen(QBrush(penColor_), penWidth_ < 0 ? 0 : penWidth_, style, cap, Qt::RoundJoin));
    // Cleared only after setPen, so the next draw reuses this pen until a setter changes a value.
    penChanged_ = false;
}

}  // namespace tolvex
