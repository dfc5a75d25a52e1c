/*
 * Draws ring markers at points of a path. DrawPathMarkers draws every marker of the blocks before
 * a bound. DrawMarkerSteps draws, or erases in the background colour, only the markers between an
 * old and a new bound. OfBlocks finds them by binary search, so markers must be sorted by block.
 */
#include "toolpath/path_markers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/gcircle.h"

namespace tolvex {

namespace {

constexpr std::uint8_t kSolidStyle = 0;
constexpr int kMarkerWidth = 2;

// The markers of blocks first to last, both included.
std::span<const PathMarker> OfBlocks(std::span<const PathMarker> markers, int first, int last) {
    const auto byBlock = [](const PathMarker& marker, int block) { return marker.block < block; };
    const auto begin = std::lower_bound(markers.begin(), markers.end(), first, byBlock);
    // Searching for last + 1 ends the range after every marker of block last.
    const auto end = std::lower_bound(begin, markers.end(), last + 1, byBlock);
    return {begin, end};
}

void DrawRings(kCanvas& canvas, std::span<const PathMarker> markers) {
    // Dividing by the canvas scale keeps rings the same size on screen at any zoom.
    const double radius = kMarkerRadius / canvas.Scale();
    for (const PathMarker& marker : markers) {
        if (std::isfinite(marker.at.x) && std::isfinite(marker.at.y)) {
            canvas.DrawCircle(GCircle(marker.at.x, marker.at.y, radius));
        }
    }
}

}  // namespace

void DrawPathMarkers(kCanvas& canvas, std::span<const PathMarker> markers, int bound,
                     const GPen& pen) {
    canvas.Set(pen.backColor, pen.color, kSolidStyle, kMarkerWidth);
    DrawRings(canvas, OfBlocks(markers, 0, bound - 1));
}

void DrawMarkerSteps(kCanvas& canvas, std::span<const PathMarker> markers, int from, int to,
                     const GPen& pen) {
    if (to > from) {
        canvas.Set(pen.backColor, pen.color, kSolidStyle, kMarkerWidth);
        DrawRings(canvas, OfBlocks(markers, from + 1, to));
    } else if (to < from) {
        // Moving back paints the rings of the blocks left in the background colour, one pixel
        // wider so the drawn ring is fully covered.
        canvas.Set(pen.backColor, pen.backColor, kSolidStyle, kMarkerWidth + 1);
        DrawRings(canvas, OfBlocks(markers, to + 1, from));
    }
}

}  // namespace tolvex
