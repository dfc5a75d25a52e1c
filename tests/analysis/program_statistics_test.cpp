#include "analysis/program_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>

#include "tests/analysis/loaded_geometry.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

constexpr double kPi = std::numbers::pi;

// Lengths and times are compared to this; the programs' numbers are exact to far better.
constexpr double kTolerance = 1e-9;

struct Expected {
    int moves = 0;
    double feedLength = 0;
    double rapidLength = 0;
    int arcs = 0;
    int toolChanges = 0;
    int dwells = 0;
    double feedMinutes = 0;
    double rapidMinutes = 0;
    double dwellMinutes = 0;
    int untimedFeedMoves = 0;
};

struct StatisticsCase {
    const char* name;
    const char* program;
    Expected expected;
};

void PrintTo(const StatisticsCase& c, std::ostream* os) {
    *os << c.name;
}

// Every program starts at (0, 0, 500), where block 0 leaves the tool; most go to Z 500 first
// with X and Y, so that the first move is easy to follow.
const StatisticsCase kStatisticsCases[] = {
    {"Empty", "", {}},
    {"NothingMoves", "(SETUP)\nG90 G00 X0 Y0 Z500.\nT1\nM30\n", {}},
    {"RapidAtTheDefaultRate",
     "G00 X30. Y40.\n",
     {.moves = 1, .rapidLength = 50, .rapidMinutes = 50.0 / 5000}},
    {"LineInSpace", "G01 X2. Y3. Z506. F7.\n", {.moves = 1, .feedLength = 7, .feedMinutes = 1}},
    {"IncrementalMoves",
     "G91 G01 X10. F100.\nY-10.\nX-10.\nY10.\n",
     {.moves = 4, .feedLength = 40, .feedMinutes = 0.4}},
    {"CounterClockwiseQuarter",
     "G00 X10.\nG03 X0 Y10. I-10. J0 F100.\n",
     {.moves = 2,
      .feedLength = 5 * kPi,
      .rapidLength = 10,
      .arcs = 1,
      .feedMinutes = 5 * kPi / 100,
      .rapidMinutes = 10.0 / 5000}},
    // The same points clockwise: three quarters of the circle.
    {"ClockwiseThreeQuarters",
     "G00 X10.\nG02 X0 Y10. I-10. J0 F100.\n",
     {.moves = 2,
      .feedLength = 15 * kPi,
      .rapidLength = 10,
      .arcs = 1,
      .feedMinutes = 15 * kPi / 100,
      .rapidMinutes = 10.0 / 5000}},
    {"FullCircle",
     "G00 X10.\nG02 I-10. J0 F100.\n",
     {.moves = 2,
      .feedLength = 20 * kPi,
      .rapidLength = 10,
      .arcs = 1,
      .feedMinutes = 20 * kPi / 100,
      .rapidMinutes = 10.0 / 5000}},
    // A full turn of radius 1 rising 3: a helix of length sqrt((2 pi)^2 + 3^2).
    {"Helix",
     "G00 X1.\nG03 I-1. J0 Z503. F100.\n",
     {.moves = 2,
      .feedLength = std::hypot(2 * kPi, 3),
      .rapidLength = 1,
      .arcs = 1,
      .feedMinutes = std::hypot(2 * kPi, 3) / 100,
      .rapidMinutes = 1.0 / 5000}},
    // G18: the arc turns in Z and X around the centre I, K from its start, clockwise seen from
    // +Y: from +Z round to +X is three quarters of a turn for G02, a quarter for G03.
    {"ClockwiseArcInTheZxPlane",
     "G00 Z510.\nG18 G02 X10. Z500. I0 K-10. F100.\n",
     {.moves = 2,
      .feedLength = 15 * kPi,
      .rapidLength = 10,
      .arcs = 1,
      .feedMinutes = 15 * kPi / 100,
      .rapidMinutes = 10.0 / 5000}},
    {"CounterClockwiseArcInTheZxPlane",
     "G00 Z510.\nG18 G03 X10. Z500. I0 K-10. F100.\n",
     {.moves = 2,
      .feedLength = 5 * kPi,
      .rapidLength = 10,
      .arcs = 1,
      .feedMinutes = 5 * kPi / 100,
      .rapidMinutes = 10.0 / 5000}},
    {"ArcWithoutCentreGoesStraight",
     "G02 X3. Y4. F100.\n",
     {.moves = 1, .feedLength = 5, .arcs = 1, .feedMinutes = 0.05}},
    {"ArcModeKeptOnACommentLine",
     "G02 X20. I10. J0 F100.\n(NEXT)\n",
     {.moves = 1, .feedLength = 10 * kPi, .arcs = 1, .feedMinutes = 10 * kPi / 100}},
    {"NoFeedYet", "G01 X10.\nG01 X20. F0\n", {.moves = 2, .feedLength = 20, .untimedFeedMoves = 2}},
    {"FeedCarried",
     "G01 X10. F200.\nX20.\nG00 X0\n",
     {.moves = 3,
      .feedLength = 20,
      .rapidLength = 20,
      .feedMinutes = 0.1,
      .rapidMinutes = 20.0 / 5000}},
    {"VariableFeed",
     "VAR $FAST_FEED = 2000\nG01 X10. F$FAST_FEED\nX20.\n",
     {.moves = 2, .feedLength = 20, .feedMinutes = 0.01}},
    {"VariableDeclaredInLowerCase",
     "var $fast_feed=500.\nG01 X10. F$FAST_FEED\n",
     {.moves = 1, .feedLength = 10, .feedMinutes = 0.02}},
    {"VariableFeedBeforeOtherWords",
     "VAR $FAST_FEED = 2000\nG01 F$FAST_FEED X10.\n",
     {.moves = 1, .feedLength = 10, .feedMinutes = 0.005}},
    {"VariableDeclaredBelow",
     "G01 X10. F$FAST_FEED\nVAR $FAST_FEED = 2000\nX20.\n",
     {.moves = 2, .feedLength = 20, .feedMinutes = 0.005, .untimedFeedMoves = 1}},
    {"VariableRedeclared",
     "VAR $FEED = 100\nG01 X10. F$FEED\nVAR $FEED = 1000\nX20.\n",
     {.moves = 2, .feedLength = 20, .feedMinutes = 0.11}},
    {"UndeclaredVariable",
     "G01 X10. F$FAST_FEED\n",
     {.moves = 1, .feedLength = 10, .untimedFeedMoves = 1}},
    {"VariableWithoutAValue",
     "VAR $FAST_FEED = FAST\nG01 X10. F$FAST_FEED\n",
     {.moves = 1, .feedLength = 10, .untimedFeedMoves = 1}},
    {"DwellInSeconds", "G04 X1.5\nG4 X3.\n", {.dwells = 2, .dwellMinutes = 4.5 / 60}},
    {"DwellInMilliseconds", "G04 P1500\n", {.dwells = 1, .dwellMinutes = 1.5 / 60}},
    {"DwellInAComment", "(G04 X1.5)\n", {}},
    {"ToolChanges",
     "G00 X10.\nM06 T2\nT3 M6\nG91 G28 Z0 M06\n",
     {.moves = 2, .rapidLength = 20, .toolChanges = 2, .rapidMinutes = 20.0 / 5000}},
    // A tool change in feed mode is a feed move to the tool change position.
    {"ToolChangeWhileFeeding",
     "G01 X10. F100.\nM06\n",
     {.moves = 2, .feedLength = 20, .toolChanges = 1, .feedMinutes = 0.2}},
    {"ThreadCuttingIsAFeed",
     "G33 X10. F100.\n",
     {.moves = 1, .feedLength = 10, .feedMinutes = 0.1}},
    // Down 490 to Z 10; over 10 to the hole, down 8 to R, in 7, out 15 to the initial level.
    {"DrillCycleMoveByMove",
     "G00 X0 Y0 Z10.\nG81 X10. Y0 Z-5. R2. F100.\n",
     {.moves = 5,
      .feedLength = 7,
      .rapidLength = 523,
      .feedMinutes = 0.07,
      .rapidMinutes = 523.0 / 5000}},
    {"CycleDwellInMilliseconds",
     "G00 X0 Y0 Z10.\nG82 X0 Y0 Z-5. R2. P1500 F100.\n",
     {.moves = 4,
      .feedLength = 7,
      .rapidLength = 513,
      .dwells = 1,
      .feedMinutes = 0.07,
      .rapidMinutes = 513.0 / 5000,
      .dwellMinutes = 1.5 / 60}},
    // After G99 the tool is at R 2, not at the bottom: Z10. rises 8.
    {"MovesOnFromWhereTheCycleLeftTheTool",
     "G00 X0 Y0 Z10.\nG99 G81 X0 Y0 Z-5. R2. F100.\nG80\nG00 Z10.\n",
     {.moves = 5,
      .feedLength = 7,
      .rapidLength = 513,
      .feedMinutes = 0.07,
      .rapidMinutes = 513.0 / 5000}},
    // Rapid 490 down, 8 to R; in and out at no rate; 8 back up.
    {"CycleWithoutFeedRate",
     "G00 X0 Y0 Z10.\nG85 X0 Y0 Z-5. R2.\n",
     {.moves = 5,
      .feedLength = 14,
      .rapidLength = 506,
      .rapidMinutes = 506.0 / 5000,
      .untimedFeedMoves = 2}},
};

class ProgramStatisticsTest : public testing::TestWithParam<StatisticsCase> {};

TEST_P(ProgramStatisticsTest, CountsAndMeasures) {
    const LoadedGeometry loaded(GetParam().program);
    const FeedVariables variables = FeedVariables::Read(GetParam().program);
    const ProgramStatistics s = ComputeStatistics(*loaded.geometry, variables);
    const Expected& e = GetParam().expected;
    EXPECT_EQ(s.blocks, loaded.geometry->BlockCount() - 1);
    EXPECT_EQ(s.moves, e.moves);
    EXPECT_NEAR(s.feedLength, e.feedLength, kTolerance);
    EXPECT_NEAR(s.rapidLength, e.rapidLength, kTolerance);
    EXPECT_EQ(s.arcs, e.arcs);
    EXPECT_EQ(s.toolChanges, e.toolChanges);
    EXPECT_EQ(s.dwells, e.dwells);
    EXPECT_NEAR(s.feedMinutes, e.feedMinutes, kTolerance);
    EXPECT_NEAR(s.rapidMinutes, e.rapidMinutes, kTolerance);
    EXPECT_NEAR(s.dwellMinutes, e.dwellMinutes, kTolerance);
    EXPECT_NEAR(s.TotalMinutes(), e.feedMinutes + e.rapidMinutes + e.dwellMinutes, kTolerance);
    EXPECT_EQ(s.untimedFeedMoves, e.untimedFeedMoves);
    EXPECT_EQ(s.extents.has_value(), e.moves > 0);
    EXPECT_EQ(HasMoves(*loaded.geometry), e.moves > 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramStatisticsTest, testing::ValuesIn(kStatisticsCases),
                         CaseName());

TEST(CycleHolesTest, ListsEveryCycleBlockWithItsHoles) {
    const char* const program =
        "G00 X0 Y0 Z10.\nG91 G81 X5. Z-1. R-8. K3\nX1. K0\nG90 G80\nG18 G83 X1. Z-1. R1.\n";
    const LoadedGeometry loaded(program);
    const ProgramStatistics s = ComputeStatistics(*loaded.geometry, FeedVariables::Read(program));
    ASSERT_EQ(s.cycleHoles.size(), 3u);
    EXPECT_EQ(s.cycleHoles[0].line, 2);
    EXPECT_EQ(s.cycleHoles[0].code, 81);
    EXPECT_EQ(s.cycleHoles[0].holes, 3);
    EXPECT_EQ(s.cycleHoles[1].holes, 0);
    EXPECT_EQ(s.cycleHoles[2].code, 83);
    EXPECT_EQ(s.cycleHoles[2].holes, 0);
}

struct ExtentsCase {
    const char* name;
    const char* program;
    std::array<AxisRange, 3> extents;
};

void PrintTo(const ExtentsCase& c, std::ostream* os) {
    *os << c.name;
}

const ExtentsCase kExtentsCases[] = {
    // The start at Z 500 is where the tool comes from, not a point moved to.
    {"EndPointsOnly", "G00 X1. Y2. Z5.\nG01 Z-1.\n", {{{1, 1}, {2, 2}, {-1, 5}}}},
    // Unlike the interpreter's extents, these do not restart at a tool change.
    {"ThroughToolChanges", "G00 X-5. Y7. Z5.\nM06\n", {{{-5, 0}, {0, 7}, {5, 500}}}},
    {"ArcOverTheTop", "G00 X10. Z0\nG03 X-10. I-10. J0\n", {{{-10, 10}, {0, 10}, {0, 0}}}},
    // G03 in G18 turns from Z towards X (counter-clockwise seen from +Y): from +X through -Z.
    {"ArcInTheZxPlane", "G00 X10. Z0\nG18 G03 X-10. I-10. K0\n", {{{-10, 10}, {0, 0}, {-10, 0}}}},
    {"ArcInTheYzPlane", "G00 Y10. Z0\nG19 G03 Y-10. J-10. K0\n", {{{0, 0}, {-10, 10}, {0, 10}}}},
    {"FullCircle", "G00 X10. Z0\nG02 I-10. J0\n", {{{-10, 10}, {-10, 10}, {0, 0}}}},
};

class ProgramExtentsTest : public testing::TestWithParam<ExtentsCase> {};

TEST_P(ProgramExtentsTest, CoverThePointsMovedTo) {
    const LoadedGeometry loaded(GetParam().program);
    const ProgramStatistics s = ComputeStatistics(*loaded.geometry, FeedVariables());
    ASSERT_TRUE(s.extents);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR((*s.extents)[axis].min, GetParam().extents[axis].min, kTolerance) << axis;
        EXPECT_NEAR((*s.extents)[axis].max, GetParam().extents[axis].max, kTolerance) << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramExtentsTest, testing::ValuesIn(kExtentsCases),
                         CaseName());

TEST(ProgramStatistics, RapidRateSetsTheRapidsTime) {
    const LoadedGeometry loaded("G00 X30. Y40.\n");
    EXPECT_DOUBLE_EQ(ComputeStatistics(*loaded.geometry, FeedVariables(), 100).rapidMinutes, 0.5);
}

}  // namespace
}  // namespace tolvex
