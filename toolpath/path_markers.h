#pragma once

#include <span>

#include "graphics/canvas.h"
#include "graphics/gpen.h"
#include "util/plane_math.h"

namespace tolvex {

// A place on the path to point out, such as where a finding puts the machine: the block it
// belongs to, and where in the XY plane the views draw it.
struct PathMarker {
    int block = 0;
    kPoint at;

    bool operator==(const PathMarker&) const = default;
};

// A marker is a ring this many pixels in radius, whatever the scale.
inline constexpr double kMarkerRadius = 5;

// Draws the markers of the blocks before `bound` over the path, each a ring in `pen`'s colour,
// solid and two pixels wide. `markers` are in block order; one that is not a finite point is
// left out.
void DrawPathMarkers(kCanvas& canvas, std::span<const PathMarker> markers, int bound,
                     const GPen& pen);

// As DrawBlockSteps moves the picture from line `from` to line `to`: going down draws the
// markers of the blocks entered, going up erases those of the blocks left with `pen`'s
// background colour, a pixel wider.
void DrawMarkerSteps(kCanvas& canvas, std::span<const PathMarker> markers, int from, int to,
                     const GPen& pen);

}  // namespace tolvex
