/*
 * Builds the shared table of path pens once, on first use, and turns raw pen kind column values
 * into PenKind. StandardPathPens hands back the same static table on every call.
 */
#include "toolpath/path_pens.h"

#include "graphics/standard_colors.h"

namespace tolvex {

namespace {

// Every path pen gets white as its background colour.
GPen PathPen(Color color, std::uint8_t style, int width) {
    GPen pen;
    pen.Set(clWhite, color, style, width);
    return pen;
}

}  // namespace

std::optional<PenKind> PenKindFromInt(int value) {
    // Only 0 to 4 name a kind, so 5 or -1 give nullopt.
    if (value < 0 || value >= static_cast<int>(kPenKindCount)) {
        return std::nullopt;
    }
    return static_cast<PenKind>(value);
}

const PathPens& StandardPathPens() {
    // Styles 0 solid, 1 dashed, 2 dotted.
    static const PathPens pens = [] {
        PathPens table;
        table[IndexOf(PenKind::Rapid)] = PathPen(clBlue, 2, 1);
        table[IndexOf(PenKind::Feed)] = PathPen(clBlack, 0, 1);
        table[IndexOf(PenKind::Comp)] = PathPen(clGreen, 0, 2);
        table[IndexOf(PenKind::FastFeed)] = PathPen(clRed, 1, 1);
        table[IndexOf(PenKind::Error)] = PathPen(clRed, 0, 2);
        return table;
    }();
    return pens;
}

}  // namespace tolvex
