/*
 * Checks the toolpath builder, which turns an interpreted NC program into one drawable element and
 * one pen kind per block, sorts the elements into one list per pen up to a block bound, and draws
 * them. Programs pass through Interpreted, are built whole by BuildGraphics or block by block by
 * ExtendGraphics, are sorted by SortByPen or MoveSortBound, and are drawn onto a RecordingSurface
 * whose recorded calls are compared. Each incremental path (ExtendGraphics, MoveSortBound,
 * DrawBlocksByPen) must give exactly what a whole build, a fresh sort or a drawing of the sorted
 * lists gives.
 */
#include "toolpath/path_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_surface.h"

namespace tolvex {
namespace {

// Starts from LoadedGeometry, which already holds block 0, and interprets each line as the next
// block, so n lines give n + 1 blocks.
kNcGeometry Interpreted(const std::vector<std::string>& lines) {
    kNcGeometry geometry = LoadedGeometry();
    for (const std::string& line : lines) {
        geometry.InterpretBlock(line);
    }
    return geometry;
}

// Copies the list into a std::vector so that EXPECT_EQ can compare it and print it on failure.
std::vector<int> Kinds(const kIntList& list) {
    std::vector<int> kinds;
    for (int i = 0; i < list.count(); ++i) {
        kinds.push_back(list.at(i));
    }
    return kinds;
}

// Only the exact token, alone or followed by one "\n" or "\r\n", counts: a leading or trailing
// space, a suffix, a cut-off token, the empty string and a numeric feed all give false.
TEST(FastFeedTextTest, OnlyLineEndsMayFollow) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"$FAST_FEED", true},   {"$FAST_FEED\n", true},   {"$FAST_FEED\r\n", true},
        {"$FAST_FEED1", false}, {"$FAST_FEE", false},     {"", false},
        {" $FAST_FEED", false}, {"$FAST_FEED \n", false}, {"800.", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFastFeedText(c.text), c.expected) << c.text;
    }
}

TEST(BuildGraphicsTest, OneElementAndPenKindPerBlock) {
    const kNcGeometry geometry = Interpreted({
        "G00X10.Y0\n",              // 1 rapid
        "G01X10.Y10.F100\n",        // 2 feed
        "G41D07G00X20.\n",          // 3 rapid under compensation
        "G40G01X30.F$FAST_FEED\n",  // 4 fast feed
        "G04X1.\n",                 // 5 dwell: no movement, an undefined line
        "G42D02G01X35.F100\n",      // 6 feed under compensation to the right
        "G40G01X40.F200",           // 7 feed, the last line without its line end
    });
    GList graphics;
    kIntList kinds;
    // BuildGraphics returns whether any arc failed its radius check, and this program has no arcs.
    EXPECT_FALSE(BuildGraphics(geometry, graphics, kinds));
    // The dwell, block 5, keeps block 4's fast-feed kind, and compensated blocks 3 and 6 share one
    // kind whether they rapid or feed.
    ASSERT_EQ(graphics.Count(), geometry.BlockCount());
    // Block 0, the initial state, is a rapid.
    EXPECT_EQ(Kinds(kinds), std::vector<int>({0, 0, 1, 2, 3, 3, 2, 1}));

    // Block 0 has no element; block 1 starts at block 0's end, the origin.
    EXPECT_FALSE(graphics.Line(0).valid);
    const GLine& first = graphics.Line(1);
    // Moving lines are bounded segments from the previous block's end to this block's end.
    ASSERT_TRUE(first.bounded);
    EXPECT_EQ(first.start, kPoint(0, 0));
    EXPECT_EQ(first.end, kPoint(10, 0));
    EXPECT_EQ(graphics.Line(2).start, kPoint(10, 0));
    EXPECT_EQ(graphics.Line(2).end, kPoint(10, 10));
    // Block 3 ended at (20, 10), and block 4 moves on only in X.
    EXPECT_EQ(graphics.Line(4).end, kPoint(30, 10));
    EXPECT_FALSE(graphics.Line(5).valid);
    // The dwell did not move, so block 6 starts where block 4 ended.
    EXPECT_EQ(graphics.Line(6).start, kPoint(30, 10));
    EXPECT_EQ(graphics.Line(7).start, kPoint(35, 10));
}

// One arc program and the circle expected for its last block. Kind 0 means no circle geometry,
// which ends the check early. Clockwise arcs have kind 4 and a negative radius, counterclockwise
// arcs kind 5 and a positive one. Angles are in degrees.
struct ArcCase {
    const char* name;
    std::vector<std::string> lines;
    bool ok;
    bool radiusCheckFailed;
    int kind;  // of the built circle
    kPoint centre;
    double radius;
    bool bounded;
    double startAngle;
    double endAngle;
};

class BuildArcTest : public testing::TestWithParam<ArcCase> {};

TEST_P(BuildArcTest, ChecksTheArcAgainstTheInterpreter) {
    const ArcCase& c = GetParam();
    const kNcGeometry geometry = Interpreted(c.lines);
    GList graphics;
    kIntList kinds;
    // The return value is the program-wide failure flag, so it matches the case's radius check.
    EXPECT_EQ(BuildGraphics(geometry, graphics, kinds), c.radiusCheckFailed);
    const int last = geometry.BlockCount() - 1;
    ASSERT_EQ(graphics.Kind(last), "C");
    // The last block's circle is the newest one in the circle list.
    const GCircle& circle = graphics.Circle(graphics.CircleCount() - 1);
    EXPECT_EQ(circle.kind, c.kind);
    // A block whose arc is not ok is drawn with the error pen, and only then.
    EXPECT_EQ(kinds.at(last) == static_cast<int>(PenKind::Error), !c.ok);
    if (c.kind == 0) {
        return;
    }
    EXPECT_NEAR(circle.x, c.centre.x, 1e-9);
    EXPECT_NEAR(circle.y, c.centre.y, 1e-9);
    EXPECT_DOUBLE_EQ(circle.radius, c.radius);
    EXPECT_EQ(circle.bounded, c.bounded);
    EXPECT_NEAR(circle.startAngle, c.startAngle, 1e-9);
    EXPECT_NEAR(circle.endAngle, c.endAngle, 1e-9);
}

// In EndOffTheRadius the centre is 10 - 10.003 = -0.003 in X, so the end (0, 10) lies at atan2(10,
// 0.003) = 89.9828... degrees. It lies about 10.0000005 from that centre, 0.003 short of the
// radius.
INSTANTIATE_TEST_SUITE_P(
    Programs, BuildArcTest,
    testing::Values(
        // The circle through both points is centred on the interpreter's centre: used as it is.
        ArcCase{"QuarterClockwise",
                {"G01X0Y10.\n", "G02X10.Y0I0J-10.\n"},
                true,
                false,
                4,
                {0, 0},
                -10,
                true,
                90,
                360},
        // Three quarters: the circle through both points is centred at (10, 10), so the arc
        // goes on the interpreter's circle.
        ArcCase{"ThreeQuartersClockwise",
                {"G01X10.Y0\n", "G02X0Y10.I-10.J0\n"},
                true,
                false,
                4,
                {0, 0},
                -10,
                true,
                0,
                90},
        ArcCase{"FullCircle",
                {"G01X10.Y0\n", "G03X10.Y0I-10.J0\n"},
                true,
                false,
                5,
                {0, 0},
                10,
                false,
                0,
                0},
        // The end point lies 0.003 off the radius: failed, drawn on the interpreter's circle.
        ArcCase{"EndOffTheRadius",
                {"G01X10.Y0\n", "G03X0Y10.I-10.003J0\n"},
                false,
                true,
                5,
                {-0.003, 0},
                10.003,
                true,
                0,
                89.982811266661727},
        // From block 0's end, the origin, straight into an arc: the half circle below its
        // centre, not a failed full circle.
        ArcCase{
            "FirstBlockArc", {"G03X20.Y0I10.J0\n"}, true, false, 5, {10, 0}, 10, true, 180, 360},
        ArcCase{"OutsideTheXYPlane",
                {"G18G02X10.Z-10.I5.K-5.\n"},
                true,
                false,
                0,
                {0, 0},
                0,
                false,
                0,
                0}),
    CaseName());

// The direct call exposes the result: start (10, 0) lies exactly 10.003 from the centre (-0.003,
// 0), so startOff is 0; endOff is 10.003 - 10.0000005, within 1e-6 of 0.003. The clockwise G02
// gives the radius its negative sign.
TEST(BuildArcTest, ReportsTheRadiusAndHowFarTheEndsAreOff) {
    const kNcGeometry geometry = Interpreted({"G01X10.Y0\n", "G02X0Y10.I-10.003J0\n"});
    GCircle circle;
    const ArcResult result = BuildArc(geometry, 2, kPoint(10, 0), kPoint(0, 10), 2, circle);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.radiusCheckFailed);
    EXPECT_DOUBLE_EQ(result.radius, -10.003);
    EXPECT_NEAR(result.startOff, 0, 1e-12);
    EXPECT_NEAR(result.endOff, 0.003, 1e-6);
}

// Lists also hold undefined elements, such as block 0's and a dwell's, so only valid ones are
// counted as drawn.
int DefinedCount(GList& list) {
    int defined = 0;
    for (int i = 0; i < list.LineCount(); ++i) {
        defined += list.Line(i).valid ? 1 : 0;
    }
    for (int i = 0; i < list.CircleCount(); ++i) {
        defined += list.Circle(i).valid ? 1 : 0;
    }
    return defined;
}

// Blocks 1 to 4 are a rapid line, a feed line, a feed arc and a compensated line; with block 0 the
// build holds five elements.
class SortByPenTest : public testing::Test {
  protected:
    SortByPenTest() {
        geometry.InterpretBlock("G00X10.\n");         // rapid line
        geometry.InterpretBlock("G01X20.F100\n");     // feed line
        geometry.InterpretBlock("G03X0Y0I-10.J0\n");  // feed arc
        geometry.InterpretBlock("G41D1G01X5.\n");     // compensated line
        BuildGraphics(geometry, graphics, kinds);
    }

    kNcGeometry geometry = LoadedGeometry();
    GList graphics;
    kIntList kinds;
    PenLists lists;
    // Each reference names one slot of the pen-list array, picked by IndexOf.
    GList& listComp = lists[IndexOf(PenKind::Comp)];
    GList& listFeed = lists[IndexOf(PenKind::Feed)];
    GList& listRapid = lists[IndexOf(PenKind::Rapid)];
    GList& listError = lists[IndexOf(PenKind::Error)];
};

TEST_F(SortByPenTest, TakesTheBlocksBeforeTheBound) {
    // Bound 3 takes blocks 0, 1 and 2 only, the blocks below the bound.
    SortByPen(3, graphics, kinds, lists);
    EXPECT_EQ(DefinedCount(listRapid), 1);
    EXPECT_EQ(listRapid.Line(listRapid.LineCount() - 1).end, kPoint(10, 0));
    EXPECT_EQ(DefinedCount(listFeed), 1);
    EXPECT_EQ(listFeed.Line(listFeed.LineCount() - 1).end, kPoint(20, 0));
    EXPECT_EQ(DefinedCount(listComp), 0);
    // Block 0's undefined line is sorted too, and draws nothing.
    EXPECT_EQ(listComp.Count() + listFeed.Count() + listRapid.Count(), 3);

    // A second sort refills the lists rather than appending, so bound 1 leaves just block 0's
    // undefined line.
    SortByPen(1, graphics, kinds, lists);
    EXPECT_EQ(listComp.Count() + listFeed.Count() + listRapid.Count(), 1);
    EXPECT_EQ(DefinedCount(listComp) + DefinedCount(listFeed) + DefinedCount(listRapid), 0);
}

TEST_F(SortByPenTest, StopsQuietlyPastTheLastElement) {
    // A bound past the last block sorts all five elements without failing, and the arc goes to the
    // feed list as a circle.
    SortByPen(1000, graphics, kinds, lists);
    EXPECT_EQ(listFeed.CircleCount(), 1);
    EXPECT_EQ(DefinedCount(listComp), 1);
    EXPECT_EQ(listComp.Line(listComp.LineCount() - 1).end, kPoint(5, 0));
    EXPECT_EQ(listComp.Count() + listFeed.Count() + listRapid.Count(), 5);
}

TEST_F(SortByPenTest, DrawsTheListsInTheirFixedOrder) {
    // After sorting and drawing, each list carries its pen from StandardPathPens, as the color and
    // style checks show.
    SortByPen(1000, graphics, kinds, lists);
    RecordingSurface surface(200, 200);
    kCanvas canvas;
    canvas.Bind(surface);
    DrawPenLists(canvas, lists, StandardPathPens());
    EXPECT_TRUE(listError.visible);
    EXPECT_EQ(listRapid.color, 0xFF0000u);
    EXPECT_EQ(listRapid.style, 2);
    std::vector<double> colours;
    // Repeated PenColor calls with the same colour are merged, so each pen's run counts once
    // however many elements it draws.
    for (const SurfaceCall& call : surface.calls) {
        if (call.op == "PenColor" && (colours.empty() || colours.back() != call.args[0])) {
            colours.push_back(call.args[0]);
        }
    }
    // Compensation green, feed black (lines, then the arc), rapid blue.
    EXPECT_EQ(colours, std::vector<double>({0x008000, 0, 0xFF0000}));
}

// What a set of pen lists puts on a surface, pens included, and how many elements each holds
// (undefined ones draw nothing).
struct DrawnLists {
    // Every recorded call, pen changes included, so equality covers the order as well as the
    // geometry.
    std::vector<SurfaceCall> calls;
    // The line count, then the circle count, for each pen in kDrawingOrder.
    std::vector<int> counts;

    bool operator==(const DrawnLists&) const = default;
};

// Takes the lists by value so that drawing cannot change the caller's lists; scale 4 keeps small
// moves apart in pixels.
DrawnLists Drawn(PenLists lists) {
    RecordingSurface surface(200, 200);
    kCanvas canvas;
    canvas.Bind(surface);
    canvas.SetScale(4);
    DrawPenLists(canvas, lists, StandardPathPens());
    DrawnLists drawn{surface.calls, {}};
    for (const PenKind kind : kDrawingOrder) {
        drawn.counts.push_back(lists[IndexOf(kind)].LineCount());
        drawn.counts.push_back(lists[IndexOf(kind)].CircleCount());
    }
    return drawn;
}

// Every pen kind, a failed arc, an arc outside the XY plane and a move that stays in place.
const std::vector<std::string> kMixedProgram = {
    "G00X10.\n",          "G01X20.F100\n",       "G03X0Y0I-10.J0\n",
    "G41D1G01X5.\n",      "G40G00Y5.\n",         "G01X8.F$FAST_FEED\n",
    "G02X10.Y0.5I5.J0\n", "G18G02X0Z5.I-5.K0\n", "G17G01X8.F100\n",
    "G04X1.\n",           "G91G01X-3.Y-3.\n",    "G03X3.Y3.I3.J0\n",
};

// Each new line is interpreted, added by ExtendGraphics and compared with a build of the whole
// program so far: failure flag, pen kinds, element kinds and the drawn result.
TEST(ExtendGraphicsTest, AProgramBuiltAsItGrowsEqualsOneBuiltWhole) {
    kNcGeometry growing = LoadedGeometry();
    GList graphics;
    kIntList kinds;
    bool anyArcFailed = BuildGraphics(growing, graphics, kinds);
    for (const std::string& line : kMixedProgram) {
        growing.InterpretBlock(line);
        // ExtendGraphics stands left of || so that it still runs after an earlier failure has set
        // the flag.
        anyArcFailed = ExtendGraphics(growing, graphics, kinds) || anyArcFailed;

        GList whole;
        kIntList wholeKinds;
        EXPECT_EQ(anyArcFailed, BuildGraphics(growing, whole, wholeKinds)) << line;
        EXPECT_EQ(Kinds(kinds), Kinds(wholeKinds)) << line;
        ASSERT_EQ(graphics.Count(), whole.Count()) << line;
        for (int i = 0; i < whole.Count(); ++i) {
            EXPECT_EQ(graphics.Kind(i), whole.Kind(i)) << line;
        }
        PenLists pens;
        PenLists wholePens;
        SortByPen(1000, graphics, kinds, pens);
        SortByPen(1000, whole, wholeKinds, wholePens);
        EXPECT_EQ(Drawn(pens), Drawn(wholePens)) << line;
    }
    // The failed arc in kMixedProgram keeps the flag set through all the blocks after it.
    EXPECT_TRUE(anyArcFailed);
}

// MoveSortBound keeps its lists and a position from one bound to the next. At each bound they must
// match a fresh SortByPen, and the position must count every sorted line and circle.
TEST(MoveSortBoundTest, EachBoundGivesTheListsSortByPenFills) {
    const kNcGeometry geometry = Interpreted(kMixedProgram);
    GList graphics;
    kIntList kinds;
    BuildGraphics(geometry, graphics, kinds);
    PenLists movedLists;
    PenSortPosition position;
    // Up, down, to nothing, past the last element and back.
    for (const int bound : {3, 9, 1, 13, 0, 6, 1000, 2, 7, 7, -4, 12}) {
        // The returned position is fed into the next call, so each move starts from the previous
        // bound.
        position = MoveSortBound(position, bound, graphics, kinds, movedLists);
        PenLists freshLists;
        SortByPen(bound, graphics, kinds, freshLists);
        EXPECT_EQ(Drawn(movedLists), Drawn(freshLists)) << "bound " << bound;
        int lines = 0;
        int circles = 0;
        for (const GList& list : freshLists) {
            lines += list.LineCount();
            circles += list.CircleCount();
        }
        EXPECT_EQ(position.lines, lines) << "bound " << bound;
        EXPECT_EQ(position.circles, circles) << "bound " << bound;
    }
}

// DrawBlocksByPen draws straight from the built elements and pen kinds, without lists, and must
// match a drawing of SortByPen's lists at the same bound, negative and past-the-end bounds
// included.
TEST(DrawBlocksByPenTest, DrawsWhatTheSortedListsDrawAtEveryBound) {
    const kNcGeometry geometry = Interpreted(kMixedProgram);
    GList graphics;
    kIntList kinds;
    BuildGraphics(geometry, graphics, kinds);
    for (const int bound : {-4, 0, 1, 2, 3, 7, 12, 13, 1000}) {
        PenLists lists;
        SortByPen(bound, graphics, kinds, lists);
        RecordingSurface surface(200, 200);
        kCanvas canvas;
        canvas.Bind(surface);
        canvas.SetScale(4);
        DrawBlocksByPen(canvas, bound, graphics, kinds, StandardPathPens());
        // Pens, moves and all, call for call; and the canvas keeps its own pen.
        EXPECT_EQ(surface.calls, Drawn(lists).calls) << "bound " << bound;
        // Afterwards the canvas pen is back to a default GPen's colour and width.
        EXPECT_EQ(canvas.color, GPen().color) << "bound " << bound;
        EXPECT_EQ(canvas.width, GPen().width) << "bound " << bound;
    }
}

}  // namespace
}  // namespace tolvex
