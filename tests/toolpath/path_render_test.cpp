/*
 * Checks RenderPath, which clears the image, draws the axes through the view and draws the blocks
 * below a bound grouped by pen, returning whether any arc failed its radius check. The PathDrawing
 * passed in keeps its build between calls. KeptPathDrawingTest requires a kept drawing to render
 * exactly as a fresh one as bounds move, the program grows, the program is replaced or another
 * geometry is drawn.
 */
#include "toolpath/path_render.h"

#include <gtest/gtest.h>

#include <vector>

#include "nc/program_loader.h"
#include "tests/nc/interpreter_fixture.h"
#include "tests/support/recording_surface.h"

namespace tolvex {
namespace {

// A 100 x 100 image viewed at scale 2 with the view centre (-5, 0): program point (x, y) is
// drawn at pixel (40 + 2x, 50 - 2y).
class PathRenderTest : public ::testing::Test {
  protected:
    PathRenderTest() {
        // Blocks 1 to 3: a feed line to (10, 0), a rapid to (10, 10) and a counterclockwise arc to
        // (0, 20) about (0, 10).
        InterpretLines(geometry, {"G01X10.\n", "G00Y10.\n", "G03X0.Y20.I-10.J0.\n"});
    }

    std::vector<SurfaceCall> Render(int bound) {
        // Returns only the drawing calls, leaving out the pen and brush settings.
        RenderPath(canvas, surface, 100, 100, view, geometry, bound, drawing);
        return surface.Drawing();
    }

    kNcGeometry geometry = LoadedGeometry();
    RecordingSurface surface{100, 100};
    kCanvas canvas;
    PathDrawing drawing;
    PathView view{2, kPoint(-5, 0)};
};

// The axes are chords 1000 units each side of their anchor, mapped before the origin moves.
const std::vector<SurfaceCall> kClearedWithAxes = {
    {"FillRect", {0, 0, 100, 100}}, {"MoveTo", {-1950, 50}}, {"LineTo", {2050, 50}},
    {"MoveTo", {40, 2050}},         {"LineTo", {40, -1950}},
};

TEST_F(PathRenderTest, ClearsAndDrawsTheAxesThroughTheViewCentre) {
    // Bound 1 covers block 0 alone, which draws nothing, so only the clear and the axes remain.
    EXPECT_EQ(Render(1), kClearedWithAxes);
    EXPECT_EQ(surface.Last("BrushColor"), 0xFFFFFF);
}

TEST_F(PathRenderTest, DrawsTheBlocksBeforeTheBound) {
    std::vector<SurfaceCall> expected = kClearedWithAxes;
    // Block 1 runs from (0, 0) to (10, 0): pixels (40, 50) to (60, 50).
    expected.push_back({"MoveTo", {40, 50}});
    expected.push_back({"LineTo", {60, 50}});
    EXPECT_EQ(Render(2), expected);
    EXPECT_EQ(surface.Last("PenColor"), StandardPathPens()[IndexOf(PenKind::Feed)].color);
}

TEST_F(PathRenderTest, DrawsFeedBeforeRapidWhateverTheBlockOrder) {
    // Six calls follow the axes: the feed line, the arc's MoveTo and AngleArc, then the rapid's
    // MoveTo and LineTo ending at (10, 10), pixel (60, 30).
    const std::vector<SurfaceCall> drawn = Render(4);
    ASSERT_EQ(drawn.size(), kClearedWithAxes.size() + 6);
    // The feed pen's line and arc come first, the rapid move last.
    EXPECT_EQ(drawn[5], (SurfaceCall{"MoveTo", {40, 50}}));
    EXPECT_EQ(drawn[7].op, "MoveTo");
    EXPECT_EQ(drawn[8].op, "AngleArc");
    EXPECT_EQ(drawn[10], (SurfaceCall{"LineTo", {60, 30}}));
}

TEST_F(PathRenderTest, ReportsAnArcOffItsRadius) {
    EXPECT_FALSE(RenderPath(canvas, surface, 100, 100, view, geometry, 4, drawing));
    kNcGeometry offRadius = LoadedGeometry();
    // From the origin, G02 to (10, 0.5) about (5, 0) ends 5.025 from the centre instead of 5, so
    // the arc fails and block 1 takes the error pen.
    InterpretLines(offRadius, {"G02X10.Y0.5I5.J0.\n"});
    EXPECT_TRUE(RenderPath(canvas, surface, 100, 100, view, offRadius, 2, drawing));
    EXPECT_EQ(drawing.blockPenKinds.at(1), static_cast<int>(PenKind::Error));
}

// A drawing kept from redraw to redraw must show what a new one shows.
class KeptPathDrawingTest : public ::testing::Test {
  protected:
    struct Rendered {
        std::vector<SurfaceCall> calls;
        // RenderPath's return value, compared along with the calls.
        bool anyArcFailed;

        bool operator==(const Rendered&) const = default;
    };

    // Records every surface call, pen settings included, unlike PathRenderTest's Render.
    static Rendered Render(const kNcGeometry& geometry, int bound, PathDrawing& drawing) {
        RecordingSurface surface(100, 100);
        kCanvas canvas;
        const bool failed = RenderPath(canvas, surface, 100, 100, PathView{2, kPoint(-5, 0)},
                                       geometry, bound, drawing);
        return Rendered{surface.calls, failed};
    }

    static Rendered RenderAnew(const kNcGeometry& geometry, int bound) {
        PathDrawing fresh;
        return Render(geometry, bound, fresh);
    }

    PathDrawing kept;
};

TEST_F(KeptPathDrawingTest, RedrawsAtAnyBoundAsANewDrawing) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G01X10.\n", "G00Y10.\n", "G03X0.Y20.I-10.J0.\n", "G41D1G01X-10.\n",
                              "G02X-10.Y-10.5I0.J-5.\n", "G40G01X0Y0\n"});
    // Bounds repeat, fall, reach 0 and pass the end, and each must match a fresh drawing.
    for (const int bound : {7, 7, 3, 5, 1, 100, 0, 4}) {
        EXPECT_EQ(Render(geometry, bound, kept), RenderAnew(geometry, bound)) << bound;
    }
}

TEST_F(KeptPathDrawingTest, FollowsAProgramThatGrows) {
    kNcGeometry geometry = LoadedGeometry();
    for (const char* line : {"G00X10.\n", "G01Y10.F100\n", "G02X10.Y0.5I5.J0\n",
                             "G01X-5.F$FAST_FEED\n", "G00X0Y0\n"}) {
        geometry.InterpretBlock(line);
        // Through the first block, as a load's redraws are, and through all of them.
        EXPECT_EQ(Render(geometry, 2, kept), RenderAnew(geometry, 2)) << line;
        EXPECT_EQ(Render(geometry, 100, kept), RenderAnew(geometry, 100)) << line;
    }
}

TEST_F(KeptPathDrawingTest, InvalidateShowsANewProgramOfTheSameLength) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G01X10.\n", "G01Y10.\n"});
    const Rendered first = Render(geometry, 3, kept);

    geometry.Reset();
    SetLoadCommentMarkers(geometry);
    InterpretLines(geometry, {"G01X-10.\n", "G00Y-10.\n"});
    // The new program has as many blocks as the old one, so Invalidate must be called to make the
    // kept drawing rebuild.
    kept.Invalidate();
    const Rendered second = Render(geometry, 3, kept);
    EXPECT_NE(second, first);
    EXPECT_EQ(second, RenderAnew(geometry, 3));
}

TEST_F(KeptPathDrawingTest, BuildsAgainForAShorterProgramOrAnotherInterpreter) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G02X10.Y0.5I5.J0\n", "G01Y10.\n", "G01X0.\n"});
    EXPECT_TRUE(Render(geometry, 4, kept).anyArcFailed);

    geometry.Reset();
    SetLoadCommentMarkers(geometry);
    InterpretLines(geometry, {"G01X-10.\n"});
    // A shorter program, and then a different geometry object, must also rebuild the kept drawing
    // without Invalidate.
    EXPECT_EQ(Render(geometry, 4, kept), RenderAnew(geometry, 4));

    kNcGeometry other = LoadedGeometry();
    InterpretLines(other, {"G01X5.\n", "G01Y5.\n"});
    EXPECT_EQ(Render(other, 4, kept), RenderAnew(other, 4));
}

}  // namespace
}  // namespace tolvex
