#include "toolpath/nearest_block.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "graphics/gpoint.h"
#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"
#include "toolpath/path_builder.h"

namespace tolvex {
namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

void ExpectDistance(double actual, double expected) {
    if (std::isinf(expected)) {
        EXPECT_EQ(actual, expected);
    } else {
        EXPECT_NEAR(actual, expected, 1e-9);
    }
}

GLine Segment(kPoint from, kPoint to) {
    GLine line;
    line.Assign(GPoint(from), GPoint(to));
    line.SetSegment(from, to);
    return line;
}

// An arc around (0, 0) with the signed radius, from `from` to `to` in its direction.
GCircle Arc(double signedRadius, kPoint from, kPoint to) {
    GCircle circle(0, 0, signedRadius);
    circle.SetArc(from, to, 4);
    return circle;
}

struct LineCase {
    const char* name;
    std::function<GLine()> line;
    kPoint at;
    double expected;
};

class LineDistanceTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineDistanceTest, MeasuresToTheDrawnSegment) {
    const LineCase& c = GetParam();
    ExpectDistance(DistanceToElement(c.line(), c.at), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineDistanceTest,
    ::testing::Values(
        LineCase{"AcrossTheMiddle",
                 [] {
                     return Segment({0, 0}, {10, 0});
                 },
                 {5, 3},
                 3},
        LineCase{"PastTheEndToTheEndPoint",
                 [] {
                     return Segment({0, 0}, {10, 0});
                 },
                 {13, 4},
                 5},
        LineCase{"BeforeTheStartToTheStartPoint",
                 [] {
                     return Segment({0, 0}, {10, 0});
                 },
                 {-3, -4},
                 5},
        LineCase{"OnAnObliqueSegment",
                 [] {
                     return Segment({0, 0}, {10, 10});
                 },
                 {5, 5},
                 0},
        // A move that stays in place leaves an undefined line: nothing is drawn to point at.
        LineCase{"UndefinedIsFar", [] { return GLine(); }, {0, 0}, kFar},
        LineCase{"UnboundedIsFar", [] { return GLine(0, 0, 45); }, {1, 1}, kFar}),
    CaseName());

struct CircleCase {
    const char* name;
    std::function<GCircle()> circle;
    kPoint at;
    double expected;
};

class CircleDistanceTest : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleDistanceTest, MeasuresToTheDrawnArc) {
    const CircleCase& c = GetParam();
    ExpectDistance(DistanceToElement(c.circle(), c.at), c.expected);
}

const auto kQuarterLeft = [] { return Arc(10, {10, 0}, {0, 10}); };
const auto kThreeQuartersRight = [] { return Arc(-10, {10, 0}, {0, 10}); };

INSTANTIATE_TEST_SUITE_P(
    Circles, CircleDistanceTest,
    ::testing::Values(
        CircleCase{"OutsideWithinTheSweep", kQuarterLeft, {20, 20}, std::hypot(20, 20) - 10},
        CircleCase{"InsideWithinTheSweep", kQuarterLeft, {3, 4}, 5},
        // The rest of the circle is not drawn: the nearest end counts.
        CircleCase{"OffTheSweepToTheNearerEnd", kQuarterLeft, {0, -5}, std::hypot(10, 5)},
        CircleCase{"AtTheCentreEveryPointIsOneRadiusAway", kQuarterLeft, {0, 0}, 10},
        // A clockwise arc from (10, 0) to (0, 10) goes round through (0, -10) and (-10, 0).
        CircleCase{"ClockwiseTheLongWayRound", kThreeQuartersRight, {0, -12}, 2},
        CircleCase{"ClockwiseMissesTheQuarterItSkips",
                   kThreeQuartersRight,
                   {6, 8},
                   std::hypot(6 - 0, 8 - 10)},
        CircleCase{"FullCircleFromEqualEnds",
                   [] {
                       return Arc(10, {10, 0}, {10, 0});
                   },
                   {0, -12},
                   2},
        CircleCase{"WholeCircleNeverNarrowed", [] { return GCircle(0, 0, -10); }, {-7, 0}, 3},
        CircleCase{"ZeroRadiusIsFar", [] { return GCircle(0, 0, 0); }, {0, 0}, kFar},
        CircleCase{"UndefinedIsFar", [] { return GCircle(); }, {0, 0}, kFar}),
    CaseName());

// A path with every kind of element: lines, an arc, a block that moves nothing, and two blocks
// meeting at a point.
class PathElements {
  public:
    PathElements() {
        kNcGeometry geometry = LoadedGeometry();
        InterpretLines(geometry, {
                                     "G00 X10. Y10.",            // 1: (0, 0) to (10, 10)
                                     "G01 X60. Y10. F100.",      // 2: along y = 10
                                     "G00 X60. Y40.",            // 3: up x = 60
                                     "G03 X30. Y70. I-30. J0.",  // 4: quarter round (30, 40)
                                     "G01 X10. Y70.",            // 5: along y = 70
                                     "M05",                      // 6: nothing
                                     "G01 X10. Y40.",            // 7: down x = 10
                                 });
        BuildGraphics(geometry, graphics, kinds);
    }

    GList graphics;
    kIntList kinds;
};

struct SearchCase {
    const char* name;
    kPoint at;
    double within;
    int bound;
    std::optional<int> block;  // none: nothing near enough
};

class FindNearestBlockTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindNearestBlockTest, PicksTheBlockOfTheNearestElement) {
    static const PathElements path;
    const SearchCase& c = GetParam();
    const std::optional<NearestBlock> found =
        FindNearestBlock(path.graphics, c.bound, c.at, c.within);
    ASSERT_EQ(found.has_value(), c.block.has_value());
    if (found) {
        EXPECT_EQ(found->block, *c.block);
        EXPECT_LE(found->distance, c.within);
    }
}

const double kOnArc = std::sqrt(450.0);  // 30 / sqrt(2): the arc's point at 45 degrees

INSTANTIATE_TEST_SUITE_P(
    Searches, FindNearestBlockTest,
    ::testing::Values(
        SearchCase{"OnASegment", {35, 10.5}, 1, 8, 2},
        SearchCase{"JustOutOfReach", {35, 12}, 1, 8, std::nullopt},
        SearchCase{"InReachOfAWiderSearch", {35, 12}, 3, 8, 2},
        SearchCase{"NearerOfTwoInReach", {59.5, 13}, 3, 8, 3},
        SearchCase{"OnTheArc", {30 + kOnArc, 40 + kOnArc}, 0.5, 8, 4},
        // On the arc's circle, but where the quarter is not drawn.
        SearchCase{"OnTheArcsCircleOffItsSweep", {30 - kOnArc, 40 - kOnArc}, 0.5, 8, std::nullopt},
        SearchCase{"SharedEndGoesToTheEarlierBlock", {10, 70}, 1, 8, 5},
        SearchCase{"BlocksFromTheBoundOnAreNotDrawn", {35, 10.5}, 1, 2, std::nullopt},
        SearchCase{"BoundPastTheLastBlock", {10, 50}, 1, 1000, 7},
        SearchCase{"FirstMoveFromTheOrigin", {1, 1.5}, 1, 8, 1},
        SearchCase{"NothingBeforeAnyBlock", {1, 1}, 1, 0, std::nullopt}),
    CaseName());

TEST(FindBlockAtPixel, ReachIsInPixelsOfThePicture) {
    const PathElements path;
    PathViewport viewport;
    viewport.SetScale(2);
    // A 200 × 100 picture at scale 2 with the view centre at the origin: (35, 10) is pixel
    // (170, 30), and a pixel 3 below it lies 1.5 program units from block 2.
    const auto at = [&](double y) {
        return FindBlockAtPixel(viewport, 200, 100, path.graphics, 8, kPoint(170, y), 5);
    };
    ASSERT_TRUE(at(33).has_value());
    EXPECT_EQ(at(33)->block, 2);
    EXPECT_NEAR(at(33)->distance, 1.5, 1e-9);
    EXPECT_FALSE(at(36).has_value());  // 6 pixels away
}

}  // namespace
}  // namespace tolvex
