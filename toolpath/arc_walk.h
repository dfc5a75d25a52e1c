#pragma once

#include "machine/machine_move.h"

namespace tolvex {

// An arc or helix of the machine path as points along it: the circle in the move's plane (G17
// XY, G18 ZX, G19 YZ) around its centre, turning as G02 and G03 turn seen from the positive
// axis across the plane, while that axis moves evenly from the start's value to the end's. An
// arc that ends where it starts in its plane is a whole turn.
class ArcWalk {
  public:
    ArcWalk(const MachineMove& arc, const Point3& start);

    double Radius() const { return radius_; }
    // Signed: positive counter-clockwise in the plane's first and second axes.
    double Sweep() const { return sweep_; }
    // The point a fraction `t` (0 to 1) of the way along; the ends are the move's own.
    Point3 At(double t) const;
    // The chords to draw it with so that none lies more than `tolerance` off the circle, at
    // least 1 and at most `maxSegments`. A tolerance of 0 or less asks for `maxSegments`.
    int Segments(double tolerance, int maxSegments) const;

  private:
    int plane_ = 17;
    Point3 start_;
    Point3 end_;
    // In the plane: the centre, radius and the angle of the start.
    double centreA_ = 0;
    double centreB_ = 0;
    double radius_ = 0;
    double startAngle_ = 0;
    double sweep_ = 0;
};

}  // namespace tolvex
