#pragma once

#include <optional>

#include "util/plane_math.h"

namespace tolvex {

// One programmed move in the XY plane as cutter compensation sees it: a segment, or an arc
// about a centre (a full circle when it ends where it starts), and the curve the tool's centre
// follows beside it at a distance, on the left (+1) or the right (-1) of travel.
struct OffsetContour {
    kPoint from;
    kPoint to;
    bool isArc = false;
    bool counterClockwise = false;
    kPoint centre;

    // Unit directions of travel where the move starts and where it ends.
    kPoint StartTangent() const;
    kPoint EndTangent() const;
    // An arc's radius at its start.
    double Radius() const;
    // How far an arc turns, in radians: in (0, 2 pi], a full turn when it ends where it starts.
    double Sweep() const;

    // The arc's radius offset by `radius` to `side`: smaller where the tool is inside the arc.
    double OffsetRadius(double radius, int side) const;
    // Whether the tool runs inside the arc (the arc is concave seen from the tool).
    bool IsConcave(int side) const;
    // The points beside the start and the end, square to the direction of travel there.
    kPoint OffsetStart(double radius, int side) const;
    kPoint OffsetEnd(double radius, int side) const;
};

// The unit normal to the left of direction `t`.
kPoint LeftOf(kPoint t);
// The z component of the cross product of a and b: positive when b turns left from a.
double Cross(kPoint a, kPoint b);
double Dot(kPoint a, kPoint b);

// Where the offsets of `before` (at its end) and `after` (at its start) meet at an inside corner:
// the crossing of the two offset curves nearest the corner. None when they do not meet.
std::optional<kPoint> OffsetCrossing(const OffsetContour& before, const OffsetContour& after,
                                     double radius, int side);

// The angle an arc about `centre` turns from `start` to `end` in its direction, in [0, 2 pi).
double TurnBetween(kPoint centre, kPoint start, kPoint end, bool counterClockwise);

}  // namespace tolvex
