/*
 * Checks kCanvas against a RecordingSurface that logs the calls made to it, comparing the drawing
 * calls or the last pen setting of a kind with screen points worked out by hand. A program point
 * maps to origin x plus scale times x, and origin y minus scale times y, truncated, so program y
 * grows upward while screen y grows downward. Tests cover binding and scale, clearing, bounded and
 * unbounded lines, arcs and whole circles, lists with their own pen, moving the origin, and
 * clipping at huge zoom.
 */
#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "graphics/gpoint.h"
#include "tests/support/recording_surface.h"

namespace tolvex {
namespace {

using Calls = std::vector<SurfaceCall>;

// Expected calls are built the way the surface logs them, so whole call lists compare with ==.
SurfaceCall Move(double x, double y) {
    return {"MoveTo", {x, y}};
}
SurfaceCall Line(double x, double y) {
    return {"LineTo", {x, y}};
}

// A canvas bound to a recording surface with origin (100, 100) and scale 1.
class CanvasTest : public testing::Test {
  protected:
    CanvasTest() : surface(200, 200) { canvas.Bind(surface); }

    // Centre and radius are whole pixels and must match exactly; start and sweep come from
    // trigonometry, so they are compared in degrees within 1e-4.
    void ExpectArc(const SurfaceCall& call, double x, double y, double r, double start,
                   double sweep) {
        ASSERT_EQ(call.op, "AngleArc");
        EXPECT_EQ(call.args[0], x);
        EXPECT_EQ(call.args[1], y);
        EXPECT_EQ(call.args[2], r);
        EXPECT_NEAR(call.args[3], start, 1e-4);
        EXPECT_NEAR(call.args[4], sweep, 1e-4);
    }

    RecordingSurface surface;
    kCanvas canvas;
};

// Binding with a size puts the origin at the truncated centre (801 / 2 = 400.5 gives 400) and
// resets the pen color to 0. At scale 2, program (10, 5) lands at (400 + 20, 300 - 10) = (420,
// 290), and ToProgram reverses that.
TEST(CanvasMappingTest, BindScaleAndMapping) {
    RecordingSurface surface(801, 600);
    kCanvas canvas;
    EXPECT_EQ(canvas.Scale(), 1);
    EXPECT_EQ(canvas.Origin(), kPoint());
    canvas.color = 255;
    EXPECT_EQ(canvas.Bind(surface, 801, 600, 2), &surface);
    EXPECT_EQ(canvas.Origin(), kPoint(400, 300));
    EXPECT_EQ(canvas.Scale(), 2);
    EXPECT_EQ(canvas.color, 0u);
    EXPECT_EQ(canvas.ToScreen(kPoint(10, 5)), kPoint(420, 290));
    EXPECT_EQ(canvas.ToProgram(kPoint(420, 290)), kPoint(10, 5));
    // -0.3 times 2 is -0.6, so x 399.4 truncates to 399.
    canvas.MoveTo(kPoint(-0.3, 0));
    EXPECT_EQ(surface.Drawing(), Calls({Move(399, 300)}));

    // A negative scale keeps its magnitude and zero becomes 1; binding again without a scale also
    // brings it back to 1.
    canvas.SetScale(-3);
    EXPECT_EQ(canvas.Scale(), 3);
    canvas.SetScale(0);
    EXPECT_EQ(canvas.Scale(), 1);
    canvas.Bind(surface);
    EXPECT_EQ(canvas.Scale(), 1);
}

// Only the brush and a fill of the whole 200 by 200 surface are logged; no pen call is made.
TEST_F(CanvasTest, ClearFillsTheSurfaceAndKeepsThePen) {
    canvas.Clear(0xFFFFFF);
    EXPECT_EQ(surface.calls, Calls({{"BrushColor", {0xFFFFFF}}, {"FillRect", {0, 0, 200, 200}}}));
}

// Set takes the back color first, then pen color, style and width, as the pen calls checked below
// show.
TEST_F(CanvasTest, BoundedLineIsItsSegmentWithTheCurrentPen) {
    canvas.Set(0xFFFFFF, 0x8000, 1, 2);
    GLine line(GPoint(0, 0), GPoint(10, 0));
    ASSERT_TRUE(line.SetSegment(kPoint(0, 0), kPoint(10, 0)));
    EXPECT_TRUE(canvas.DrawLine(line));
    EXPECT_EQ(surface.Drawing(), Calls({Move(100, 100), Line(110, 100)}));
    EXPECT_EQ(surface.Last("PenColor"), 0x8000);
    EXPECT_EQ(surface.Last("PenStyle"), 1);
    EXPECT_EQ(surface.Last("PenWidth"), 2);
    EXPECT_FALSE(canvas.DrawLine(GLine()));
    EXPECT_EQ(surface.Drawing().size(), 2u);
}

// The horizontal chord is centred on program x 0, not on the 5 given: 1000 units each side gives
// screen x -900 to 1100, on row 100 - 7 = 93.
TEST_F(CanvasTest, UnboundedLinesAreLongChords) {
    EXPECT_TRUE(canvas.DrawLine(GLine(5, 7, 0)));
    EXPECT_EQ(surface.Drawing(), Calls({Move(-900, 93), Line(1100, 93)}));

    // 90.5 degrees counts as vertical: the chord runs 1000 units each side of (x, 0).
    surface.calls.clear();
    EXPECT_TRUE(canvas.DrawLine(GLine(5, 0, 90.5)));
    const Calls drawn = surface.Drawing();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(
        std::hypot(drawn[1].args[0] - drawn[0].args[0], drawn[1].args[1] - drawn[0].args[1]), 2000,
        2);
    EXPECT_GT(drawn[0].args[1], drawn[1].args[1]);  // drawn upwards, in the line's direction
}

TEST_F(CanvasTest, LineFarFromItsAnchorDrawsNothing) {
    // Intercepts (2000, -2000): that point lies about 1414 units off the line.
    EXPECT_FALSE(canvas.DrawLine(GLine(2000, 0, 45)));
    EXPECT_TRUE(surface.Drawing().empty());
}

// One arc: its signed radius, its two ends, the point the pen moves to first, and the start and
// sweep expected in degrees.
struct ArcDrawCase {
    double radius;
    kPoint start;
    kPoint end;
    kPoint from;
    double startAngle;
    double sweep;
};

// A negative radius arc is drawn reversed, from its end counter-clockwise: from (10, 0) to (0, 10)
// at radius -10 it moves to (0, 10) and sweeps 270 from 90. Arcs across angle 0 start at 350 and
// sweep 20.
TEST_F(CanvasTest, ArcsBecomeCounterClockwiseSweeps) {
    const double s = std::sin(DegToRad(10)) * 10;
    const double c = std::cos(DegToRad(10)) * 10;
    const ArcDrawCase cases[] = {
        {10, {10, 0}, {0, 10}, {10, 0}, 0, 90},   {-10, {10, 0}, {0, 10}, {0, 10}, 90, 270},
        {10, {c, -s}, {c, s}, {c, -s}, 350, 20},  {-10, {c, s}, {c, -s}, {c, -s}, 350, 20},
        {10, {0, 10}, {10, 0}, {0, 10}, 90, 270},
    };
    for (const ArcDrawCase& row : cases) {
        SCOPED_TRACE(testing::Message() << row.radius << " " << row.startAngle);
        surface.calls.clear();
        GCircle circle(0, 0, row.radius);
        ASSERT_TRUE(circle.SetArc(row.start, row.end, 4));
        EXPECT_TRUE(canvas.DrawCircle(circle));
        const Calls drawn = surface.Drawing();
        ASSERT_EQ(drawn.size(), 2u);
        // The move target truncates like any mapped point: (c, -s), about (9.848, -1.736), gives
        // (trunc 109.848, trunc 101.736) = (109, 101).
        EXPECT_EQ(drawn[0], Move(std::trunc(100 + row.from.x), std::trunc(100 - row.from.y)));
        ExpectArc(drawn[1], 100, 100, 10, row.startAngle, row.sweep);
    }
}

// Whatever the radius sign, a whole circle starts at its rightmost point, (110 + 5, 100), and the
// arc gets the radius magnitude.
TEST_F(CanvasTest, WholeCirclesStartAtTheirRightmostPoint) {
    const double radii[] = {5, -5};
    for (double radius : radii) {
        surface.calls.clear();
        EXPECT_TRUE(canvas.DrawCircle(GCircle(10, 0, radius)));
        const Calls drawn = surface.Drawing();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0], Move(115, 100));
        ExpectArc(drawn[1], 110, 100, 5, 0, 360);

        // A full circle set from two equal points is drawn the same way, whatever it had before.
        surface.calls.clear();
        GCircle full(10, 0, radius);
        full.SetArc(kPoint(15, 0), kPoint(10, 5), 4);
        // Equal ends make a full circle (kind 6) over the arc set just before, and its old ends
        // play no part in the drawing.
        full.SetArc(kPoint(3, 3), kPoint(3, 3), 4);
        ASSERT_EQ(full.kind, 6);
        EXPECT_TRUE(canvas.DrawCircle(full));
        const Calls fullDrawn = surface.Drawing();
        ASSERT_EQ(fullDrawn.size(), 2u);
        EXPECT_EQ(fullDrawn[0], Move(115, 100));
        ExpectArc(fullDrawn[1], 110, 100, 5, 0, 360);
    }
    EXPECT_FALSE(canvas.DrawCircle(GCircle(0, 0, 0)));
}

// A list starts hidden: DrawList logs no call at all, not even pen settings, until visible is set.
TEST_F(CanvasTest, ListsAreDrawnWithTheirPenWhenVisible) {
    GList list;
    GLine line(GPoint(0, 0), GPoint(10, 0));
    line.SetSegment(kPoint(0, 0), kPoint(10, 0));
    list.AddLine(line);
    list.AddCircle(GCircle(0, 0, 5));
    list.AddCircle(GCircle());
    list.Set(0xFFFFFF, 0xFF0000, 2, 1);

    canvas.DrawList(list);
    EXPECT_TRUE(surface.calls.empty());

    canvas.color = 0x123456;
    list.visible = true;
    // Four calls: the line's move and LineTo, then the valid circle's move and arc; GCircle() adds
    // none. The list's pen draws them, and the canvas fields come back afterwards.
    canvas.DrawList(list);
    const Calls drawn = surface.Drawing();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[1], Line(110, 100));
    ExpectArc(drawn[3], 100, 100, 5, 0, 360);
    EXPECT_EQ(surface.Last("PenColor"), 0xFF0000);
    EXPECT_EQ(surface.Last("PenStyle"), 2);
    EXPECT_EQ(canvas.color, 0x123456u);
    EXPECT_EQ(canvas.style, 0);

    // The counts returned take in the undefined circle too: 2 circles, though only one was drawn.
    EXPECT_EQ(canvas.DrawLines(list), 1);
    EXPECT_EQ(canvas.DrawCircles(list), 2);
    EXPECT_EQ(canvas.color, 0x123456u);
}

// The origin moves by the scaled point: (400 + 10 * 2, 300 - 20 * 2) = (420, 260). Each axis runs
// 2000 pixels each side of it, the vertical one drawn upwards, with pen color 0, style 3 and width
// 1; the canvas fields then return to what Set gave.
TEST(CanvasAxesTest, MoveOriginDrawsTheAxesAndMovesTheOrigin) {
    RecordingSurface surface(801, 600);
    kCanvas canvas;
    canvas.Bind(surface, 801, 600, 2);
    canvas.Set(0xFFFFFF, 0xFF, 1, 2);
    canvas.MoveOrigin(kPoint(10, 20));
    EXPECT_EQ(surface.Drawing(),
              Calls({Move(-1600, 260), Line(2400, 260), Move(420, 2300), Line(420, -1700)}));
    EXPECT_EQ(surface.Last("PenColor"), 0);
    EXPECT_EQ(surface.Last("PenStyle"), 3);
    EXPECT_EQ(surface.Last("PenWidth"), 1);
    EXPECT_EQ(canvas.Origin(), kPoint(420, 260));
    EXPECT_EQ(canvas.color, 0xFFu);
    EXPECT_EQ(canvas.style, 1);
    EXPECT_EQ(canvas.width, 2);
}

// NaN fails both comparisons, so it counts as out of range like any value past int.
bool InIntRange(const SurfaceCall& call) {
    for (double v : call.args) {
        if (!(v >= INT_MIN && v <= INT_MAX)) {
            return false;
        }
    }
    return true;
}

// At scale 1e12 the segment is cut to 65536 pixels past each edge of the 800 by 600 image.
TEST(CanvasZoomTest, HugeZoomClipsSegmentsToWhatCanBeSeen) {
    RecordingSurface surface(800, 600);
    kCanvas canvas;
    canvas.Bind(surface);
    canvas.SetScale(1e12);
    canvas.DrawSegment(kPoint(-1, 0), kPoint(1, 0));
    EXPECT_EQ(surface.Drawing(), Calls({Move(-65536, 300), Line(800 + 65536, 300)}));

    // The clipped part keeps the segment's slope: it still runs through the origin at 45 degrees.
    surface.calls.clear();
    canvas.DrawSegment(kPoint(-1, -1), kPoint(1, 1));
    const Calls diagonal = surface.Drawing();
    ASSERT_EQ(diagonal.size(), 2u);
    EXPECT_EQ(diagonal[0].args[0] - 400, -(diagonal[0].args[1] - 300));
    EXPECT_EQ(diagonal[1].args[0] - 400, -(diagonal[1].args[1] - 300));

    // Entirely outside: nothing at all.
    surface.calls.clear();
    canvas.DrawSegment(kPoint(1, 1), kPoint(2, 1));
    EXPECT_TRUE(surface.Drawing().empty());

    // A NaN end, or a segment that overflows at scale 1e308, draws nothing.
    surface.calls.clear();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    canvas.DrawSegment(kPoint(nan, 0), kPoint(1e308, 1e308));
    canvas.SetScale(1e308);
    canvas.DrawSegment(kPoint(-1e308, 0), kPoint(1e308, 0));
    EXPECT_TRUE(surface.Drawing().empty());
}

// At scale 1e9 a circle is drawn as line pieces, every coordinate within int range and fewer than
// 1000 calls, with no AngleArc.
TEST(CanvasZoomTest, HugeArcsAreDrawnWhereTheyCanBeSeen) {
    RecordingSurface surface(800, 600);
    kCanvas canvas;
    canvas.Bind(surface);
    canvas.SetScale(1e9);
    // A circle of radius 1 around (0, -1) passes through the origin, the image centre.
    EXPECT_TRUE(canvas.DrawCircle(GCircle(0, -1, 1)));
    const Calls drawn = surface.Drawing();
    ASSERT_FALSE(drawn.empty());
    // Some drawn piece passes x = 400 within a pixel of the image centre.
    bool crossesTheCentre = false;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const SurfaceCall& call = drawn[i];
        EXPECT_NE(call.op, "AngleArc");
        EXPECT_TRUE(InIntRange(call));
        if (i == 0 || call.op != "LineTo") {
            continue;
        }
        const double x0 = drawn[i - 1].args[0];
        const double y0 = drawn[i - 1].args[1];
        const double x1 = call.args[0];
        const double y1 = call.args[1];
        // Vertical pieces, and pieces that miss column 400, are skipped; otherwise y is
        // interpolated at x = 400.
        if (std::min(x0, x1) <= 400 && std::max(x0, x1) >= 400 && x1 != x0) {
            EXPECT_NEAR(y0 + (y1 - y0) * (400 - x0) / (x1 - x0), 300, 1);
            crossesTheCentre = true;
        }
    }
    EXPECT_TRUE(crossesTheCentre);
    EXPECT_LT(drawn.size(), 1000u);

    // A circle that stays outside the image draws nothing.
    surface.calls.clear();
    // Its top is at program y -2, which is 2e9 pixels below the image centre.
    canvas.DrawCircle(GCircle(0, -3, 1));
    EXPECT_TRUE(surface.Drawing().empty());
}

}  // namespace
}  // namespace tolvex
