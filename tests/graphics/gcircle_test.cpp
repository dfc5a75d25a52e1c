/*
 * Tests GCircle built from a centre and signed radius or through two points, arcs set on it, and
 * GPoint crossings with lines and circles. The kind follows the radius sign: 5 for positive and 4
 * for negative. It is 6 once an arc's ends coincide, and 0 for an undefined circle, which also has
 * valid false.
 */
#include "graphics/gcircle.h"

#include <gtest/gtest.h>

#include "graphics/gline.h"
#include "graphics/gpoint.h"

namespace tolvex {
namespace {

// An undefined GLine as the centre leaves the circle undefined; a GPoint centre keeps the signed
// radius as given.
TEST(GCircleTest, DirectionFromTheRadiusSign) {
    EXPECT_EQ(GCircle(0, 0, -5).kind, 4);
    EXPECT_EQ(GCircle(0, 0, 5).kind, 5);
    const GCircle zero(3, 4, 0);
    EXPECT_EQ(zero.kind, 0);
    EXPECT_FALSE(zero.valid);
    EXPECT_EQ(GCircle(GLine(), 5).kind, 0);
    const GCircle around(GPoint(2, 3), -1.5);
    EXPECT_EQ(around.Centre(), kPoint(2, 3));
    EXPECT_EQ(around.Radius(), -1.5);
}

struct ThroughTwoPointsCase {
    kPoint first;
    kPoint second;
    double radius;
    bool defined;
    kPoint centre;
};

// The centre is sqrt(r^2 - (d/2)^2) from the midpoint across the chord, sqrt(4 - 1) ≈ 1.732 in the
// first row. With side 1 a positive radius puts it left of the way from the first point to the
// second, a negative one right; a radius of half the distance gives the midpoint, and a smaller
// one gives no circle.
TEST(GCircleTest, ThroughTwoPoints) {
    const ThroughTwoPointsCase cases[] = {
        {{0, 0}, {2, 0}, 2, true, {1, 1.7320508075688772}},
        {{0, 0}, {2, 0}, -2, true, {1, -1.7320508075688772}},
        {{0, 0}, {0, 2}, 2, true, {-1.7320508075688772, 1}},
        {{0, 0}, {10, 0}, 5, true, {5, 0}},  // touching circles
        {{0, 0}, {10, 0}, 4, false, {0, 0}},
        {{1, 1}, {1, 1}, 4, false, {0, 0}},
        {{0, 0}, {1, 0}, 0, false, {0, 0}},
        // the quarter from (0, 10) to (10, 0), clockwise around the origin
        {{0, 10}, {10, 0}, -10, true, {0, 0}},
    };
    for (const ThroughTwoPointsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.first.x << "," << c.first.y << ") ("
                                        << c.second.x << "," << c.second.y << ") r " << c.radius);
        const GCircle circle(GPoint(c.first), GPoint(c.second), c.radius, 1);
        EXPECT_EQ(circle.valid, c.defined);
        if (c.defined) {
            EXPECT_NEAR(circle.x, c.centre.x, 1e-12);
            EXPECT_NEAR(circle.y, c.centre.y, 1e-12);
        }
    }
    // side 2 is -1: the other centre
    const GCircle other(GPoint(0, 0), GPoint(2, 0), 2, 2);
    EXPECT_DOUBLE_EQ(other.y, -1.7320508075688772);
}

struct ArcCase {
    kPoint start;
    kPoint end;
    double startAngle;
    double endAngle;
};

// Angles are degrees around the centre. An end at angle 0 is stored as 360 while a start at 0
// stays 0, and an end may lie below its start.
TEST(GCircleTest, SetArcStoresTheDirectionsOfBothEnds) {
    const ArcCase cases[] = {
        {{10, 0}, {0, 10}, 0, 90},
        {{0, 10}, {10, 0}, 90, 360},
        {{0, -10}, {-10, 0}, 270, 180},
    };
    for (const ArcCase& c : cases) {
        GCircle circle(0, 0, 10);
        ASSERT_TRUE(circle.SetArc(c.start, c.end, 4));
        EXPECT_TRUE(circle.bounded);
        EXPECT_EQ(circle.kind, 5);
        EXPECT_DOUBLE_EQ(circle.startAngle, c.startAngle);
        EXPECT_DOUBLE_EQ(circle.endAngle, c.endAngle);
        EXPECT_EQ(circle.start, c.start);
        EXPECT_EQ(circle.end, c.end);
    }
}

// The last argument sets how close the ends must lie: an end 0.001 off the radius fails at 4 and
// passes at 2. A failed SetArc leaves the circle unbounded with both angles 0.
TEST(GCircleTest, SetArcToleranceAndFullCircle) {
    GCircle circle(0, 0, -10);
    EXPECT_FALSE(circle.SetArc(kPoint(10, 0), kPoint(0, 10.001), 4));
    EXPECT_FALSE(circle.bounded);
    EXPECT_EQ(circle.startAngle, 0);
    EXPECT_EQ(circle.endAngle, 0);
    EXPECT_TRUE(circle.SetArc(kPoint(10, 0), kPoint(0, 10.001), 2));
    EXPECT_EQ(circle.kind, 4);

    // Equal ends give a full circle from 0 to 360; start and end keep the earlier arc's points.
    EXPECT_TRUE(circle.SetArc(kPoint(3, 3), kPoint(3, 3), 4));
    EXPECT_EQ(circle.kind, 6);
    EXPECT_DOUBLE_EQ(circle.startAngle, 0);
    EXPECT_DOUBLE_EQ(circle.endAngle, 360);
    EXPECT_EQ(circle.start, kPoint(10, 0));
    EXPECT_EQ(circle.end, kPoint(0, 10.001));
}

// Assigning a centre and radius drops the arc and takes the kind from the new radius sign.
TEST(GCircleTest, AssignReplacesTheWholeCircle) {
    GCircle circle(0, 0, 10);
    circle.SetArc(kPoint(10, 0), kPoint(0, 10), 4);
    EXPECT_TRUE(circle.Assign(1, 2, -3));
    EXPECT_FALSE(circle.bounded);
    EXPECT_EQ(circle.kind, 4);
    EXPECT_EQ(circle.startAngle, 0);
    EXPECT_FALSE(circle.Assign(GPoint(1, 1), GPoint(1, 1), 3, 1));
    EXPECT_TRUE(circle.Assign(GPoint(5, 5), 2));
    // Contains takes the same kind of precision: a point exactly 2 away lies on radius 2 at 9, and
    // one 2.001 away does not at 4.
    EXPECT_TRUE(circle.Contains(kPoint(7, 5), 9));
    EXPECT_FALSE(circle.Contains(kPoint(7.001, 5), 4));
}

struct LineCircleCase {
    GLine line;
    GCircle circle;
    int side;
    bool defined;
    kPoint crossing;
};

// Side picks one of two crossings. 1 gives the crossing reached first going along the line's
// direction, -1 and 2 the other, so reversing the line swaps them. A tangent gives its touching
// point for either side, and the radius sign changes nothing. A miss or an undefined element
// leaves kind 0.
TEST(GPointCrossingTest, LineWithCircle) {
    const GCircle big(0, 0, 1000);
    const GCircle five(0, 0, 5);
    const LineCircleCase cases[] = {
        {GLine(0, 0, 0), big, 1, true, {-1000, 0}},
        {GLine(0, 0, 0), big, -1, true, {1000, 0}},
        {GLine(0, 0, 0), big, 2, true, {1000, 0}},
        {GLine(0, 0, 180), big, 1, true, {1000, 0}},
        {GLine(3, 0, 90), five, 1, true, {3, -4}},
        {GLine(3, 0, 90), five, -1, true, {3, 4}},
        {GLine(3, 0, -90), five, 1, true, {3, 4}},
        {GLine(6, 0, 90), five, 1, false, {0, 0}},
        {GLine(0, 5, 0), five, 1, true, {0, 5}},
        {GLine(0, 5, 0), five, -1, true, {0, 5}},
        {GLine(0, 0, 45), GCircle(0, 0, -2), 1, true, {-1.4142135623730951, -1.4142135623730951}},
        {GLine(0, 0, -135), GCircle(0, 0, 2), 1, true, {1.4142135623730951, 1.4142135623730951}},
        {GLine(), five, 1, false, {0, 0}},
        {GLine(0, 0, 0), GCircle(), 1, false, {0, 0}},
    };
    int row = 0;
    for (const LineCircleCase& c : cases) {
        SCOPED_TRACE(row++);
        GPoint crossing(0, 0);
        EXPECT_EQ(crossing.AssignIntersection(c.line, c.circle, c.side), c.defined);
        EXPECT_EQ(crossing.kind, c.defined ? 1 : 0);
        if (c.defined) {
            EXPECT_NEAR(crossing.x, c.crossing.x, 1e-9);
            EXPECT_NEAR(crossing.y, c.crossing.y, 1e-9);
        }
    }
}

TEST(GPointCrossingTest, TwoCircles) {
    // Left of the direction from the first centre to the second with side +1.
    const GPoint left(GCircle(0, 0, 5), GCircle(8, 0, 5), 1);
    // Centres 8 apart with radius 5 cross 4 along and 3 across, since 4^2 + 3^2 = 25.
    EXPECT_DOUBLE_EQ(left.x, 4);
    EXPECT_DOUBLE_EQ(left.y, 3);
    const GPoint right(GCircle(0, 0, 5), GCircle(8, 0, 5), -1);
    EXPECT_DOUBLE_EQ(right.y, -3);
    // Going up, left is -x; going down, left is +x.
    const GPoint upward(GCircle(0, 0, 5), GCircle(0, 8, 5), 1);
    EXPECT_DOUBLE_EQ(upward.x, -3);
    EXPECT_DOUBLE_EQ(upward.y, 4);
    const GPoint downward(GCircle(0, 8, 5), GCircle(0, 0, 5), 1);
    EXPECT_DOUBLE_EQ(downward.x, 3);
    EXPECT_DOUBLE_EQ(downward.y, 4);

    EXPECT_FALSE(GPoint(GCircle(0, 0, 5), GCircle(0, 0, 3), 1).valid);   // concentric
    EXPECT_FALSE(GPoint(GCircle(0, 0, 1), GCircle(10, 0, 1), 1).valid);  // too far apart
    EXPECT_FALSE(GPoint(GCircle(), GCircle(1, 0, 1), 1).valid);
}

}  // namespace
}  // namespace tolvex
