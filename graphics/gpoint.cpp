/*
 * Builds points from coordinates or as the crossing of two lines, leaving the point undefined when
 * there is no single crossing.
 */
#include "graphics/gpoint.h"

#include "graphics/gline.h"

namespace tolvex {

GPoint::GPoint(double px, double py) {
    x = px;
    y = py;
}

GPoint::GPoint(kPoint p) : GPoint(p.x, p.y) {}

GPoint::GPoint(const GLine& a, const GLine& b) {
    if (a.GetKind() == 0 || b.GetKind() == 0 || IsNear(a.Slope(), b.Slope(), 14)) {
        MakeUndefined();
        return;
    }
    if (a.GetKind() == 2) {
        x = a.GetX();
        y = b.GetY() + b.Slope() * x;
    } else if (b.GetKind() == 2) {
        x = b.GetX();
        y = a.GetY() + a.Slope() * x;
    } else {
        // With y = GetY() + Slope() * x for both lines, a: y = 1 + 2x and b: y = 4 - x give x = 3
        // / 3 = 1 and y = 3.
        x = (b.GetY() - a.GetY()) / (a.Slope() - b.Slope());
        y = a.GetY() + a.Slope() * x;
    }
}

}  // namespace tolvex
