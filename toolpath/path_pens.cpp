#include "toolpath/path_pens.h"

namespace tolvex {

namespace {

constexpr Color kWhite = 0xFFFFFF;

GPen PathPen(Color color, std::uint8_t style, int width) {
    GPen pen;
    pen.Set(kWhite, color, style, width);
    return pen;
}

}  // namespace

std::optional<PenKind> PenKindFromInt(int value) {
    if (value < 0 || value >= static_cast<int>(kPenKindCount)) {
        return std::nullopt;
    }
    return static_cast<PenKind>(value);
}

const PathPens& StandardPathPens() {
    // Colours are 0x00BBGGRR; styles 0 solid, 1 dashed, 2 dotted.
    static const PathPens pens = [] {
        PathPens table;
        table[IndexOf(PenKind::Rapid)] = PathPen(0xFF0000, 2, 1);     // blue, dotted
        table[IndexOf(PenKind::Feed)] = PathPen(0x000000, 0, 1);      // black, solid
        table[IndexOf(PenKind::Comp)] = PathPen(0x008000, 0, 2);      // green, solid
        table[IndexOf(PenKind::FastFeed)] = PathPen(0x0000FF, 1, 1);  // red, dashed
        table[IndexOf(PenKind::Error)] = PathPen(0x0000FF, 0, 2);     // red, solid
        return table;
    }();
    return pens;
}

}  // namespace tolvex
