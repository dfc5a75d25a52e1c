#pragma once

#include "graphics/graphic.h"

namespace tolvex {

// A circle with a signed radius (negative: clockwise), narrowed to an arc by SetArc.
// Kinds: 0 undefined (also for radius 0), 4 clockwise, 5 counter-clockwise, 6 full circle set by
// SetArc from two equal points. x and y are the centre.
class GCircle : public Graphic {
  public:
    // An undefined circle, to be given a value with Assign.
    GCircle();
    GCircle(double cx, double cy, double signedRadius);
    GCircle(const Graphic& centre, double signedRadius);
    // Through both positions; side +1 picks the centre of the shorter arc from first to second in
    // the circle's direction.
    GCircle(const Graphic& first, const Graphic& second, double signedRadius, int side);

    bool Assign(double cx, double cy, double signedRadius);
    bool Assign(const Graphic& centre, double signedRadius);
    bool Assign(const Graphic& first, const Graphic& second, double signedRadius, int side);

    double Radius() const { return radius; }
    kPoint Centre() const { return kPoint(x, y); }
    // p lies on the circle to 10^-digits.
    bool Contains(kPoint p, int digits) const;
    // Narrows the circle to the arc from arcStart to arcEnd in its direction; equal points make
    // it a full circle (kind 6). False leaves the circle unchanged.
    bool SetArc(kPoint arcStart, kPoint arcEnd, int digits);

    double radius = 0;
    double startAngle = 0;  // direction of start in [0, 360)
    double endAngle = 0;    // direction of end in (0, 360]

  private:
    void SetDirection(double signedRadius);
};

}  // namespace tolvex
