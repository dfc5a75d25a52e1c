/*
 * Checks MoveLength, PointAlong, ArcSweep and ArcRadius on a table of lines, dwells and arcs in
 * all three planes. A move holds only its end, plus a centre and plane for arcs, and each function
 * takes the start separately. So the same end and centre can be swept either way by kind alone.
 * Each case gives the expected length and the point halfway along, and every case is also checked
 * at both ends.
 */
#include "machine/move_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

#include "tests/support/case_name.h"

// Lengths, turns and points along the machine's moves.
namespace tolvex {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-9;

MachineMove Line(MoveKind kind, Point3 end) {
    MachineMove move;
    move.kind = kind;
    move.end = end;
    return move;
}

// The plane is the G code number, 17, 18 or 19, kept as a byte; it is 17 unless given.
MachineMove Arc(MoveKind kind, Point3 end, Point3 centre, int plane = 17) {
    MachineMove move = Line(kind, end);
    move.centre = centre;
    move.plane = static_cast<std::uint8_t>(plane);
    return move;
}

struct MoveCase {
    const char* name;
    MachineMove move;
    Point3 from;
    double length;
    Point3 halfway;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr MoveKind kCw = MoveKind::Clockwise;
constexpr MoveKind kCcw = MoveKind::CounterClockwise;

// ClockwiseThreeQuarters runs from (10, 0) to (0, 10) about the origin, clockwise, and sweeps
// 3π/2, so its length is 10 · 3π/2 = 15π and its halfway point lies at -3π/4. FullCircle ends at
// its start, so it sweeps a whole turn of 20π. The helix adds its rise of 6 to that turn by
// Pythagoras and reaches Z 3 halfway.
const MoveCase kMoveCases[] = {
    {"RapidInSpace", Line(MoveKind::Rapid, {2, 3, 6}), {0, 0, 0}, 7, {1, 1.5, 3}},
    {"FeedGoingNowhere", Line(MoveKind::Feed, {1, 1, 1}), {1, 1, 1}, 0, {1, 1, 1}},
    {"DwellHasNoLength", Line(MoveKind::Dwell, {1, 2, 3}), {1, 2, 3}, 0, {1, 2, 3}},
    {"CounterClockwiseQuarter",
     Arc(kCcw, {0, 10, 0}, {0, 0, 0}),
     {10, 0, 0},
     5 * kPi,
     {10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4), 0}},
    // The same ends clockwise go the long way round.
    {"ClockwiseThreeQuarters",
     Arc(kCw, {0, 10, 0}, {0, 0, 0}),
     {10, 0, 0},
     15 * kPi,
     {10 * std::cos(-3 * kPi / 4), 10 * std::sin(-3 * kPi / 4), 0}},
    {"ClockwiseHalf", Arc(kCw, {10, 0, 0}, {5, 0, 0}), {0, 0, 0}, 5 * kPi, {5, 5, 0}},
    {"FullCircle", Arc(kCw, {10, 0, 0}, {0, 0, 0}), {10, 0, 0}, 20 * kPi, {-10, 0, 0}},
    {"HelixClimbsInProportion",
     Arc(kCcw, {10, 0, 6}, {0, 0, 0}),
     {10, 0, 0},
     std::hypot(20 * kPi, 6),
     {-10, 0, 3}},
    // G18 turns in Z and X as the machine turns it, clockwise seen from +Y, Y across: G02 from
    // +Z goes by -X and -Z to +X, three quarters of a turn.
    {"ArcInZx",
     Arc(kCw, {10, 0, 0}, {0, 0, 0}, 18),
     {0, 0, 10},
     15 * kPi,
     {-10 * std::cos(kPi / 4), 0, -10 * std::sin(kPi / 4)}},
    {"ArcInYz",
     Arc(kCcw, {0, 0, 10}, {0, 0, 0}, 19),
     {0, 10, 0},
     5 * kPi,
     {0, 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)}},
};

class MoveGeometryTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveGeometryTest, LengthAndHalfway) {
    const MoveCase& c = GetParam();
    EXPECT_NEAR(MoveLength(c.move, c.from), c.length, kTolerance);
    const Point3 halfway = PointAlong(c.move, c.from, 0.5);
    // Compared per coordinate within 1e-9, since arc points come from sines and cosines.
    EXPECT_NEAR(halfway.x, c.halfway.x, kTolerance);
    EXPECT_NEAR(halfway.y, c.halfway.y, kTolerance);
    EXPECT_NEAR(halfway.z, c.halfway.z, kTolerance);
}

TEST_P(MoveGeometryTest, EndsWhereTheyStartAndFinish) {
    const MoveCase& c = GetParam();
    const Point3 start = PointAlong(c.move, c.from, 0);
    EXPECT_NEAR(start.x, c.from.x, kTolerance);
    EXPECT_NEAR(start.y, c.from.y, kTolerance);
    EXPECT_NEAR(start.z, c.from.z, kTolerance);
    // Past either end counts as the end.
    EXPECT_EQ(PointAlong(c.move, c.from, 1), c.move.end);
    EXPECT_EQ(PointAlong(c.move, c.from, 2), c.move.end);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveGeometryTest, ::testing::ValuesIn(kMoveCases), CaseName());

TEST(MoveGeometryTest, SweepIsAWholeTurnWhenTheArcEndsAtItsStart) {
    // The ends differ only in Z, so the arc is a full helical turn; the radius is 10, from the
    // start to the centre.
    EXPECT_NEAR(ArcSweep(Arc(kCcw, {10, 0, 5}, {0, 0, 0}), {10, 0, 0}), 2 * kPi, kTolerance);
    EXPECT_NEAR(ArcRadius(Arc(kCcw, {10, 0, 5}, {0, 0, 0}), {10, 0, 0}), 10, kTolerance);
}

TEST(MoveGeometryTest, InfiniteCoordinatesGiveAnInfiniteLengthNotNan) {
    const double huge = std::numeric_limits<double>::infinity();
    // A NaN would fail here, since it compares equal to nothing, infinity included.
    EXPECT_EQ(MoveLength(Line(MoveKind::Feed, {huge, 0, 0}), {0, 0, 0}), huge);
}

}  // namespace
}  // namespace tolvex
