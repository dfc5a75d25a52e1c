/*
 * Defines directed lines from two points or from a point and an angle, storing each as an angle
 * wrapped into [-180, 180], a kind and its intercepts. It narrows a line to a segment once both
 * ends are found on it. Construction sets the angle first, then the kind, then the intercepts,
 * because SetIntercepts picks its formula by kind. Angle and Slope write a warning on standard
 * error for an undefined line, unless diagnostics are muted.
 */
#include "graphics/gline.h"

#include <cmath>
#include <iostream>

#include "graphics/diagnostics.h"
#include "graphics/gpoint.h"

namespace tolvex {

namespace {

double WrapAngle(double degrees) {
    // fmod first, so that a huge or infinite angle cannot keep the loops below going for ever.
    if (!(std::fabs(degrees) <= 720)) {
        degrees = std::fmod(degrees, 360.0);
    }
    // 540 becomes 180 and -190 becomes 170; the strict comparisons leave both 180 and -180 as they
    // are.
    while (degrees > 180) {
        degrees -= 360;
    }
    while (degrees < -180) {
        degrees += 360;
    }
    return degrees;
}

}  // namespace

GLine::GLine() {
    MakeUndefined();
}

GLine::GLine(const Graphic& from, const Graphic& to) {
    if (from.GetKind() == 0 || to.GetKind() == 0) {
        MakeUndefined();
        return;
    }
    SetByPoints(from.GetX(), from.GetY(), to.GetX(), to.GetY());
    // Coinciding positions give no direction.
    if (kind == 0) {
        MakeUndefined();
        return;
    }
    SetIntercepts(from.GetX(), from.GetY());
}

GLine::GLine(double px, double py, double degrees) : angle(degrees) {
    // The kind must be known before the intercepts are set.
    NormalizeAngle();
    SetIntercepts(px, py);
}

GLine::GLine(const Graphic& at, double degrees) {
    if (at.GetKind() == 0) {
        MakeUndefined();
        return;
    }
    *this = GLine(at.GetX(), at.GetY(), degrees);
}

bool GLine::Assign(const Graphic& from, const Graphic& to) {
    *this = GLine(from, to);
    return valid;
}

double GLine::Angle(int mode) const {
    ReportIfUndefined();
    if (mode > 0 && angle < 0) {
        return angle + 360;
    }
    return angle;
}

double GLine::Slope() const {
    ReportIfUndefined();
    return std::tan(DegToRad(angle));
}

double GLine::YIntercept() const {
    // The y of the point where the line meets the vertical line through the origin.
    return GPoint(*this, GLine(0, 0, 90)).y;
}

bool GLine::Contains(kPoint p, int digits) const {
    // A line within 10^-digits of vertical has no usable slope, so any point is accepted.
    if (IsNear(Abs(angle), 90, digits)) {
        return true;
    }
    return Passes(p, digits, Slope(), YIntercept());
}

bool GLine::Passes(kPoint p, int digits, double slope, double yIntercept) {
    // Coordinates within 10^-14 of zero count as zero.
    const double px = IsNear(p.x, 0, 14) ? 0 : p.x;
    const double py = IsNear(p.y, 0, 14) ? 0 : p.y;
    return IsNear(py, slope * px + yIntercept, digits);
}

bool GLine::SetSegment(kPoint segmentStart, kPoint segmentEnd) {
    // Undefined and near-vertical lines go through Contains, which has no slope to compute for
    // them.
    if (kind == 0 || IsNear(Abs(angle), 90, 7)) {
        // An undefined line warns on each end, as Contains does.
        if (!Contains(segmentStart, 7) || !Contains(segmentEnd, 7)) {
            return false;
        }
    } else {
        // Both ends against one slope and intercept: a segment is narrowed for every line of a
        // program.
        const double slope = Slope();
        const double yIntercept = YIntercept();
        if (!Passes(segmentStart, 7, slope, yIntercept) ||
            !Passes(segmentEnd, 7, slope, yIntercept)) {
            return false;
        }
    }
    bounded = true;
    start = segmentStart;
    end = segmentEnd;
    return true;
}

// atan rather than atan2: the comparisons pick the quadrant, exactly as the angle table states.
void GLine::SetByPoints(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) {
        kind = 0;
        angle = 0;
    } else if (x1 < x2 && y1 == y2) {
        kind = 3;
        angle = 0;
    } else if (x1 > x2 && y1 == y2) {
        kind = 3;
        angle = 180;
    } else if (x1 == x2 && y1 < y2) {
        kind = 2;
        angle = 90;
    } else if (x1 == x2 && y1 > y2) {
        kind = 2;
        angle = -90;
    } else {
        kind = 1;
        // atan gives only (-90, 90), so a leftward direction is turned by 180. From (0, 0) to (-1,
        // 1), atan gives -45 and the angle becomes 135.
        angle = RadToDeg(std::atan((y2 - y1) / (x2 - x1)));
        if (x1 > x2 && y1 < y2) {
            angle += 180;
        } else if (x1 > x2 && y1 > y2) {
            angle -= 180;
        }
    }
    angle = WrapAngle(angle);
}

void GLine::NormalizeAngle() {
    angle = WrapAngle(angle);
    // Exact comparisons: an angle of 0.0000001 degrees stays oblique.
    if (angle == 0 || angle == 180 || angle == -180) {
        kind = 3;
    } else if (angle == 90 || angle == -90) {
        kind = 2;
    } else {
        kind = 1;
    }
}

void GLine::SetIntercepts(double px, double py) {
    switch (kind) {
        case 0:
            x = 0;
            y = 0;
            break;
        case 2:
            x = px;
            y = 0;
            break;
        case 3:
            x = 0;
            y = py;
            break;
        default: {
            // Through (1, 3) at 45 degrees: y = 3 - 1 = 2 and x = 1 - 3 = -2, the line y = x + 2.
            const double t = std::tan(DegToRad(angle));
            y = py - t * px;
            x = px - py / t;
            break;
        }
    }
}

void GLine::ReportIfUndefined() const {
    // Only undefined lines warn, and only while no MutedDiagnostics exists.
    if (kind == 0 && !DiagnosticsMuted()) {
        std::cerr << "直線が定義されていません！\n";
    }
}

}  // namespace tolvex
