#include "toolpath/arc_walk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvex {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// A point's coordinates along the plane's first and second axes and across it, ordered so that
// the three make a right-handed frame: G03 turns from the first axis toward the second.
struct PlaneCoordinates {
    double a = 0;
    double b = 0;
    double across = 0;
};

PlaneCoordinates InPlane(const Point3& p, int plane) {
    switch (plane) {
        case 18:
            return {p.z, p.x, p.y};
        case 19:
            return {p.y, p.z, p.x};
        default:
            return {p.x, p.y, p.z};
    }
}

Point3 FromPlane(const PlaneCoordinates& c, int plane) {
    switch (plane) {
        case 18:
            return {c.b, c.across, c.a};
        case 19:
            return {c.across, c.a, c.b};
        default:
            return {c.a, c.b, c.across};
    }
}

}  // namespace

ArcWalk::ArcWalk(const MachineMove& arc, const Point3& start)
    : plane_(arc.plane), start_(start), end_(arc.end) {
    const PlaneCoordinates s = InPlane(start, plane_);
    const PlaneCoordinates e = InPlane(arc.end, plane_);
    const PlaneCoordinates c = InPlane(arc.centre, plane_);
    centreA_ = c.a;
    centreB_ = c.b;
    startA_ = s.a - c.a;
    startB_ = s.b - c.b;
    acrossStart_ = s.across;
    acrossEnd_ = e.across;
    radius_ = std::hypot(startA_, startB_);
    const bool counterClockwise = arc.kind == MoveKind::CounterClockwise;
    double turn = kFullTurn;
    if (s.a != e.a || s.b != e.b) {
        // The angle from the start to the end as seen from the centre, -pi to pi.
        const double endA = e.a - c.a;
        const double endB = e.b - c.b;
        const double angle =
            std::atan2(startA_ * endB - startB_ * endA, startA_ * endA + startB_ * endB);
        turn = counterClockwise ? angle : -angle;
        if (turn < 0) {
            turn += kFullTurn;
        }
        if (turn == 0) {
            turn = kFullTurn;
        }
    }
    sweep_ = counterClockwise ? turn : -turn;
}

Point3 ArcWalk::At(double t) const {
    if (t <= 0) {
        return start_;
    }
    if (t >= 1) {
        return end_;
    }
    const double c = std::cos(sweep_ * t);
    const double s = std::sin(sweep_ * t);
    return InSpace(startA_ * c - startB_ * s, startA_ * s + startB_ * c, t);
}

void ArcWalk::StepTurn(int chords, double& c, double& s) const {
    c = std::cos(sweep_ / chords);
    s = std::sin(sweep_ / chords);
}

Point3 ArcWalk::InSpace(double a, double b, double t) const {
    return FromPlane({centreA_ + a, centreB_ + b, acrossStart_ + (acrossEnd_ - acrossStart_) * t},
                     plane_);
}

int ArcWalk::Segments(double tolerance, int maxSegments) const {
    const int most = std::max(1, maxSegments);
    if (!(tolerance > 0)) {
        return most;
    }
    if (!(radius_ > tolerance)) {
        return 1;
    }
    // A chord of angle s lies r (1 - cos(s / 2)), nearly r s^2 / 8, off its arc.
    const double step = 2 * std::sqrt(2 * tolerance / radius_);
    const double pieces = std::ceil(std::abs(sweep_) / step);
    if (!std::isfinite(pieces)) {
        return most;
    }
    return static_cast<int>(std::clamp(pieces, 1.0, static_cast<double>(most)));
}

}  // namespace tolvex
