#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/drawing_surface.h"
#include "graphics/pixel_lines.h"

class QPainter;

namespace tolvex {

// The canvas's drawing surface over a QPainter on a QImage. The image must outlive the surface;
// painting ends when the surface is destroyed.
//
// A line or arc drawn again with the same pen, with nothing but that pen drawn in between, puts
// no pixel on the picture that is not already there (the painter draws opaque and without
// antialiasing, each call afresh); such repeats are skipped. A long program that goes over the
// same path at several depths, or whose moves fall on the same pixels, is drawn at the cost of
// its distinct pieces.
//
// A pen one pixel wide draws its lines (and, when solid, its arcs) straight into the image's
// pixels: the painter's own lines and arcs cost a microsecond or more each, whatever their length,
// which a million short moves and small arcs turn into seconds.
class QPainterSurface : public DrawingSurface {
  public:
    explicit QPainterSurface(QImage& image);
    ~QPainterSurface() override;

    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) override;
    void FillRect(int left, int top, int right, int bottom) override;

    void SetPenColor(Color color) override;
    void SetPenStyle(std::uint8_t style) override;
    void SetPenWidth(int width) override;
    void SetBrushColor(Color color) override;

    int Width() const override;
    int Height() const override;

    // The image's pixels for drawing into them directly, in step with the painter; none when
    // they are not 32 bits each.
    const PixelBuffer& Pixels() const { return pixels_; }

    // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 none; anything else solid.
    static Qt::PenStyle ToQtPenStyle(std::uint8_t style);

  private:
    void UsePen();
    // Whether the current pen draws into the pixels directly, and these points can be drawn so.
    bool DrawsPixels(QPoint a, QPoint b) const;
    // Draws the line into the pixels, unless it was drawn already.
    void DrawPixels(QPoint from, QPoint to);
    // Whether the piece was drawn since the pen last changed; remembers it when not.
    bool DrawnAlready(const std::array<std::int32_t, 7>& piece);
    // The pen changed or the picture was painted over: nothing drawn before counts any more.
    void ForgetDrawn();

    QImage& image_;
    std::unique_ptr<QPainter> painter_;
    QPoint position_;
    Color penColorBgr_ = 0;
    QColor penColor_ = Qt::black;
    std::uint8_t penStyle_ = 0;
    int penWidth_ = 1;
    QColor brushColor_ = Qt::white;
    // The pen settings are handed to the painter only when something is drawn and they changed:
    // the canvas sets all three before every line.
    bool penChanged_ = true;
    // The image's pixels, when they are 32 bits each; the pen's colour as such a pixel.
    PixelBuffer pixels_;
    std::uint32_t penPixel_ = 0xFF000000;

    // The pieces drawn lately with the current pen, by a hash of their coordinates: a fixed
    // table, so a million distinct pieces cost no memory, and an entry of an older pen is
    // recognised by its generation.
    struct DrawnPiece {
        std::array<std::int32_t, 7> piece;
        std::uint32_t generation = 0;
    };
    std::vector<DrawnPiece> drawn_;
    std::uint32_t generation_ = 1;
};

}  // namespace tolvex
