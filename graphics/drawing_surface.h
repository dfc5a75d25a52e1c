#pragma once

#include <cstdint>

namespace tolvex {

// 0x00BBGGRR: red in the low byte, blue in bits 16 to 23.
using Color = std::uint32_t;

// The few drawing operations the canvas needs. Coordinates are pixels, y pointing down.
class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Sets the current pen position without drawing.
    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current pen position to (x, y), which becomes the current position.
    virtual void LineTo(int x, int y) = 0;
    // Draws the line from the current pen position to the arc's first point, then the arc around
    // (x, y) from startAngle through sweepAngle degrees, counter-clockwise on the screen for a
    // positive sweep; the arc's last point becomes the current position.
    virtual void AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) = 0;
    // Fills [left, right) x [top, bottom) with the brush colour.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;

    virtual void SetPenColor(Color color) = 0;
    // 0 solid, 1 dashed, 2 dotted, 3 dash-dot.
    virtual void SetPenStyle(std::uint8_t style) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetBrushColor(Color color) = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace tolvex
