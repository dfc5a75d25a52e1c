#include "graphics/path_render.h"

#include <gtest/gtest.h>

#include <vector>

#include "recording_surface.h"
#include "tests/nc/interpreter_fixture.h"

namespace tolvex {
namespace {

// A 100 x 100 image viewed at scale 2 with the view centre (-5, 0): program point (x, y) is
// drawn at pixel (40 + 2x, 50 - 2y).
class PathRenderTest : public ::testing::Test {
  protected:
    PathRenderTest() {
        InterpretLines(geometry, {"G01X10.\n", "G00Y10.\n", "G03X0.Y20.I-10.J0.\n"});
    }

    std::vector<SurfaceCall> Render(int bound) {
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
    EXPECT_EQ(Render(1), kClearedWithAxes);
    EXPECT_EQ(surface.Last("BrushColor"), 0xFFFFFF);
}

TEST_F(PathRenderTest, DrawsTheBlocksBeforeTheBound) {
    std::vector<SurfaceCall> expected = kClearedWithAxes;
    expected.push_back({"MoveTo", {40, 50}});
    expected.push_back({"LineTo", {60, 50}});
    EXPECT_EQ(Render(2), expected);
    EXPECT_EQ(surface.Last("PenColor"), kPenFeed.color);
}

TEST_F(PathRenderTest, DrawsFeedBeforeRapidWhateverTheBlockOrder) {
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
    InterpretLines(offRadius, {"G02X10.Y0.5I5.J0.\n"});
    EXPECT_TRUE(RenderPath(canvas, surface, 100, 100, view, offRadius, 2, drawing));
    EXPECT_EQ(drawing.blockPenKinds.at(1), kPenKindError);
}

}  // namespace
}  // namespace tolvex
