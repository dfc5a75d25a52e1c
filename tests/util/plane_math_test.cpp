/*
 * Checks the plane geometry helpers: kPoint values and their exact equality, the scalar helpers
 * and how they treat NaN and negative zero, closeness tests with a digit count or a floating-point
 * spacing, angles in degrees and the direction code of a line, distances and unit conversions. The
 * closing static_asserts fix kPoint's size and copy behaviour.
 */
#include "util/plane_math.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <cmath>
#include <limits>

namespace tolvex {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equality compares the coordinates exactly: 0.0 equals -0.0 as doubles do, and a NaN coordinate
// makes a point unequal even to itself.
TEST(KPointTest, DefaultIsOriginAndEqualityIsExact) {
    EXPECT_EQ(kPoint(), kPoint(0, 0));
    EXPECT_EQ(kPoint(1, 2), kPoint(1, 2));
    EXPECT_NE(kPoint(1, 2), kPoint(1, 2.0000001));
    EXPECT_EQ(kPoint(0.0, 1), kPoint(-0.0, 1));
    const kPoint withNaN(kNaN, 1);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
}

// Offset changes the point it is called on, and also returns the moved value.
TEST(KPointTest, OffsetMovesThePointAndReturnsTheMovedCopy) {
    kPoint p(1, 1);
    const kPoint moved = p.Offset(3, -1);
    EXPECT_EQ(p, kPoint(4, 0));
    EXPECT_EQ(moved, kPoint(4, 0));
}

TEST(KPointTest, SetAndSwap) {
    kPoint a(1, 2);
    kPoint b(3, 4);
    a.Set(5, 6);
    SwapPoints(a, b);
    EXPECT_EQ(a, kPoint(3, 4));
    EXPECT_EQ(b, kPoint(5, 6));
    double u = 1;
    double v = 2;
    Swap(u, v);
    EXPECT_EQ(u, 2);
    EXPECT_EQ(v, 1);
}

TEST(PlaneMathTest, SignAndAbs) {
    EXPECT_EQ(Sign(-0.0), 0);
    EXPECT_EQ(Sign(kNaN), 0);
    EXPECT_EQ(Sign(-3), -1);
    EXPECT_EQ(Sign(1e-300), 1);
    EXPECT_EQ(Abs(-2.5), 2.5);
    EXPECT_EQ(Abs(-0.0), 0.0);
}

// With a NaN the result depends on argument order: Max gives its second argument, Min its first.
TEST(PlaneMathTest, MaxAndMinWithNaN) {
    EXPECT_TRUE(std::isnan(Max(1.0, kNaN)));
    EXPECT_EQ(Max(kNaN, 1.0), 1.0);
    EXPECT_EQ(Min(1.0, kNaN), 1.0);
    EXPECT_TRUE(std::isnan(Min(kNaN, 1.0)));
    EXPECT_EQ(Max(-3, 7), 7);
    EXPECT_EQ(Min(-3, 7), -3);
}

struct NearCase {
    double a;
    double b;
    int digits;
    bool expected;
};

// A difference of 1e-14 with 14 digits counts as near, 2e-14 does not; 5.004 with 2 digits is
// near, as 0.004 is below 0.01.
TEST(PlaneMathTest, IsNear) {
    const NearCase cases[] = {
        {1.0, 1.00000005, 7, true},
        // The difference, 1.0000000005838672e-07, exceeds 1e-7.
        {1.0, 1.0000001, 7, false},
        {1.0000001, 1.0, 7, false},
        {0.0, 1e-14, 14, true},
        {0.0, 2e-14, 14, false},
        {5.0, 5.004, 2, true},
        {kNaN, 1.0, 7, false},
        {1.0, kNaN, 7, false},
    };
    for (const NearCase& c : cases) {
        EXPECT_EQ(IsNear(c.a, c.b, c.digits), c.expected) << c.a << " " << c.b << " " << c.digits;
    }
}

TEST(PlaneMathTest, AlmostEqual) {
    EXPECT_TRUE(AlmostEqual(0, 1e-17));
    // Doubles near 1e20 lie 16384 apart, so these are neighbouring values, while a difference of
    // one millionth near 1 is far too large.
    EXPECT_TRUE(AlmostEqual(1e20, 1e20 + 16384));
    EXPECT_FALSE(AlmostEqual(1, 1.000001));
    EXPECT_FALSE(AlmostEqual(kNaN, kNaN));
}

struct AngleCase {
    double x1, y1, x2, y2;
    double angle;
    int direction;
};

// Angle is in degrees between -180 and 180; Direction gives 0, 90, 180 or 270 on an axis, 1 to 4
// for a quadrant counted anticlockwise from positive x and y, and 360 when both points coincide.
TEST(PlaneMathTest, AngleAndDirection) {
    const AngleCase cases[] = {
        {0, 0, 0, 0, 0, 360},    {0, 0, -1, 0, 180, 180}, {0, 0, 0, -1, -90, 270},
        {1, 1, 2, 2, 45, 1},     {0, 0, 0, -2, -90, 270}, {5, 5, 5, 5, 0, 360},
        {0, 0, 1, 0, 0, 0},      {0, 0, 0, 3, 90, 90},    {0, 0, -1, 1, 135, 2},
        {0, 0, -1, -1, -135, 3}, {0, 0, 1, -1, -45, 4},
    };
    for (const AngleCase& c : cases) {
        EXPECT_DOUBLE_EQ(Angle(c.x1, c.y1, c.x2, c.y2), c.angle);
        EXPECT_DOUBLE_EQ(Angle(kPoint(c.x1, c.y1), kPoint(c.x2, c.y2)), c.angle);
        EXPECT_EQ(Direction(c.x1, c.y1, c.x2, c.y2), c.direction);
    }
    // A NaN coordinate gives -1, which no case above gives.
    EXPECT_EQ(Direction(0, 0, kNaN, 1), -1);
}

TEST(PlaneMathTest, Distances) {
    // The 3-4-5 and 5-12-13 triangles give exact whole results.
    EXPECT_EQ(Distance(0, 0, 3, 4), 5);
    EXPECT_EQ(Distance(kPoint(3, 4), kPoint(0, 0)), 5);
    EXPECT_EQ(Hypot(-5, 12), 13);
    // Extended precision keeps the squares from overflowing.
    EXPECT_DOUBLE_EQ(Hypot(1e200, 1e200), 1.4142135623730951e200);
}

TEST(PlaneMathTest, ConversionsAndSmallHelpers) {
    EXPECT_DOUBLE_EQ(RadToDeg(std::acos(-1.0)), 180);
    EXPECT_DOUBLE_EQ(DegToRad(180), std::acos(-1.0));
    EXPECT_DOUBLE_EQ(Rad(90), std::acos(-1.0) / 2);
    EXPECT_EQ(Square(-3), 9);
    EXPECT_EQ(Sqr(1.5), 2.25);
    // The bound is inclusive at 1e-9 on either side; 1.1e-9 is past it.
    EXPECT_TRUE(IsZero(1e-9));
    EXPECT_TRUE(IsZero(-1e-9));
    EXPECT_FALSE(IsZero(1.1e-9));
}

}  // namespace
}  // namespace tolvex

namespace tolvex {
namespace {

// Lines and circles hold three points each, a million of them at a time.
static_assert(std::is_trivially_copyable_v<kPoint>);
// Two doubles and nothing more: no padding and no other members.
static_assert(sizeof(kPoint) == 2 * sizeof(double));

}  // namespace
}  // namespace tolvex
