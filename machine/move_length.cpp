#include "machine/move_length.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tolvex {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// The point's coordinates in the arc's plane, first axis, second axis and across, ordered so
// that a G03 turns from the first towards the second as the machine turns it (in G18 from Z
// towards X: counter-clockwise seen from +Y).
std::array<double, 3> InPlane(const Point3& p, int plane) {
    switch (plane) {
        case 18:
            return {p.z, p.x, p.y};
        case 19:
            return {p.y, p.z, p.x};
        default:
            return {p.x, p.y, p.z};
    }
}

}  // namespace

double MoveLength(const MachineMove& move, const Point3& from) {
    if (move.kind == MoveKind::Dwell) {
        return 0;
    }
    if (!move.IsArc()) {
        // Two-argument hypot: the three-argument one makes NaN of an infinite coordinate.
        return std::hypot(std::hypot(move.end.x - from.x, move.end.y - from.y),
                          move.end.z - from.z);
    }
    const auto s = InPlane(from, move.plane);
    const auto e = InPlane(move.end, move.plane);
    const auto c = InPlane(move.centre, move.plane);
    double turn = kFullTurn;
    if (s[0] != e[0] || s[1] != e[1]) {
        const double start = std::atan2(s[1] - c[1], s[0] - c[0]);
        const double end = std::atan2(e[1] - c[1], e[0] - c[0]);
        const bool counterClockwise = move.kind == MoveKind::CounterClockwise;
        turn = std::fmod(counterClockwise ? end - start : start - end, kFullTurn);
        if (turn < 0) {
            turn += kFullTurn;
        }
        if (turn == 0) {
            turn = kFullTurn;
        }
    }
    const double radius = std::hypot(s[0] - c[0], s[1] - c[1]);
    return std::hypot(radius * turn, e[2] - s[2]);
}

}  // namespace tolvex
