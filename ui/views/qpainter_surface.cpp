#include "ui/views/qpainter_surface.h"

#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/views/standard_colors.h"

namespace tolvex {

namespace {

// Entries of the table of pieces drawn: enough to find a path again a few thousand moves later.
constexpr std::size_t kDrawnTableSize = std::size_t{1} << 16;

enum PieceKind : std::int32_t { kLinePiece = 1, kArcPiece = 2 };

std::uint64_t hashOf(const std::array<std::int32_t, 7>& piece) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::int32_t v : piece) {
        hash = (hash ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ull;
    }
    return hash ^ (hash >> 29);
}

}  // namespace

QPainterSurface::QPainterSurface(QImage& image)
    : image_(image), painter_(std::make_unique<QPainter>(&image)) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

QPainterSurface::~QPainterSurface() = default;

void QPainterSurface::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void QPainterSurface::LineTo(int x, int y) {
    UsePen();
    const QPoint to(x, y);
    if (!DrawnAlready({kLinePiece, position_.x(), position_.y(), x, y, 0, 0})) {
        painter_->drawLine(position_, to);
    }
    position_ = to;
}

void QPainterSurface::AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) {
    UsePen();
    const double r = radius;
    const double start = startAngle * std::numbers::pi / 180;
    const double stop = (double{startAngle} + sweepAngle) * std::numbers::pi / 180;
    // drawArc joins nothing, so the line from the pen position to the arc is drawn here.
    const QPoint first(x + qRound(r * std::cos(start)), y - qRound(r * std::sin(start)));
    const int arcStart = qRound(startAngle * 16);
    const int arcSweep = qRound(sweepAngle * 16);
    if (!DrawnAlready({kLinePiece, position_.x(), position_.y(), first.x(), first.y(), 0, 0})) {
        painter_->drawLine(position_, first);
    }
    if (!DrawnAlready(
            {kArcPiece, x, y, static_cast<std::int32_t>(radius), arcStart, arcSweep, 0})) {
        painter_->drawArc(QRectF(x - r, y - r, 2 * r, 2 * r), arcStart, arcSweep);
    }
    position_ = QPoint(x + qRound(r * std::cos(stop)), y - qRound(r * std::sin(stop)));
}

bool QPainterSurface::DrawnAlready(const std::array<std::int32_t, 7>& piece) {
    if (drawn_.empty()) {
        drawn_.resize(kDrawnTableSize);
    }
    DrawnPiece& entry = drawn_[hashOf(piece) & (kDrawnTableSize - 1)];
    if (entry.generation == generation_ && entry.piece == piece) {
        return true;
    }
    entry.piece = piece;
    entry.generation = generation_;
    return false;
}

void QPainterSurface::ForgetDrawn() {
    if (++generation_ == 0) {
        // After four billion pen changes the oldest entries could pass for new ones.
        std::fill(drawn_.begin(), drawn_.end(), DrawnPiece{});
        generation_ = 1;
    }
}

void QPainterSurface::FillRect(int left, int top, int right, int bottom) {
    ForgetDrawn();
    painter_->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), brushColor_);
}

void QPainterSurface::SetPenColor(Color color) {
    // The canvas sets its pen before every line: the same colour must cost nothing.
    if (color != penColorBgr_) {
        penColorBgr_ = color;
        penColor_ = colorFromBgr(color);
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
    ForgetDrawn();
    const Qt::PenStyle style = ToQtPenStyle(penStyle_);
    // Qt's square cap stretches every dash and dot of a wide pen by its width, which turns dots
    // into dashes; solid lines keep it, as it is several times faster to draw than a round cap.
    const Qt::PenCapStyle cap = style == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap;
    painter_->setPen(
        QPen(QBrush(penColor_), penWidth_ < 0 ? 0 : penWidth_, style, cap, Qt::RoundJoin));
    penChanged_ = false;
}

}  // namespace tolvex
