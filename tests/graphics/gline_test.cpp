/*
 * Tests GLine, an infinite line held as a kind (1 oblique, 2 vertical, 3 horizontal, 0 undefined),
 * a direction angle and an anchor. It also checks crossings, containment, segments, and the
 * message an undefined line writes to std::cerr unless a MutedDiagnostics lives.
 */
#include "graphics/gline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "graphics/diagnostics.h"
#include "graphics/gpoint.h"

namespace tolvex {
namespace {

// For an oblique line x and y are its axis intercepts. A vertical line has its x and y 0, and a
// horizontal line has its y and x 0. For example, (0, -1) to (1, 0) gives x 1 and y -1.
struct TwoPointLineCase {
    kPoint from;
    kPoint to;
    int kind;
    double angle;
    double x;
    double y;
};

TEST(GLineTest, FromTwoPoints) {
    const TwoPointLineCase cases[] = {
        {{0, 0}, {10, 0}, 3, 0, 0, 0},     {{10, 0}, {0, 0}, 3, 180, 0, 0},
        {{0, 0}, {0, 5}, 2, 90, 0, 0},     {{0, 5}, {0, 0}, 2, -90, 0, 0},
        {{3, 0}, {3, 1}, 2, 90, 3, 0},     {{0, 4}, {2, 4}, 3, 0, 0, 4},
        {{0, 0}, {-1, -1}, 1, -135, 0, 0}, {{0, 0}, {-1, 1}, 1, 135, 0, 0},
        {{0, -1}, {1, 0}, 1, 45, 1, -1},   {{1, 1}, {1, 1}, 0, 0, 0, 0},
    };
    for (const TwoPointLineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x
                                        << "," << c.to.y << ")");
        const GLine line{GPoint(c.from), GPoint(c.to)};
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.valid, c.kind != 0);
        // Two points give a line, never a segment.
        EXPECT_FALSE(line.bounded);
        EXPECT_DOUBLE_EQ(line.angle, c.angle);
        EXPECT_DOUBLE_EQ(line.x, c.x);
        EXPECT_DOUBLE_EQ(line.y, c.y);
    }
}

struct AngleLineCase {
    double angleIn;
    int kind;
    double angle;
    double angleMode1;
};

// Angles wrap into -180 to 180 with both ends kept as given: 540 becomes 180, and -180 stays.
// Angle(1) reports 0 to 360 instead, so -30 gives 330, while Angle(0) returns the stored value.
TEST(GLineTest, FromPointAndAngle) {
    const AngleLineCase cases[] = {
        {270, 2, -90, 270}, {-180, 3, -180, 180}, {-90, 2, -90, 270}, {180, 3, 180, 180},
        {540, 3, 180, 180}, {720, 3, 0, 0},       {30, 1, 30, 30},    {-30, 1, -30, 330},
    };
    for (const AngleLineCase& c : cases) {
        SCOPED_TRACE(c.angleIn);
        const GLine line(0, 0, c.angleIn);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_DOUBLE_EQ(line.angle, c.angle);
        EXPECT_DOUBLE_EQ(line.Angle(1), c.angleMode1);
        EXPECT_DOUBLE_EQ(line.Angle(0), c.angle);
    }
}

// 1e300 still wraps into range, and an infinite angle still gives a defined kind.
TEST(GLineTest, HugeAnglesAreWrappedWithoutLoopingForEver) {
    EXPECT_LE(std::abs(GLine(0, 0, 1e300).angle), 180);
    EXPECT_NE(GLine(0, 0, std::numeric_limits<double>::infinity()).kind, 0);
}

// Through (2, 0) at 45 degrees the line meets x = 0 at y -2, its y field and YIntercept alike.
TEST(GLineTest, ObliqueInterceptsAndUndefinedAnchor) {
    const GLine line(2, 0, 45);
    EXPECT_EQ(line.kind, 1);
    EXPECT_DOUBLE_EQ(line.x, 2);
    EXPECT_DOUBLE_EQ(line.y, -2);
    EXPECT_DOUBLE_EQ(line.YIntercept(), -2);

    const GLine undefinedAnchor(GLine(), 30);
    EXPECT_EQ(undefinedAnchor.kind, 0);
    EXPECT_FALSE(undefinedAnchor.valid);
}

TEST(GLineTest, AssignReturnsValidity) {
    GLine line;
    EXPECT_TRUE(line.Assign(GPoint(0, 0), GPoint(1, 2)));
    // A failed Assign clears the line to kind 0 and x 0 rather than keeping the earlier line.
    EXPECT_FALSE(line.Assign(GPoint(1, 2), GPoint(1, 2)));
    EXPECT_EQ(line.kind, 0);
    EXPECT_EQ(line.x, 0);
}

// std::cerr's buffer is swapped for a string buffer and put back before the checks. Angle and
// Slope on an undefined line each return 0 and write the same one-line message.
TEST(GLineTest, UndefinedLineReportsOnStandardError) {
    std::ostringstream captured;
    std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
    const GLine line;
    const double angle = line.Angle(1);
    const double slope = line.Slope();
    std::cerr.rdbuf(previous);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(captured.str(), "直線が定義されていません！\n直線が定義されていません！\n");
}

// Muting nests: nothing is written while any MutedDiagnostics lives, so only the last Slope, after
// both are gone, writes.
TEST(GLineTest, MutedDiagnosticsKeepStandardErrorClean) {
    std::ostringstream captured;
    std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
    {
        const MutedDiagnostics outer;
        {
            const MutedDiagnostics inner;
            GLine().Angle(1);
        }
        GLine().Slope();  // still muted: the outer one lives
    }
    GLine().Slope();
    std::cerr.rdbuf(previous);
    EXPECT_EQ(captured.str(), "直線が定義されていません！\n");
}

TEST(GLineTest, DefinedLineWritesNothing) {
    std::ostringstream captured;
    std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
    const GLine line(0, 0, 30);
    line.Angle(0);
    line.Slope();
    std::cerr.rdbuf(previous);
    EXPECT_EQ(captured.str(), "");
}

// y = x and y = 2 - x cross at (1, 1); 30 and 210 degrees are parallel and give no crossing. A
// vertical line works in either place: x 3 on y = x + 1 gives (3, 4).
TEST(GLineTest, CrossingOfTwoLines) {
    const GPoint crossing(GLine(GPoint(0, 0), GPoint(1, 1)), GLine(GPoint(0, 2), GPoint(2, 0)));
    EXPECT_EQ(crossing.kind, 1);
    EXPECT_DOUBLE_EQ(crossing.x, 1);
    EXPECT_DOUBLE_EQ(crossing.y, 1);

    const GPoint parallel(GLine(0, 0, 30), GLine(5, 0, 210));
    EXPECT_EQ(parallel.kind, 0);
    EXPECT_FALSE(parallel.valid);

    const GPoint withVertical(GLine(3, 0, 90), GLine(0, 1, 45));
    EXPECT_DOUBLE_EQ(withVertical.x, 3);
    EXPECT_DOUBLE_EQ(withVertical.y, 4);
    const GPoint verticalSecond(GLine(0, 1, 45), GLine(3, 0, -90));
    EXPECT_DOUBLE_EQ(verticalSecond.x, 3);
    EXPECT_DOUBLE_EQ(verticalSecond.y, 4);

    EXPECT_EQ(GPoint(GLine(), GLine(0, 0, 30)).kind, 0);
}

TEST(GLineTest, ContainsAndSetSegment) {
    GLine nearlyVertical(0, 0, 90 + 5e-8);
    EXPECT_EQ(nearlyVertical.kind, 1);
    EXPECT_TRUE(nearlyVertical.Contains(kPoint(123, -4), 7));
    EXPECT_TRUE(nearlyVertical.SetSegment(kPoint(50, 1), kPoint(-7, 2)));
    EXPECT_TRUE(nearlyVertical.bounded);

    // A failed SetSegment, here an end 1e-6 off the line, leaves the line unbounded with start and
    // end at their defaults.
    GLine oblique(GPoint(0, 0), GPoint(10, 5));
    EXPECT_TRUE(oblique.Contains(kPoint(4, 2), 7));
    EXPECT_FALSE(oblique.SetSegment(kPoint(0, 0), kPoint(10, 5 + 1e-6)));
    EXPECT_FALSE(oblique.bounded);
    EXPECT_EQ(oblique.start, kPoint());
    EXPECT_EQ(oblique.end, kPoint());

    EXPECT_TRUE(oblique.SetSegment(kPoint(0, 0), kPoint(10, 5)));
    EXPECT_TRUE(oblique.bounded);
    EXPECT_EQ(oblique.start, kPoint(0, 0));
    EXPECT_EQ(oblique.end, kPoint(10, 5));

    // The test expects containment to be judged across the line however far along: x -1e6 fits,
    // while 0.001 across does not at precision 7.
    const GLine horizontal(0, 2, 0);
    EXPECT_TRUE(horizontal.Contains(kPoint(-1e6, 2), 7));
    EXPECT_FALSE(horizontal.Contains(kPoint(0, 2.001), 7));
}

TEST(GraphicTest, IsSamePosition) {
    EXPECT_TRUE(IsSamePosition(GPoint(1, 2), GPoint(kPoint(1, 2))));
    EXPECT_FALSE(IsSamePosition(GPoint(1, 2), GPoint(1, 2.5)));
    // An undefined element sits at (0, 0) but matches nothing.
    EXPECT_FALSE(IsSamePosition(GLine(), GPoint(0, 0)));
    // Two undefined lines do not match each other either.
    EXPECT_FALSE(IsSamePosition(GLine(), GLine()));
    const GPoint p(3, 4);
    // Through the Graphic base, a point reports its position and kind 1.
    const Graphic& asGraphic = p;
    EXPECT_EQ(asGraphic.GetPoint(), kPoint(3, 4));
    EXPECT_EQ(asGraphic.GetKind(), 1);
}

}  // namespace
}  // namespace tolvex
