#include "machine/offset_contour.h"

#include <cmath>
#include <numbers>

namespace tolvex {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
// Curves that miss each other by less than this still meet: coordinates written to a thousandth
// make tangent moves touch only to rounding.
constexpr double kMeetTolerance = 1e-7;

kPoint Minus(kPoint a, kPoint b) {
    return {a.x - b.x, a.y - b.y};
}

kPoint Plus(kPoint a, kPoint b) {
    return {a.x + b.x, a.y + b.y};
}

kPoint Times(kPoint a, double k) {
    return {a.x * k, a.y * k};
}

kPoint Unit(kPoint v) {
    const double length = std::hypot(v.x, v.y);
    return length > 0 ? kPoint(v.x / length, v.y / length) : kPoint();
}

// The direction of travel of an arc at `at`, square to its radius there.
kPoint ArcTangent(const OffsetContour& arc, kPoint at) {
    const kPoint radial = Unit(Minus(at, arc.centre));
    return arc.counterClockwise ? kPoint(-radial.y, radial.x) : kPoint(radial.y, -radial.x);
}

// An offset curve: a line through `point` along `direction`, or a circle.
struct Curve {
    bool isCircle = false;
    kPoint point;  // a point of the line, or the circle's centre
    kPoint direction;
    double radius = 0;
};

Curve OffsetCurveAtEnd(const OffsetContour& contour, double radius, int side) {
    if (contour.isArc) {
        return {true, contour.centre, {}, contour.OffsetRadius(radius, side)};
    }
    return {false, contour.OffsetEnd(radius, side), contour.EndTangent(), 0};
}

Curve OffsetCurveAtStart(const OffsetContour& contour, double radius, int side) {
    if (contour.isArc) {
        return {true, contour.centre, {}, contour.OffsetRadius(radius, side)};
    }
    return {false, contour.OffsetStart(radius, side), contour.StartTangent(), 0};
}

// The crossings of a line and a circle (none, or two that may coincide).
int LineCircle(const Curve& line, const Curve& circle, kPoint crossings[2]) {
    const kPoint towards = Minus(line.point, circle.point);
    const double b = Dot(line.direction, towards);
    const double c = Dot(towards, towards) - circle.radius * circle.radius;
    double discriminant = b * b - c;
    if (discriminant < 0) {
        // A line that misses the circle by d has a discriminant of about -2 r d.
        if (discriminant < -2 * circle.radius * kMeetTolerance) {
            return 0;
        }
        discriminant = 0;
    }
    const double root = std::sqrt(discriminant);
    crossings[0] = Plus(line.point, Times(line.direction, -b - root));
    crossings[1] = Plus(line.point, Times(line.direction, -b + root));
    return 2;
}

int CircleCircle(const Curve& a, const Curve& b, kPoint crossings[2]) {
    const kPoint between = Minus(b.point, a.point);
    const double d = std::hypot(between.x, between.y);
    if (d == 0 || d > a.radius + b.radius + kMeetTolerance ||
        d < std::fabs(a.radius - b.radius) - kMeetTolerance) {
        return 0;
    }
    // Along the line of centres to the chord, then across it.
    const double along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
    const double across = std::sqrt(std::fmax(0.0, a.radius * a.radius - along * along));
    const kPoint unit = Times(between, 1 / d);
    const kPoint foot = Plus(a.point, Times(unit, along));
    crossings[0] = Plus(foot, Times(LeftOf(unit), across));
    crossings[1] = Minus(foot, Times(LeftOf(unit), across));
    return 2;
}

int LineLine(const Curve& a, const Curve& b, kPoint crossings[2]) {
    const double turn = Cross(a.direction, b.direction);
    if (turn == 0) {
        return 0;
    }
    const double along = Cross(Minus(b.point, a.point), b.direction) / turn;
    crossings[0] = Plus(a.point, Times(a.direction, along));
    return 1;
}

}  // namespace

kPoint LeftOf(kPoint t) {
    return {-t.y, t.x};
}

double Cross(kPoint a, kPoint b) {
    return a.x * b.y - a.y * b.x;
}

double Dot(kPoint a, kPoint b) {
    return a.x * b.x + a.y * b.y;
}

kPoint OffsetContour::StartTangent() const {
    return isArc ? ArcTangent(*this, from) : Unit(Minus(to, from));
}

kPoint OffsetContour::EndTangent() const {
    return isArc ? ArcTangent(*this, to) : Unit(Minus(to, from));
}

double OffsetContour::Radius() const {
    return Distance(from, centre);
}

double OffsetContour::Sweep() const {
    const double turn = TurnBetween(centre, from, to, counterClockwise);
    return turn > 0 ? turn : kFullTurn;
}

bool OffsetContour::IsConcave(int side) const {
    // Left of a counter-clockwise arc is towards its centre.
    return isArc && (side > 0) == counterClockwise;
}

double OffsetContour::OffsetRadius(double radius, int side) const {
    return IsConcave(side) ? Radius() - radius : Radius() + radius;
}

kPoint OffsetContour::OffsetStart(double radius, int side) const {
    return Plus(from, Times(LeftOf(StartTangent()), radius * side));
}

kPoint OffsetContour::OffsetEnd(double radius, int side) const {
    return Plus(to, Times(LeftOf(EndTangent()), radius * side));
}

std::optional<kPoint> OffsetCrossing(const OffsetContour& before, const OffsetContour& after,
                                     double radius, int side) {
    const Curve a = OffsetCurveAtEnd(before, radius, side);
    const Curve b = OffsetCurveAtStart(after, radius, side);
    if ((a.isCircle && !(a.radius > 0)) || (b.isCircle && !(b.radius > 0))) {
        return std::nullopt;  // an arc too tight for the tool has no offset
    }
    kPoint crossings[2];
    int count = 0;
    if (a.isCircle && b.isCircle) {
        count = CircleCircle(a, b, crossings);
    } else if (a.isCircle) {
        count = LineCircle(b, a, crossings);
    } else if (b.isCircle) {
        count = LineCircle(a, b, crossings);
    } else {
        count = LineLine(a, b, crossings);
    }
    if (count == 0) {
        return std::nullopt;
    }
    // The other crossing of a circle lies far round it, away from the corner.
    const kPoint corner = before.to;
    return count == 1 || Distance(crossings[0], corner) <= Distance(crossings[1], corner)
               ? crossings[0]
               : crossings[1];
}

double TurnBetween(kPoint centre, kPoint start, kPoint end, bool counterClockwise) {
    const double from = std::atan2(start.y - centre.y, start.x - centre.x);
    const double to = std::atan2(end.y - centre.y, end.x - centre.x);
    double turn = std::fmod(counterClockwise ? to - from : from - to, kFullTurn);
    if (turn < 0) {
        turn += kFullTurn;
    }
    return turn;
}

}  // namespace tolvex
