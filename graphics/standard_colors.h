#pragma once

#include "graphics/drawing_surface.h"

namespace tolvex {

// A named colour, its value 0x00BBGGRR. A type of its own, so that it is never taken for a
// colour of Qt's, which reads a bare number as 0xAARRGGBB; where a Color is wanted it is one.
struct NamedColor {
    Color bgr;
    constexpr operator Color() const { return bgr; }  // NOLINT(google-explicit-constructor)
};

// The one table of the standard colours the path is drawn in and the window is shown in, by the
// desktop's names for them.
inline constexpr NamedColor clBlack{0x000000};
inline constexpr NamedColor clRed{0x0000FF};
inline constexpr NamedColor clGreen{0x008000};
inline constexpr NamedColor clBlue{0xFF0000};
inline constexpr NamedColor clYellow{0x00FFFF};
inline constexpr NamedColor clFuchsia{0xFF00FF};
inline constexpr NamedColor clWhite{0xFFFFFF};
// The desktop's colours of its controls: text and background of an edit, a button's face, a
// tooltip's background.
inline constexpr NamedColor clWindowText = clBlack;
inline constexpr NamedColor clWindow = clWhite;
inline constexpr NamedColor clBtnFace{0xF0F0F0};
inline constexpr NamedColor clInfoBk{0xE1FFFF};
inline constexpr NamedColor clMoneyGreen{0xC0DCC0};
inline constexpr NamedColor clSkyBlue{0xF0CAA6};
inline constexpr NamedColor clGradientInactiveCaption{0xF2E4D7};

}  // namespace tolvex
