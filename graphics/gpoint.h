#pragma once

#include "graphics/graphic.h"

namespace tolvex {

class GLine;
class GCircle;

// A point element; kind 1 when defined. Most points arise as crossings of lines and circles.
class GPoint : public Graphic {
  public:
    GPoint(double px, double py);
    explicit GPoint(kPoint p);
    // Crossing of two lines; undefined when either is undefined or they are parallel.
    GPoint(const GLine& a, const GLine& b);
    // Crossing of a line with a circle: side +1 the one met first along the line, -1 (or 2) the
    // one met second.
    GPoint(const GLine& line, const GCircle& circle, int side);
    // Crossing of two circles: side +1 left of the direction from c1's centre to c2's, -1 (or 2)
    // right of it.
    GPoint(const GCircle& c1, const GCircle& c2, int side);

    bool AssignIntersection(const GLine& line, const GCircle& circle, int side);
};

}  // namespace tolvex
