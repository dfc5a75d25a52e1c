#pragma once

#include "util/plane_math.h"

namespace tolvex {

class kNcGeometry;

// How the path is viewed: pixels per program unit (0 is drawn at 1) and the program offset
// the redraw moves the canvas origin to.
struct PathView {
    double scale = 0;
    kPoint viewCentre;
};

// The fit of a program's X and Y extents to an image: 0.7 times the smaller ratio of image size
// to extent, with the middle of the extents at the middle of the image. A ratio of 1 or more is
// truncated to whole pixels; a smaller one is kept so that a program larger than the image still
// fits. An axis of extent 0, or one no block has used (max below min), counts as 100 units. An
// extent that is not a finite number counts as wider than any image: the scale is 0 (drawn at 1)
// and that axis' centre 0.
PathView FitExtents(double maxX, double minX, double maxY, double minY, int imageWidth,
                    int imageHeight);
// The fit of the interpreter's extents, widened by the holes of the program's canned cycles
// since its last tool change.
PathView FitExtents(const kNcGeometry& geometry, int imageWidth, int imageHeight);

}  // namespace tolvex
