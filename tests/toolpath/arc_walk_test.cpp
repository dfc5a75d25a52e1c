#include "toolpath/arc_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/support/case_name.h"
#include "toolpath/path_projection.h"

namespace tolvex {
namespace {

MachineMove ArcTo(MoveKind kind, int plane, Point3 end, Point3 centre) {
    MachineMove move;
    move.kind = kind;
    move.plane = static_cast<std::uint8_t>(plane);
    move.end = end;
    move.centre = centre;
    return move;
}

std::vector<kPoint> Projected(const ArcWalk& walk, const PathProjection& view, int chords) {
    std::vector<kPoint> points;
    for (int i = 0; i <= chords; ++i) {
        const Point3 p = walk.At(static_cast<double>(i) / chords);
        points.push_back(view.Project(p));
    }
    return points;
}

// A G18 half circle of radius 10 at Y 5, from X 0 to X 20 around (10, 5, 0).
TEST(ArcWalkTest, AHalfCircleInG18IsAHalfCircleFromTheFrontAndALineFromTheTop) {
    const MachineMove arc = ArcTo(MoveKind::Clockwise, 18, {20, 5, 0}, {10, 5, 0});
    const ArcWalk walk(arc, {0, 5, 0});
    EXPECT_DOUBLE_EQ(walk.Radius(), 10);
    EXPECT_DOUBLE_EQ(std::abs(walk.Sweep()), std::numbers::pi);

    const std::vector<kPoint> front = Projected(walk, PathProjection(ViewKind::Front), 16);
    double highest = 0;
    for (const kPoint& p : front) {
        EXPECT_NEAR(Hypot(p.x - 10, p.y), 10, 1e-9);
        highest = std::max(highest, std::abs(p.y));
    }
    EXPECT_NEAR(highest, 10, 1e-9);
    const std::vector<kPoint> top = Projected(walk, PathProjection(ViewKind::Top), 16);
    for (const kPoint& p : top) {
        EXPECT_DOUBLE_EQ(p.y, 5);
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 20 + 1e-9);
    }
    // From the right, the arc is seen edge on too: a stroke along Z at Y 5.
    for (const kPoint& p : Projected(walk, PathProjection(ViewKind::Right), 16)) {
        EXPECT_DOUBLE_EQ(p.x, 5);
    }
}

// Seen from the positive axis across the plane, G03 turns counter-clockwise: in G18 from Z
// toward X, in G19 from Y toward Z, in G17 from X toward Y.
struct TurnCase {
    const char* name;
    int plane;
    MoveKind kind;
    Point3 start;
    Point3 end;
    Point3 expectedMiddle;  // a quarter turn from the start
};

const TurnCase kTurns[] = {
    {"G17Ccw", 17, MoveKind::CounterClockwise, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
    {"G17Cw", 17, MoveKind::Clockwise, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}},
    {"G18Ccw", 18, MoveKind::CounterClockwise, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}},
    {"G18Cw", 18, MoveKind::Clockwise, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}},
    {"G19Ccw", 19, MoveKind::CounterClockwise, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}},
    {"G19Cw", 19, MoveKind::Clockwise, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}},
};

class ArcTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ArcTurnTest, TurnsAsSeenFromThePositiveAxisAcrossThePlane) {
    const TurnCase& c = GetParam();
    const ArcWalk walk(ArcTo(c.kind, c.plane, c.end, {0, 0, 0}), c.start);
    const Point3 middle = walk.At(0.5);
    EXPECT_NEAR(middle.x, c.expectedMiddle.x, 1e-12);
    EXPECT_NEAR(middle.y, c.expectedMiddle.y, 1e-12);
    EXPECT_NEAR(middle.z, c.expectedMiddle.z, 1e-12);
    EXPECT_EQ(walk.At(0), c.start);
    EXPECT_EQ(walk.At(1), c.end);
}

INSTANTIATE_TEST_SUITE_P(Planes, ArcTurnTest, ::testing::ValuesIn(kTurns), CaseName());

// A G17 arc whose Z moves is a helix: a whole turn that climbs 4 units, evenly.
TEST(ArcWalkTest, AHelixClimbsEvenlyAlongAWholeTurn) {
    const MachineMove helix = ArcTo(MoveKind::CounterClockwise, 17, {10, 0, -4}, {0, 0, 0});
    const ArcWalk walk(helix, {10, 0, 0});
    EXPECT_DOUBLE_EQ(walk.Sweep(), 2 * std::numbers::pi);
    for (const double t : {0.25, 0.5, 0.75}) {
        const Point3 p = walk.At(t);
        EXPECT_NEAR(Hypot(p.x, p.y), 10, 1e-12);
        EXPECT_NEAR(p.z, -4 * t, 1e-12);
    }
    // From the front, a helix goes down while it swings from side to side.
    const kPoint quarter = PathProjection(ViewKind::Front).Project(walk.At(0.5));
    EXPECT_NEAR(quarter.x, -10, 1e-12);
    EXPECT_NEAR(quarter.y, -2, 1e-12);
}

TEST(ArcWalkTest, ChordEndsTurnStepByStepToThePointsAlongTheArc) {
    // A clockwise G19 arc from 5 above its centre to 5 to its side, rising 4 in X.
    const MachineMove arc = ArcTo(MoveKind::Clockwise, 19, {5, -3, -2}, {1, 2, -2});
    const ArcWalk walk(arc, {1, 2, 3});
    std::vector<Point3> ends;
    walk.ForEachChordEnd(1000, [&ends](const Point3& p) { ends.push_back(p); });
    ASSERT_EQ(ends.size(), 1000u);
    for (int i = 1; i <= 1000; ++i) {
        const Point3 expected = walk.At(i / 1000.0);
        const Point3& p = ends[static_cast<std::size_t>(i - 1)];
        EXPECT_NEAR(p.x, expected.x, 1e-9);
        EXPECT_NEAR(p.y, expected.y, 1e-9);
        EXPECT_NEAR(p.z, expected.z, 1e-9);
    }
    EXPECT_EQ(ends.back(), arc.end);
}

struct ChordCase {
    const char* name;
    double radius;
    double tolerance;
    int maxSegments;
    int expected;
};

// A half circle: a chord of angle s lies r (1 - cos(s / 2)) off it.
const ChordCase kChords[] = {
    {"TinyArcIsOneChord", 0.1, 0.25, 4096, 1},
    {"ArcAsSmallAsTheToleranceIsOneChord", 0.25, 0.25, 4096, 1},
    {"SmallArc", 10, 0.25, 4096, 8},
    {"HugeArcIsBounded", 1e9, 0.25, 4096, 4096},
    {"NoToleranceTakesTheBound", 10, 0, 50, 50},
};

class ArcChordTest : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ArcChordTest, ChordsFollowTheToleranceWithinTheBound) {
    const ChordCase& c = GetParam();
    const ArcWalk walk(ArcTo(MoveKind::CounterClockwise, 17, {-c.radius, 0, 0}, {0, 0, 0}),
                       {c.radius, 0, 0});
    EXPECT_EQ(walk.Segments(c.tolerance, c.maxSegments), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcChordTest, ::testing::ValuesIn(kChords), CaseName());

}  // namespace
}  // namespace tolvex
