#pragma once

#include <QColor>

#include <cstdint>

#include "graphics/standard_colors.h"

namespace tolvex {

// A colour written as 0x00BBGGRR, red in the low byte, such as one of the standard colours.
inline QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace tolvex
