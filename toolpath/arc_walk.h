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
    // Calls visit(point) with the ends of `chords` equal chords along it in order, the move's
    // own end last: the points At(i / chords) gives, by turning one step at a time.
    template <typename Visit>
    void ForEachChordEnd(int chords, Visit&& visit) const {
        if (chords > 1) {
            double c = 0;
            double s = 0;
            StepTurn(chords, c, s);
            double a = startA_;
            double b = startB_;
            for (int i = 1; i < chords; ++i) {
                const double turned = a * c - b * s;
                b = a * s + b * c;
                a = turned;
                visit(InSpace(a, b, static_cast<double>(i) / chords));
            }
        }
        visit(end_);
    }

  private:
    // The cosine and sine of one chord's turn.
    void StepTurn(int chords, double& c, double& s) const;
    // The point at (a, b) from the centre in the plane, `t` of the way across it.
    Point3 InSpace(double a, double b, double t) const;

    int plane_ = 17;
    Point3 start_;
    Point3 end_;
    // In the plane: the centre, the start seen from it, the radius and the turn.
    double centreA_ = 0;
    double centreB_ = 0;
    double startA_ = 0;
    double startB_ = 0;
    double acrossStart_ = 0;
    double acrossEnd_ = 0;
    double radius_ = 0;
    double sweep_ = 0;
};

}  // namespace tolvex
