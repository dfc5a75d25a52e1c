#pragma once

#include <optional>

#include "graphics/gcircle.h"
#include "graphics/gline.h"
#include "graphics/glist.h"
#include "toolpath/path_viewport.h"
#include "util/plane_math.h"

namespace tolvex {

// How far `p` lies from what the canvas draws for an element, in the element's units: a segment
// is measured to its nearest point, an arc to its nearest point on the arc (its ends included),
// a whole circle to its rim. Elements that draw nothing (undefined ones) are infinitely far.
// A line that was never narrowed to a segment counts as drawing nothing too: path building makes
// only segments.
double DistanceToElement(const GLine& line, kPoint p);
double DistanceToElement(const GCircle& circle, kPoint p);

struct NearestBlock {
    int block = 0;
    double distance = 0;
};

// The block whose element in `graphics` (one element per block, as BuildGraphics makes them)
// passes nearest `at`, among blocks 0 to bound - 1 and no farther than `within`. Of elements
// equally near, the earliest block wins. A walk over the elements that copies none of them.
std::optional<NearestBlock> FindNearestBlock(const GList& graphics, int bound, kPoint at,
                                             double within);

// FindNearestBlock for a pixel of a width × height picture drawn with `viewport`, at most
// `pixels` pixels from the element as drawn.
std::optional<NearestBlock> FindBlockAtPixel(const PathViewport& viewport, int width, int height,
                                             const GList& graphics, int bound, kPoint pixel,
                                             double pixels);

}  // namespace tolvex
