#pragma once

#include <QColor>

#include <cstdint>

namespace tolvex {

// A colour written as 0x00BBGGRR, red in the low byte.
inline QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The desktop's named colours the window is designed with.
inline const QColor clBlack{0, 0, 0};
inline const QColor clWindowText{0, 0, 0};
inline const QColor clRed{255, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clWindow{255, 255, 255};
inline const QColor clYellow{255, 255, 0};
inline const QColor clFuchsia{255, 0, 255};
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clInfoBk{255, 255, 225};
inline const QColor clMoneyGreen{192, 220, 192};
inline const QColor clSkyBlue{166, 202, 240};
inline const QColor clGradientInactiveCaption{215, 228, 242};

}  // namespace tolvex
