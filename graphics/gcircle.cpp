/*
 * Builds circles from a centre or from two points on them, narrows them to arcs, and finds where a
 * line or a second circle meets a circle. SetDirection turns the sign of the radius into the kind
 * and leaves a zero radius undefined. The two-point constructor takes its centre from the meeting
 * point of two circles of that radius drawn around the two points. Each Assign rebuilds the object
 * through the matching constructor and returns its validity.
 */
#include "graphics/gcircle.h"

#include <cmath>

#include "graphics/gline.h"
#include "graphics/gpoint.h"

namespace tolvex {

namespace {

// Side 2 is an accepted spelling of -1.
int NormalSide(int side) {
    return side == 2 ? -1 : side;
}

}  // namespace

GCircle::GCircle() {
    MakeUndefined();
}

GCircle::GCircle(double cx, double cy, double signedRadius) : radius(signedRadius) {
    x = cx;
    y = cy;
    SetDirection(signedRadius);
}

GCircle::GCircle(const Graphic& centre, double signedRadius) : radius(signedRadius) {
    if (centre.GetKind() == 0) {
        MakeUndefined();
        return;
    }
    x = centre.GetX();
    y = centre.GetY();
    SetDirection(signedRadius);
}

GCircle::GCircle(const Graphic& first, const Graphic& second, double signedRadius, int side) {
    // Equal positions lie on infinitely many circles of one radius, so no centre can be chosen.
    if (first.GetKind() == 0 || second.GetKind() == 0 || IsSamePosition(first, second)) {
        MakeUndefined();
        return;
    }
    radius = signedRadius;
    SetDirection(signedRadius);
    // A radius of 0 has left the circle undefined.
    if (kind == 0) {
        return;
    }
    const GCircle c1(first, signedRadius);
    const GCircle c2(second, signedRadius);
    side = NormalSide(side);
    // The side is reversed for clockwise circles, so that +1 keeps its meaning relative to the
    // direction of travel.
    if (kind == 4) {
        side = -side;
    }
    // Points farther apart than twice the radius give no meeting point, and the circle becomes
    // undefined.
    const GPoint centre(c1, c2, side);
    if (centre.GetKind() == 0) {
        MakeUndefined();
        return;
    }
    x = centre.GetX();
    y = centre.GetY();
}

bool GCircle::Assign(double cx, double cy, double signedRadius) {
    *this = GCircle(cx, cy, signedRadius);
    return valid;
}

bool GCircle::Assign(const Graphic& centre, double signedRadius) {
    *this = GCircle(centre, signedRadius);
    return valid;
}

bool GCircle::Assign(const Graphic& first, const Graphic& second, double signedRadius, int side) {
    *this = GCircle(first, second, signedRadius, side);
    return valid;
}

bool GCircle::Contains(kPoint p, int digits) const {
    // The radius is signed, so its absolute value is compared with the distance.
    return IsNear(Abs(radius), std::sqrt(Square(p.x - x) + Square(p.y - y)), digits);
}

bool GCircle::SetArc(kPoint arcStart, kPoint arcEnd, int digits) {
    // Equal points give a full circle without checking that they lie on it; start and end keep
    // their earlier values.
    if (arcStart == arcEnd) {
        bounded = true;
        startAngle = 0;
        endAngle = 360;
        kind = 6;
        valid = true;
        return true;
    }
    if (!Contains(arcStart, digits) || !Contains(arcEnd, digits)) {
        return false;
    }
    bounded = true;
    start = arcStart;
    end = arcEnd;
    const GPoint centre(x, y);
    startAngle = GLine(centre, GPoint(arcStart)).Angle(1);
    endAngle = GLine(centre, GPoint(arcEnd)).Angle(1);
    // An end at direction 0 is read as 360, which keeps it after any start: start 90 and end 0
    // become 90 to 360.
    if (endAngle == 0) {
        endAngle = 360;
    }
    return true;
}

void GCircle::SetDirection(double signedRadius) {
    valid = true;
    if (signedRadius < 0) {
        kind = 4;
    } else if (signedRadius > 0) {
        kind = 5;
    } else {
        MakeUndefined();
    }
}

GPoint::GPoint(const GLine& line, const GCircle& circle, int side) {
    if (line.GetKind() == 0 || circle.GetKind() == 0) {
        MakeUndefined();
        return;
    }
    side = NormalSide(side);
    const double cx = circle.GetX();
    const double cy = circle.GetY();
    const double r = circle.Radius();
    // A vertical line meets the circle at its own x, where r^2 - d^2 is left for the y offset
    // squared. The sine of +90 or -90 follows the line's direction, so side 1 yields the point the
    // line reaches first and -1 the second.
    if (line.GetKind() == 2) {
        const double d = line.GetX() - cx;
        double D = r * r - d * d;
        // For a tangent line that rounding pushed just below zero, the touching point is still
        // returned.
        if (IsZero(D)) {
            D = 0;
        }
        if (D < 0) {
            MakeUndefined();
            return;
        }
        x = line.GetX();
        y = cy - std::sin(Rad(line.angle)) * side * std::sqrt(D);
        return;
    }
    const double m = line.Slope();
    const double b = line.GetY();
    // Putting y = m x + b into the circle's equation gives A x^2 + 2 u x + w = 0, with roots (-u ±
    // sqrt D) / A.
    const double A = m * m + 1;
    const double u = (b - cy) * m - cx;
    const double w = (b - cy) * (b - cy) + cx * cx - r * r;
    double D = u * u - A * w;
    if (IsZero(D)) {
        D = 0;
    }
    if (D < 0) {
        MakeUndefined();
        return;
    }
    // A rightward line meets the smaller x first and a leftward one the larger, so side 1 again
    // picks the first point along the line.
    if (line.angle > -90 && line.angle < 90) {
        x = (-u - side * std::sqrt(D)) / A;
    } else {
        x = (side * std::sqrt(D) - u) / A;
    }
    y = b + m * x;
}

GPoint::GPoint(const GCircle& c1, const GCircle& c2, int side) {
    double a = c1.GetX();
    double b = c1.GetY();
    double c = c2.GetX();
    double d = c2.GetY();
    if (c1.GetKind() == 0 || c2.GetKind() == 0 || (a == c && b == d)) {
        MakeUndefined();
        return;
    }
    side = NormalSide(side);
    const double r1 = c1.Radius();
    const double r2 = c2.Radius();
    // The common chord is solved for y, so centres at the same height swap the axes.
    const bool swapped = b == d;
    if (swapped) {
        Swap(a, b);
        Swap(c, d);
        side = -side;
    }
    // Subtracting the two circle equations gives their common chord y = E - F x; K is the
    // discriminant after putting that chord into the first circle.
    const double F = (c - a) / (d - b);
    const double E = (r1 * r1 + c * c + d * d - (r2 * r2 + a * a + b * b)) / (2 * (d - b));
    double K = Sqr(a + (E - b) * F) - (F * F + 1) * (a * a + E * E - 2 * b * E + b * b - r1 * r1);
    if (IsZero(Abs(r1) + Abs(r2) - std::sqrt(Sqr(c - a) + Sqr(d - b)))) {
        K = 0;  // circles touching from outside
    }
    if (K < 0) {
        MakeUndefined();
        return;
    }
    // With centres (0, 0) and (0, 8) and radius 5, side 1 gives (-3, 4); with the centres given
    // the other way round it gives (3, 4). The flip makes the chosen point follow the order of the
    // centres.
    if (b < d) {
        side = -side;
    }
    const double X = (a - F * b + F * E + side * std::sqrt(K)) / (F * F + 1);
    const double Y = E - F * X;
    x = swapped ? Y : X;
    y = swapped ? X : Y;
}

bool GPoint::AssignIntersection(const GLine& line, const GCircle& circle, int side) {
    *this = GPoint(line, circle, side);
    return valid;
}

}  // namespace tolvex
