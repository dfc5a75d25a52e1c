#pragma once

#include <cstdint>

#include "graphics/drawing_surface.h"
#include "graphics/standard_colors.h"

namespace tolvex {

// How something is drawn. Callers read and write the fields directly.
class GPen {
  public:
    GPen() { Reset(); }
    virtual ~GPen() = default;

    // White background, black, solid, width 1.
    void Reset() { Set(clWhite, clBlack, 0, 1); }
    void Set(Color newBackColor, Color newColor, std::uint8_t newStyle, int newWidth);

    Color backColor;  // drawing with it erases
    Color color;
    std::uint8_t style;  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot
    int width;           // pixels
};

}  // namespace tolvex
