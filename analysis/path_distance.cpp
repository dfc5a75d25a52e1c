/*
 * Measures how far one machine path lies from another. Each piece becomes strokes: its start point
 * and every move that goes somewhere. Points sampled along the strokes of one piece are measured
 * against the exact lines and arcs of the other, and the largest of these distances is the one-way
 * result. When points times strokes grows too large, it falls back to pairing points at equal
 * steps along both. PiecesApart takes the one-way distance both ways, and RatesDiffer does the
 * same over rapid moves alone and then feed moves alone.
 */
#include "analysis/path_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "machine/move_geometry.h"

namespace tolvex {

namespace {

// Points along a move where its distance from another path is measured.
constexpr int kLineSamples = 8;
// Samples include both ends, so a line gives 9 points and an arc 33.
constexpr int kArcSamples = 32;
// Point-to-move distances one measurement may take before it settles for comparing points at
// equal steps along both paths.
constexpr double kMostDistances = 2e7;
// Used to wrap an angle into [0, 2π) in DistanceToArc.
constexpr double kFullTurn = 2 * std::numbers::pi;

// A move and where it starts; without a move, a point.
struct Stroke {
    Point3 from;
    // Null makes the stroke the single point `from`.
    const MachineMove* move = nullptr;
};

enum class Rates { All, Rapid, Feed };

bool Moves(const MachineMove& move, Point3 from) {
    // A dwell never counts; an arc counts even when it ends where it starts (a full circle), while
    // a line to its own start does not.
    return move.kind != MoveKind::Dwell && (move.IsArc() || move.end != from);
}

// The piece as strokes: all of it from its start, or only its rapid or feed moves.
std::vector<Stroke> StrokesOf(const PathPiece& piece, Rates rates) {
    std::vector<Stroke> strokes;
    // Only a full piece gets its start as a point, so a piece without moves is still measured as
    // that point.
    if (rates == Rates::All) {
        strokes.push_back({piece.start, nullptr});
    }
    Point3 from = piece.start;
    for (const MachineMove& move : piece.moves) {
        const bool rapid = move.kind == MoveKind::Rapid;
        // Rapid keeps only rapid moves; Feed keeps every other kind, arcs included.
        const bool wanted = rates == Rates::All || (rates == Rates::Rapid) == rapid;
        if (Moves(move, from) && wanted) {
            strokes.push_back({from, &move});
        }
        // Advances over skipped moves too, so each kept stroke starts where the tool really was.
        from = move.end;
    }
    return strokes;
}

std::vector<Point3> Samples(const std::vector<Stroke>& strokes) {
    std::vector<Point3> points;
    for (const Stroke& stroke : strokes) {
        if (stroke.move == nullptr) {
            points.push_back(stroke.from);
            continue;
        }
        const int steps = stroke.move->IsArc() ? kArcSamples : kLineSamples;
        for (int k = 0; k <= steps; ++k) {
            points.push_back(PointAlong(*stroke.move, stroke.from, static_cast<double>(k) / steps));
        }
    }
    return points;
}

double Distance(Point3 a, Point3 b) {
    return std::hypot(std::hypot(a.x - b.x, a.y - b.y), a.z - b.z);
}

double DistanceToSegment(Point3 p, Point3 a, Point3 b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    const double squared = dx * dx + dy * dy + dz * dz;
    // Also catches a NaN length; a zero-length segment is its start point.
    if (!(squared > 0)) {
        return Distance(p, a);
    }
    // Projection onto the segment, clamped to its ends: a=(0,0,0), b=(10,0,0), p=(12,3,0) gives
    // t=1.2, clamped to 1, so the distance is hypot(2,3)=3.606.
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / squared, 0.0, 1.0);
    return Distance(p, {a.x + dx * t, a.y + dy * t, a.z + dz * t});
}

// The distance of `p` from an arc from `from` as PointAlong follows it: at its start's radius,
// across its plane in proportion to its turn.
double DistanceToArc(Point3 p, const MachineMove& arc, Point3 from) {
    const PlaneAxes axes = AxesOfPlane(arc.plane);
    const double cu = Coordinate(arc.centre, axes.first);
    const double cv = Coordinate(arc.centre, axes.second);
    const double u = Coordinate(p, axes.first) - cu;
    const double v = Coordinate(p, axes.second) - cv;
    const double sweep = ArcSweep(arc, from);
    const double start =
        std::atan2(Coordinate(from, axes.second) - cv, Coordinate(from, axes.first) - cu);
    // Angle of p from the start, counted in the arc's own turning direction and wrapped into [0,
    // 2π).
    double turned = std::atan2(v, u) - start;
    if (arc.kind == MoveKind::Clockwise) {
        turned = -turned;
    }
    turned = std::fmod(turned, kFullTurn);
    if (turned < 0) {
        turned += kFullTurn;
    }
    // Past the sweep, the nearest point is taken as the nearer end.
    if (turned > sweep) {
        return std::fmin(Distance(p, from), Distance(p, arc.end));
    }
    // The height across the plane rises in proportion to the angle turned, as on a helix.
    const double across =
        Coordinate(from, axes.across) +
        (Coordinate(arc.end, axes.across) - Coordinate(from, axes.across)) * (turned / sweep);
    // Radial gap from the start radius combined with the gap across the plane: centre (0,0),
    // radius 10 and p=(0,12) at the same height give 2.
    return std::hypot(std::hypot(u, v) - ArcRadius(arc, from), Coordinate(p, axes.across) - across);
}

double DistanceToStrokes(Point3 p, const std::vector<Stroke>& strokes) {
    double nearest = HUGE_VAL;
    for (const Stroke& stroke : strokes) {
        if (stroke.move == nullptr) {
            nearest = std::fmin(nearest, Distance(p, stroke.from));
        } else if (stroke.move->IsArc()) {
            nearest = std::fmin(nearest, DistanceToArc(p, *stroke.move, stroke.from));
        } else {
            nearest = std::fmin(nearest, DistanceToSegment(p, stroke.from, stroke.move->end));
        }
    }
    return nearest;
}

// How far the strokes `from` lie from the strokes `to`; 0 without any, HUGE_VAL from some to
// none.
double Farthest(const std::vector<Stroke>& from, const std::vector<Stroke>& to) {
    // With no strokes in `to`, HUGE_VAL makes any tolerance fail, so moves against none always
    // differ.
    if (from.empty()) {
        return 0;
    }
    if (to.empty()) {
        return HUGE_VAL;
    }
    const std::vector<Point3> points = Samples(from);
    // Computed as a double so the product cannot overflow.
    const double pairs = static_cast<double>(points.size()) * static_cast<double>(to.size());
    double farthest = 0;
    if (pairs > kMostDistances) {
        // Too long to measure every point against every move: points at equal steps.
        const std::vector<Point3> others = Samples(to);
        // Each k picks proportional indices in both lists: with 10 and 5 points, k=3 pairs
        // points[3] with others[1].
        const std::size_t steps = std::max(points.size(), others.size());
        for (std::size_t k = 0; k < steps; ++k) {
            farthest = std::fmax(farthest, Distance(points[k * points.size() / steps],
                                                    others[k * others.size() / steps]));
        }
        return farthest;
    }
    for (const Point3& p : points) {
        farthest = std::fmax(farthest, DistanceToStrokes(p, to));
    }
    return farthest;
}

bool SameMove(const MachineMove& a, const MachineMove& b) {
    if (a.kind != b.kind || a.end != b.end) {
        return false;
    }
    // Only kind, end and, for arcs, centre and plane are compared.
    return !a.IsArc() || (a.centre == b.centre && a.plane == b.plane);
}

}  // namespace

bool SamePiece(const PathPiece& a, const PathPiece& b) {
    // The size check comes first, since this std::equal reads as many moves of b as a has.
    return a.start == b.start && a.moves.size() == b.moves.size() &&
           std::equal(a.moves.begin(), a.moves.end(), b.moves.begin(), SameMove);
}

PathPiece Joined(const std::vector<PathPiece>& pieces, Point3 start) {
    // Later pieces' starts are ignored; only their moves are appended.
    PathPiece joined{pieces.empty() ? start : pieces.front().start, {}};
    for (const PathPiece& piece : pieces) {
        joined.moves.insert(joined.moves.end(), piece.moves.begin(), piece.moves.end());
    }
    return joined;
}

double FarthestFrom(const PathPiece& from, const PathPiece& to) {
    return Farthest(StrokesOf(from, Rates::All), StrokesOf(to, Rates::All));
}

double PiecesApart(const PathPiece& a, const PathPiece& b) {
    // Both directions are needed: a short piece lying on a long one is 0 from it, while the long
    // one may be far from the short one.
    return std::fmax(FarthestFrom(a, b), FarthestFrom(b, a));
}

bool RatesDiffer(const PathPiece& a, const PathPiece& b, double tolerance) {
    for (const Rates rates : {Rates::Rapid, Rates::Feed}) {
        const std::vector<Stroke> first = StrokesOf(a, rates);
        const std::vector<Stroke> second = StrokesOf(b, rates);
        // Returns at the first rate class apart by more than `tolerance`.
        if (std::fmax(Farthest(first, second), Farthest(second, first)) > tolerance) {
            return true;
        }
    }
    return false;
}

}  // namespace tolvex
