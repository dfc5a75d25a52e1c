/*
 * Gives the plane geometry of machine moves: it maps an arc's plane code to axis indexes, then
 * measures arcs, move lengths and points part way along a move. ArcSweep and ArcRadius both work
 * from the move's start point, and MoveLength and PointAlong build on them. So an arc whose end
 * lies a little off its start radius is still measured and traced at the start radius.
 */
#include "machine/move_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvex {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

Point3 WithCoordinate(Point3 point, int axis, double value) {
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = value;
    return point;
}

}  // namespace

// Plane codes other than 18 and 19, including 17 and any unset value, fall back to XY with Z
// across.
PlaneAxes AxesOfPlane(int plane) {
    switch (plane) {
        case 18:
            return {2, 0, 1};
        case 19:
            return {1, 2, 0};
        default:
            return {0, 1, 2};
    }
}

double Coordinate(Point3 point, int axis) {
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

double ArcSweep(const MachineMove& move, Point3 from) {
    const PlaneAxes axes = AxesOfPlane(move.plane);
    const double sx = Coordinate(from, axes.first);
    const double sy = Coordinate(from, axes.second);
    const double ex = Coordinate(move.end, axes.first);
    const double ey = Coordinate(move.end, axes.second);
    // When start and end coincide in the plane, the arc is a whole circle, not a zero arc, and the
    // centre is not read.
    if (sx == ex && sy == ey) {
        return kFullTurn;
    }
    const double cx = Coordinate(move.centre, axes.first);
    const double cy = Coordinate(move.centre, axes.second);
    const double start = std::atan2(sy - cy, sx - cx);
    const double end = std::atan2(ey - cy, ex - cx);
    const bool counterClockwise = move.kind == MoveKind::CounterClockwise;
    // For example, about the origin from (1, 0) to (0, 1): counter-clockwise gives pi/2, and
    // clockwise gives fmod(-pi/2) = -pi/2, which is lifted below to 3 pi/2.
    double sweep = std::fmod(counterClockwise ? end - start : start - end, kFullTurn);
    if (sweep < 0) {
        sweep += kFullTurn;
    }
    // A sweep that comes out 0 from distinct points (equal angles after rounding) counts as a full
    // turn, so the result is always above 0.
    return sweep > 0 ? sweep : kFullTurn;
}

double ArcRadius(const MachineMove& move, Point3 from) {
    const PlaneAxes axes = AxesOfPlane(move.plane);
    return std::hypot(Coordinate(from, axes.first) - Coordinate(move.centre, axes.first),
                      Coordinate(from, axes.second) - Coordinate(move.centre, axes.second));
}

double MoveLength(const MachineMove& move, Point3 from) {
    if (move.kind == MoveKind::Dwell) {
        return 0;
    }
    if (move.IsArc()) {
        const PlaneAxes axes = AxesOfPlane(move.plane);
        // A radius of 10 over a half turn gives about 31.42 in the plane; with 5 of travel across
        // it, the helix is hypot(31.42, 5), about 31.81.
        const double inPlane = ArcRadius(move, from) * ArcSweep(move, from);
        return std::hypot(inPlane,
                          Coordinate(move.end, axes.across) - Coordinate(from, axes.across));
    }
    // Two-argument hypot: the three-argument one makes NaN of an infinite coordinate.
    return std::hypot(std::hypot(move.end.x - from.x, move.end.y - from.y), move.end.z - from.z);
}

Point3 PointAlong(const MachineMove& move, Point3 from, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // When t is exactly 1, the written end is returned, so the last point never drifts by a start
    // radius that differs from the end's; otherwise a dwell stays at `from`.
    if (move.kind == MoveKind::Dwell || t == 1) {
        return t == 1 ? move.end : from;
    }
    if (!move.IsArc()) {
        return {from.x + (move.end.x - from.x) * t, from.y + (move.end.y - from.y) * t,
                from.z + (move.end.z - from.z) * t};
    }
    const PlaneAxes axes = AxesOfPlane(move.plane);
    const double cx = Coordinate(move.centre, axes.first);
    const double cy = Coordinate(move.centre, axes.second);
    const double start =
        std::atan2(Coordinate(from, axes.second) - cy, Coordinate(from, axes.first) - cx);
    const double turned = ArcSweep(move, from) * t;
    const double angle = move.kind == MoveKind::CounterClockwise ? start + turned : start - turned;
    const double radius = ArcRadius(move, from);
    const double across = Coordinate(from, axes.across) +
                          (Coordinate(move.end, axes.across) - Coordinate(from, axes.across)) * t;
    Point3 point = WithCoordinate(from, axes.first, cx + radius * std::cos(angle));
    point = WithCoordinate(point, axes.second, cy + radius * std::sin(angle));
    return WithCoordinate(point, axes.across, across);
}

}  // namespace tolvex
