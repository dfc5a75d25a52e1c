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

QPainterSurface::QPainterSurface(QImage& image) : image_(image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
        image.format() == QImage::Format_ARGB32_Premultiplied) {
        // Taken before the painter begins, so that both write the one copy of the pixels.
        pixels_ = {reinterpret_cast<std::uint32_t*>(image.bits()),
                   static_cast<int>(image.bytesPerLine() / 4), image.width(), image.height()};
    }
    painter_ = std::make_unique<QPainter>(&image);
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

QPainterSurface::~QPainterSurface() = default;

void QPainterSurface::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void QPainterSurface::LineTo(int x, int y) {
    UsePen();
    const QPoint to(x, y);
    if (DrawsPixels(position_, to)) {
        DrawPixels(position_, to);
    } else if (!DrawnAlready({kLinePiece, position_.x(), position_.y(), x, y, 0, 0})) {
        painter_->drawLine(position_, to);
    }
    position_ = to;
}

void QPainterSurface::DrawPixels(QPoint from, QPoint to) {
    // A short line costs less to draw again than to look up.
    constexpr int kWorthRemembering = 48;
    const QPoint span = to - from;
    if (std::max(std::abs(span.x()), std::abs(span.y())) >= kWorthRemembering &&
        DrawnAlready({kLinePiece, from.x(), from.y(), to.x(), to.y(), 0, 0})) {
        return;
    }
    DrawPixelLine(pixels_, {from.x(), from.y()}, {to.x(), to.y()}, penPixel_,
                  PatternOfStyle(penStyle_));
}

bool QPainterSurface::DrawsPixels(QPoint a, QPoint b) const {
    // Far beyond any picture the pixels' arithmetic would overflow; the painter clips there.
    constexpr int kNear = 1 << 28;
    const auto near = [](QPoint p) {
        return p.x() > -kNear && p.x() < kNear && p.y() > -kNear && p.y() < kNear;
    };
    return pixels_.bits != nullptr && penStyle_ <= 4 && penWidth_ <= 1 && near(a) && near(b);
}

void QPainterSurface::AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) {
    UsePen();
    const int arcStart = qRound(startAngle * 16);
    const int arcSweep = qRound(sweepAngle * 16);
    const std::array<std::int32_t, 7> arc{
        kArcPiece, x,        y, static_cast<std::int32_t>(std::min(radius, 1u << 30)),
        arcStart,  arcSweep, 0};
    constexpr unsigned kPixelRadius = 1u << 27;
    // A patterned arc keeps its pattern going round it, as the painter draws it.
    if (radius < kPixelRadius && penStyle_ == 0 &&
        DrawsPixels(QPoint(x - static_cast<int>(radius), y - static_cast<int>(radius)),
                    QPoint(x + static_cast<int>(radius), y + static_cast<int>(radius)))) {
        const PixelPoint centre{x, y};
        const PixelPoint first = ArcPixel(centre, radius, startAngle);
        DrawPixels(position_, QPoint(first.x, first.y));
        constexpr unsigned kWorthRemembering = 24;
        if (radius < kWorthRemembering || !DrawnAlready(arc)) {
            DrawPixelArc(pixels_, centre, radius, startAngle, sweepAngle, penPixel_);
        }
        const PixelPoint last = ArcPixel(centre, radius, double{startAngle} + sweepAngle);
        position_ = QPoint(last.x, last.y);
        return;
    }
    const double r = radius;
    const double start = startAngle * std::numbers::pi / 180;
    const double stop = (double{startAngle} + sweepAngle) * std::numbers::pi / 180;
    // drawArc joins nothing, so the line from the pen position to the arc is drawn here.
    const QPoint first(x + qRound(r * std::cos(start)), y - qRound(r * std::sin(start)));
    if (!DrawnAlready({kLinePiece, position_.x(), position_.y(), first.x(), first.y(), 0, 0})) {
        painter_->drawLine(position_, first);
    }
    if (!DrawnAlready(arc)) {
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
        penPixel_ = penColor_.rgb();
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
