#pragma once

#include <cstdint>

namespace tolvex {

// 32-bit pixels in rows, `stride` pixels apart; what a picture of a million moves is drawn into
// when its pen is one pixel wide and solid, a line costing its pixels and nothing around them.
struct PixelBuffer {
    std::uint32_t* bits = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// On and off lengths in pixels along a line, starting with the first "on" at its start: a
// dotted pen is {1, 2}. None for a solid line.
struct DashPattern {
    const std::uint8_t* lengths = nullptr;
    int count = 0;
};

// The patterns of pen styles 1 dashed, 2 dotted, 3 dash-dot and 4 dash-dot-dot; none for others.
DashPattern PatternOfStyle(std::uint8_t style);

// Sets the pixels of the line from `from` to `to`, both ends included, to `value`; with a
// pattern, those that fall on its "on" lengths, measured along the line from `from`, short of
// `to` (where the next line of a patterned path starts). Each pixel
// lies on the line's own rounding, so the part inside the buffer is the same however far the
// ends lie outside it.
void DrawPixelLine(PixelBuffer& buffer, PixelPoint from, PixelPoint to, std::uint32_t value,
                   DashPattern pattern = {});

// The arc around `centre` from `startDegrees` through `sweepDegrees` (counter-clockwise on the
// screen for a positive sweep, y pointing down) as short lines no farther than a fifth of a
// pixel from it. Returns its last point.
PixelPoint DrawPixelArc(PixelBuffer& buffer, PixelPoint centre, unsigned radius,
                        double startDegrees, double sweepDegrees, std::uint32_t value);

// Where the arc's point at `degrees` lands, rounded as the arc's lines start and end.
PixelPoint ArcPixel(PixelPoint centre, unsigned radius, double degrees);

}  // namespace tolvex
