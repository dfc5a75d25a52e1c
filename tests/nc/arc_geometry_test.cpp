/*
 * Tests the bounding box of circular arcs in two ways. A table of hand-picked arcs, and a
 * generated walk over every pair of quadrants, call kNcGeometry::ArcExtents directly and compare
 * all four sides of the returned ArcBox. The ComputeArc and Extents tests instead run G-code lines
 * through the loaded interpreter. They read back each block's centre and radius and the running
 * maxX, maxY, minX and minY. Direction 2 is clockwise and 3 counter-clockwise, and boxes are
 * written in the order maxFirst, maxSecond, minFirst, minSecond.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// One hand-picked arc and the box it must give. For example, clockwise from (10, 0) to (0, -10)
// stays in quadrant four, giving {10, 0, 0, -10}. Counter-clockwise the same points go three
// quarters round and reach every side of the circle.
struct ArcCase {
    const char* name;
    int direction;
    double radius;
    kPoint centre;
    kPoint start;
    kPoint end;
    ArcBox box;
};

class ArcExtents : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcExtents, BoundTheArc) {
    const ArcCase& c = GetParam();
    // Exact equality holds because every expected side is either an endpoint coordinate or the
    // centre plus or minus a whole radius.
    const ArcBox box = kNcGeometry::ArcExtents(c.direction, c.radius, c.centre, c.start, c.end);
    EXPECT_EQ(box.maxFirst, c.box.maxFirst);
    EXPECT_EQ(box.maxSecond, c.box.maxSecond);
    EXPECT_EQ(box.minFirst, c.box.minFirst);
    EXPECT_EQ(box.minSecond, c.box.minSecond);
}

// A start equal to the end is a full circle in either direction. With radius 0 and the centre at
// the start, only the chord box {4, 5, 1, 1} remains. From (8, 6) to (6, 8) the short way stays
// inside the endpoints, while the long way reaches all four sides.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcExtents,
    testing::Values(
        ArcCase{"FullCircle", 3, 10, {0, 0}, {10, 0}, {10, 0}, {10, 10, -10, -10}},
        ArcCase{"FullCircleClockwise", 2, 10, {0, 0}, {10, 0}, {10, 0}, {10, 10, -10, -10}},
        ArcCase{"ClockwiseOneToFour", 2, 10, {0, 0}, {10, 0}, {0, -10}, {10, 0, 0, -10}},
        ArcCase{"CounterClockwiseOneToFour", 3, 10, {0, 0}, {10, 0}, {0, -10}, {10, 10, -10, -10}},
        ArcCase{"QuarterCounterClockwise", 3, 10, {0, 0}, {10, 0}, {0, 10}, {10, 10, 0, 0}},
        ArcCase{"QuarterTheLongWayRound", 2, 10, {0, 0}, {10, 0}, {0, 10}, {10, 10, -10, -10}},
        ArcCase{"CentreAtTheStart", 3, 0, {1, 1}, {1, 1}, {4, 5}, {4, 5, 1, 1}},
        ArcCase{"SameQuadrantShortWay", 3, 10, {0, 0}, {8, 6}, {6, 8}, {8, 8, 6, 6}},
        ArcCase{"SameQuadrantLongWay", 2, 10, {0, 0}, {8, 6}, {6, 8}, {10, 10, -10, -10}},
        ArcCase{"OffCentre", 3, 5, {10, 20}, {15, 20}, {5, 20}, {15, 25, 5, 20}}),
    CaseName());

// Every pair of different quadrants: start and end at 45 degrees inside their quadrants,
// so the chord box plus the sides the walk pushes out gives the expected box.
struct QuadrantWalk {
    // Quadrant the arc starts in, 1 to 4, as placed by OnCircle.
    int from;
    int to;
    int direction;
    // Pairs of characters: the sign picks max or min, and the digit picks the first or second
    // axis.
    const char* pushed;  // "+1": largest first, "-2": smallest second, ...
};

class ArcQuadrantWalk : public testing::TestWithParam<QuadrantWalk> {};

// Puts a point at radius 10 around the origin, 45 degrees into the quadrant: 45, 135, 225 or 315
// degrees, with acos(-1) as pi. No point lies on an axis, so any side reaching plus or minus 10
// can only come from crossing an axis.
kPoint OnCircle(int quadrant) {
    const double angle = (45.0 + 90.0 * (quadrant - 1)) * std::acos(-1.0) / 180.0;
    return {10 * std::cos(angle), 10 * std::sin(angle)};
}

TEST_P(ArcQuadrantWalk, PushesTheSidesOfTheAxesCrossed) {
    const QuadrantWalk& walk = GetParam();
    const kPoint start = OnCircle(walk.from);
    const kPoint end = OnCircle(walk.to);
    // Starts from the box of the two endpoints alone, whose sides are about plus or minus 7.07.
    ArcBox expected{std::max(start.x, end.x), std::max(start.y, end.y), std::min(start.x, end.x),
                    std::min(start.y, end.y)};
    const std::string pushed = walk.pushed;
    // Reads two characters at a time; the n + 1 test stops before a half pair. Each side the walk
    // crosses replaces the chord value with the full radius.
    for (std::size_t n = 0; n + 1 < pushed.size(); n += 2) {
        const std::string side = pushed.substr(n, 2);
        if (side == "+1")
            expected.maxFirst = 10;
        if (side == "+2")
            expected.maxSecond = 10;
        if (side == "-1")
            expected.minFirst = -10;
        if (side == "-2")
            expected.minSecond = -10;
    }
    const ArcBox box = kNcGeometry::ArcExtents(walk.direction, 10, {0, 0}, start, end);
    EXPECT_EQ(box.maxFirst, expected.maxFirst);
    EXPECT_EQ(box.maxSecond, expected.maxSecond);
    EXPECT_EQ(box.minFirst, expected.minFirst);
    EXPECT_EQ(box.minSecond, expected.minSecond);
}

// Only different quadrants appear: 12 ordered pairs in each direction. For example, clockwise from
// 1 to 2 passes +X, then -Y, then -X, giving "+1-2-1". Counter-clockwise it crosses only +Y,
// giving "+2".
INSTANTIATE_TEST_SUITE_P(
    AllPairs, ArcQuadrantWalk,
    testing::Values(
        QuadrantWalk{1, 2, 2, "+1-2-1"}, QuadrantWalk{1, 3, 2, "+1-2"}, QuadrantWalk{1, 4, 2, "+1"},
        QuadrantWalk{2, 1, 2, "+2"}, QuadrantWalk{2, 3, 2, "+2+1-2"}, QuadrantWalk{2, 4, 2, "+2+1"},
        QuadrantWalk{3, 1, 2, "-1+2"}, QuadrantWalk{3, 2, 2, "-1"}, QuadrantWalk{3, 4, 2, "-1+2+1"},
        QuadrantWalk{4, 1, 2, "-2-1+2"}, QuadrantWalk{4, 2, 2, "-2-1"}, QuadrantWalk{4, 3, 2, "-2"},
        QuadrantWalk{1, 2, 3, "+2"}, QuadrantWalk{1, 3, 3, "+2-1"}, QuadrantWalk{1, 4, 3, "+2-1-2"},
        QuadrantWalk{2, 1, 3, "-1-2+1"}, QuadrantWalk{2, 3, 3, "-1"}, QuadrantWalk{2, 4, 3, "-1-2"},
        QuadrantWalk{3, 1, 3, "-2+1"}, QuadrantWalk{3, 2, 3, "-2+1+2"}, QuadrantWalk{3, 4, 3, "-2"},
        QuadrantWalk{4, 1, 3, "+1"}, QuadrantWalk{4, 2, 3, "+1+2"},
        QuadrantWalk{4, 3, 3, "+1+2-1"}),
    [](const testing::TestParamInfo<QuadrantWalk>& walkCase) {
        const QuadrantWalk& walk = walkCase.param;
        // Names each case from its direction and quadrants, for example "ClockwiseFrom1To2".
        return std::string(walk.direction == 2 ? "Clockwise" : "CounterClockwise") + "From" +
               std::to_string(walk.from) + "To" + std::to_string(walk.to);
    });

TEST(ComputeArc, TakesTheCentreAndRadiusFromTheOffsets) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry,
                   {"G00X10.Y0\n", "G03X10.Y0I-10.J0\n", "G02X20.Y10.I3.J4.\n", "G02G90X30.R5.\n"});
    // Block 2 starts at (10, 0) and has I-10 J0, so its centre is (0, 0) and its radius 10.
    EXPECT_EQ(geometry.CentreX(2), 0.0);
    EXPECT_EQ(geometry.CentreY(2), 0.0);
    EXPECT_EQ(geometry.Radius(2), 10.0);
    EXPECT_EQ(geometry.CentreX(3), 13.0);
    EXPECT_EQ(geometry.CentreY(3), 4.0);
    EXPECT_EQ(geometry.Radius(3), 5.0);
    // R is not read: no offsets, so the centre is the start point and the radius 0.
    EXPECT_EQ(geometry.CentreX(4), 20.0);
    EXPECT_EQ(geometry.CentreY(4), 10.0);
    EXPECT_EQ(geometry.Radius(4), 0.0);
    // The full circle of block 2 sets plus and minus 10 on both axes, and the end of block 4 at
    // X30 widens maxX.
    EXPECT_EQ(geometry.maxX, 30.0);
    EXPECT_EQ(geometry.maxY, 10.0);
    EXPECT_EQ(geometry.minX, -10.0);
    EXPECT_EQ(geometry.minY, -10.0);
}

// Only the X and Y extents are followed. In the XZ plane (G18) only X widens to plus or minus 10,
// and Y stays 0.
TEST(ComputeArc, OtherPlanesWidenOnlyTheirAxis) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G00X10.Y0Z0\n", "G18G03X10.Z0I-10.K0\n"});
    EXPECT_EQ(geometry.CentreX(2), 0.0);
    EXPECT_EQ(geometry.CentreY(2), 0.0);
    EXPECT_EQ(geometry.Radius(2), 10.0);
    EXPECT_EQ(geometry.maxX, 10.0);
    EXPECT_EQ(geometry.minX, -10.0);
    EXPECT_EQ(geometry.maxY, 0.0);
    EXPECT_EQ(geometry.minY, 0.0);

    // In the YZ plane (G19), J-7 from Y0 puts the centre at Y -7. J and K give a radius of sqrt(49
    // + 9) = sqrt(58), and only Y widens while X keeps its earlier box.
    InterpretLines(geometry, {"G19G02Y0Z0J-7.K3.\n"});
    EXPECT_EQ(geometry.CentreX(3), 0.0);
    EXPECT_EQ(geometry.CentreY(3), -7.0);
    EXPECT_EQ(geometry.Radius(3), std::sqrt(58.0));
    EXPECT_EQ(geometry.maxX, 10.0);
    EXPECT_EQ(geometry.minX, -10.0);
    EXPECT_EQ(geometry.maxY, -7.0 + std::sqrt(58.0));
    EXPECT_EQ(geometry.minY, -7.0 - std::sqrt(58.0));
}

// G28 counts no axis, and G01 Z5. touches only Z. So X3. is the first X that counts and sets both
// ends, while Y keeps the sentinels max -9999 and min 9999.
TEST(Extents, FollowOnlyAxesThatHaveAppeared) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G28X0Y0\n", "G01Z5.\n", "X3.\n"});
    EXPECT_EQ(geometry.maxX, 3.0);
    EXPECT_EQ(geometry.minX, 3.0);
    EXPECT_EQ(geometry.maxY, -9999.0);
    EXPECT_EQ(geometry.minY, 9999.0);
}

}  // namespace
}  // namespace tolvex
