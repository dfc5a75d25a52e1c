#include "toolpath/depth_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/machine/machine_text.h"
#include "tests/support/recording_surface.h"

namespace tolvex {
namespace {

constexpr int kSize = 200;

// A program drawn in a view on a recording surface: at scale 2 around the program origin, so
// view point (x, y) is pixel (100 + 2x, 100 - 2y).
class DepthViewTest : public ::testing::Test {
  protected:
    void Load(const std::string& text) {
        geometry = Interpreted(text);
        drawing.Prepare(*geometry);
        depth.Update(drawing.machine, drawing.blockPenKinds);
    }

    // What the view draws of the blocks before `bound` (all of them by default), without the
    // picture's background and axes.
    std::vector<SurfaceCall> Draw(const PathProjection& projection, int bound = 1 << 30,
                                  const DepthViewOptions& options = {}) {
        surface.calls.clear();
        BeginPathView(canvas, surface, kSize, kSize, view);
        surface.calls.clear();
        DrawDepthPath(canvas, projection, drawing.machine, depth, bound, StandardPathPens(),
                      options);
        return surface.Drawing();
    }

    std::unique_ptr<kNcGeometry> geometry;
    PathDrawing drawing;
    DepthPath depth;
    RecordingSurface surface{kSize, kSize};
    kCanvas canvas;
    PathView view{2, kPoint(0, 0)};
};

// Plunges at X 0 and X 20 and their retracts, at Y 10: nothing moves in XY but the step across.
const char kPlunges[] = "G00 X0 Y10 Z5\nG01 Z-10 F100\nG00 Z5\nG00 X20\nG01 Z-5\nG00 Z5\n";

TEST_F(DepthViewTest, PlungesAreVerticalStrokesFromTheFrontAndTheRight) {
    Load(kPlunges);
    const std::vector<SurfaceCall> front = Draw(PathProjection(ViewKind::Front), 7);
    // Feeds first: the plunge at X 0 from Z 5 to Z -10, the one at X 20 to Z -5.
    ASSERT_GE(front.size(), 4u);
    EXPECT_EQ(front[0], (SurfaceCall{"MoveTo", {100, 90}}));
    EXPECT_EQ(front[1], (SurfaceCall{"LineTo", {100, 120}}));
    EXPECT_EQ(front[2], (SurfaceCall{"MoveTo", {140, 90}}));
    EXPECT_EQ(front[3], (SurfaceCall{"LineTo", {140, 110}}));

    // From the right both plunges fall on one column, Y 10.
    for (const SurfaceCall& call : Draw(PathProjection(ViewKind::Right), 7)) {
        if (call.op == "LineTo" && call.args[1] != 90) {
            EXPECT_EQ(call.args[0], 120) << ::testing::PrintToString(call);
        }
    }
}

TEST_F(DepthViewTest, PlungesArePointsFromTheTop) {
    Load(kPlunges);
    const std::vector<SurfaceCall> top = Draw(PathProjection(ViewKind::Top), 7);
    // Every stroke starts and ends in one pixel but the rapid from the start point and the one
    // across from X 0 to X 20.
    int points = 0;
    std::vector<SurfaceCall> strokes;
    for (std::size_t i = 1; i < top.size(); ++i) {
        if (top[i].op != "LineTo") {
            continue;
        }
        ASSERT_EQ(top[i - 1].op, "MoveTo");
        if (top[i].args == top[i - 1].args) {
            ++points;
        } else {
            strokes.push_back(top[i - 1]);
            strokes.push_back(top[i]);
        }
    }
    const std::vector<SurfaceCall> expected = {{"MoveTo", {100, 100}},
                                               {"LineTo", {100, 80}},
                                               {"MoveTo", {100, 80}},
                                               {"LineTo", {140, 80}}};
    EXPECT_EQ(strokes, expected);
    // The two plunges (feed) and the retract at X 20 (rapid); the one at X 0 is drawn with the
    // move across.
    EXPECT_EQ(points, 3);
}

TEST_F(DepthViewTest, MovesWithinOnePixelAreMergedIntoOneLine) {
    std::string text = "G01 X0 Y0 Z0 F100\n";
    // A hundred steps of 0.001 along X stay within a pixel at scale 2, then one long step.
    for (int i = 1; i <= 100; ++i) {
        text.append("X").append(std::to_string(i * 0.001)).append("\n");
    }
    text += "X30\n";
    Load(text);
    const std::vector<SurfaceCall> front = Draw(PathProjection(ViewKind::Front));
    const std::vector<SurfaceCall> expected = {
        {"MoveTo", {100, -900}}, {"LineTo", {100, 100}}, {"LineTo", {160, 100}}};
    EXPECT_EQ(front, expected);
}

TEST_F(DepthViewTest, HiddenRapidsAreNotDrawn) {
    Load(kPlunges);
    DepthViewOptions options;
    options.showRapids = false;
    const std::vector<SurfaceCall> front = Draw(PathProjection(ViewKind::Front), 7, options);
    EXPECT_EQ(front.size(), 4u);
    EXPECT_EQ(surface.Last("PenColor"), StandardPathPens()[IndexOf(PenKind::Feed)].color);
}

TEST_F(DepthViewTest, ARoughPictureJoinsEveryNthEnd) {
    // Steps of 5 along X, then up Y: ten feed blocks.
    std::string text = "G01 X0 Y0 Z0 F100\n";
    for (int i = 1; i <= 6; ++i) {
        text.append("X").append(std::to_string(i * 5)).append("\n");
    }
    text += "Y5\nY10\nY15\n";
    Load(text);
    DepthViewOptions rough;
    rough.everyNth = 4;
    // Blocks 4 and 8 and the last one (10): from the start to X 15, on to X 30 Y 5, to Y 15.
    const std::vector<SurfaceCall> expected = {{"MoveTo", {100, 100}},
                                               {"LineTo", {130, 100}},
                                               {"LineTo", {160, 90}},
                                               {"LineTo", {160, 70}}};
    EXPECT_EQ(Draw(PathProjection(ViewKind::Top), 1 << 30, rough), expected);
}

TEST_F(DepthViewTest, DrawsOnlyTheBlocksBeforeTheBound) {
    Load(kPlunges);
    // Block 1 is the rapid down from the start point, block 2 the first plunge.
    const std::vector<SurfaceCall> front = Draw(PathProjection(ViewKind::Front), 3);
    ASSERT_EQ(front.size(), 4u);
    EXPECT_EQ(front[1], (SurfaceCall{"LineTo", {100, 120}}));
    EXPECT_TRUE(Draw(PathProjection(ViewKind::Front), 1).empty());
}

TEST_F(DepthViewTest, AStepDrawsItsBlockAlone) {
    Load(kPlunges);
    BeginPathView(canvas, surface, kSize, kSize, view);
    surface.calls.clear();
    DrawDepthBlocks(canvas, PathProjection(ViewKind::Front), drawing.machine, depth, 5, 6);
    const std::vector<SurfaceCall> expected = {{"MoveTo", {140, 90}}, {"LineTo", {140, 110}}};
    EXPECT_EQ(surface.Drawing(), expected);
}

// A G18 half circle from X 0 to X 20 around X 10, Z 0: a half circle from the front, a line
// from the top.
TEST_F(DepthViewTest, DrawsAG18ArcInItsPlane) {
    // G02 turns clockwise seen from +Y, so from the front it passes below the diameter.
    Load("G00 X0 Y0 Z0\nG18 G02 X20 I10 K0 F100\n");
    DepthViewOptions noRapids;
    noRapids.showRapids = false;
    const std::vector<SurfaceCall> front = Draw(PathProjection(ViewKind::Front), 1 << 30, noRapids);
    ASSERT_GT(front.size(), 10u);
    int belowTheDiameter = 0;
    for (const SurfaceCall& call : front) {
        const double x = (call.args[0] - 100) / 2;
        const double z = (100 - call.args[1]) / 2;
        // Pixels are whole: within a pixel of the circle.
        EXPECT_NEAR(Hypot(x - 10, z), 10, 0.75) << ::testing::PrintToString(call);
        EXPECT_LE(z, 0.5);
        belowTheDiameter += z < -5 ? 1 : 0;
    }
    EXPECT_GT(belowTheDiameter, 3);
    EXPECT_EQ(front.back(), (SurfaceCall{"LineTo", {140, 100}}));
    for (const SurfaceCall& call : Draw(PathProjection(ViewKind::Top), 1 << 30, noRapids)) {
        EXPECT_EQ(call.args[1], 100) << ::testing::PrintToString(call);
    }
}

TEST_F(DepthViewTest, TheTopViewWithRapidsIsTheXYPicture) {
    Load("G00 X10 Y5\nG01 X30 F100\nG03 X40 Y15 I0 J10\nG01 Z-3\n");
    RecordingSurface xy{kSize, kSize};
    PathDrawing xyDrawing;
    RenderPath(canvas, xy, kSize, kSize, view, *geometry, 5, xyDrawing);
    RenderView(canvas, surface, kSize, kSize, view, PathProjection(ViewKind::Top), *geometry, 5,
               drawing, depth);
    EXPECT_EQ(surface.calls, xy.calls);
}

TEST_F(DepthViewTest, FitsTheProjectedExtentsSinceTheToolChange) {
    Load("G00 X0 Y0 Z10\nG01 Z-20 F100\nX100\nM06\nG00 X0 Y0 Z10\nG01 Z-30\nX50\n");
    const PathView front = FitDepthView(PathProjection(ViewKind::Front), depth, 700, 700);
    // X 0 to 50 and Z -30 to 10 after the tool change: 0.7 of 700 over 50 units, and the origin
    // moved by the middle's negative, as FitExtents has it.
    EXPECT_DOUBLE_EQ(front.scale, 9.8);
    EXPECT_DOUBLE_EQ(front.viewCentre.x, -25);
    EXPECT_DOUBLE_EQ(front.viewCentre.y, 10);
    // From the right Y does not vary: it counts as 100 units.
    const PathView right = FitDepthView(PathProjection(ViewKind::Right), depth, 700, 700);
    EXPECT_DOUBLE_EQ(right.scale, 4.9);
    EXPECT_DOUBLE_EQ(right.viewCentre.y, 10);
}

TEST_F(DepthViewTest, FindsTheBlockNearestAPixelInTheView) {
    Load(kPlunges);
    PathViewport viewport;
    viewport.SetView(view);
    const PathProjection front(ViewKind::Front);
    // The plunge at X 0 down to Z -10 is block 2, pixel column 100 down to row 120.
    std::optional<NearestBlock> found =
        FindBlockInView(front, viewport, kSize, kSize, drawing.machine, depth, 7, {101, 115}, 3);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->block, 2);
    EXPECT_DOUBLE_EQ(found->distance, 0.5);
    // The second plunge, X 20 down to Z -5 (block 5), below the retract's Z 5.
    found =
        FindBlockInView(front, viewport, kSize, kSize, drawing.machine, depth, 7, {140, 108}, 3);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->block, 5);
    // Beyond the bound and too far away, nothing.
    EXPECT_FALSE(
        FindBlockInView(front, viewport, kSize, kSize, drawing.machine, depth, 5, {140, 108}, 3));
    EXPECT_FALSE(
        FindBlockInView(front, viewport, kSize, kSize, drawing.machine, depth, 7, {180, 180}, 3));
}

TEST_F(DepthViewTest, ACopyFollowsTheMachinePathAsItGrows) {
    Load(kPlunges);
    EXPECT_EQ(depth.Blocks(), drawing.machine.BuiltBlocks());
    for (int block = 0; block < depth.Blocks(); ++block) {
        EXPECT_EQ(depth.End(block), drawing.machine.EndOf(block)) << block;
    }
    EXPECT_EQ(depth.ShapeOf(2), DepthPath::Shape::Line);
    EXPECT_EQ(depth.PenOf(2), PenKind::Feed);
    EXPECT_EQ(depth.PenOf(3), PenKind::Rapid);
    // Another program read into the drawing: the copy starts again.
    Load("G01 X1 F100\n");
    EXPECT_EQ(depth.Blocks(), drawing.machine.BuiltBlocks());
    EXPECT_EQ(depth.End(1), (Point3{1, 0, 500}));
}

}  // namespace
}  // namespace tolvex
