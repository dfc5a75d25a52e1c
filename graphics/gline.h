#pragma once

#include "graphics/graphic.h"

namespace tolvex {

// A directed infinite line that can be narrowed to a segment.
// Kinds: 0 undefined, 1 oblique, 2 vertical, 3 horizontal. x and y are intercepts: for an oblique
// line the x where it crosses y = 0 and the y where it crosses x = 0; a vertical line keeps its x,
// a horizontal one its y.
class GLine : public Graphic {
  public:
    // An undefined line, to be given a value with Assign.
    GLine();
    // Through both positions, pointing from `from` to `to`; undefined when they coincide.
    GLine(const Graphic& from, const Graphic& to);
    // Through (px, py) in the direction `degrees`, any value (it is wrapped).
    GLine(double px, double py, double degrees);
    GLine(const Graphic& at, double degrees);

    bool Assign(const Graphic& from, const Graphic& to);

    // The stored angle in [-180, 180]; with mode > 0 in [0, 360).
    double Angle(int mode) const;
    double Slope() const;
    double YIntercept() const;
    // p lies on the line to 10^-digits; a line within that of vertical accepts every point.
    bool Contains(kPoint p, int digits) const;
    // Narrows the line to the segment between two of its points; false leaves it unchanged.
    bool SetSegment(kPoint segmentStart, kPoint segmentEnd);

    double angle = 0;  // degrees, in [-180, 180]

  private:
    // Contains on a line that is not near vertical, with its slope and intercept given.
    static bool Passes(kPoint p, int digits, double slope, double yIntercept);
    void SetByPoints(double x1, double y1, double x2, double y2);
    void NormalizeAngle();
    void SetIntercepts(double px, double py);
    void ReportIfUndefined() const;
};

}  // namespace tolvex
