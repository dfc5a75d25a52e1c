#include "toolpath/tool_centre_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "machine/tool_table.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "tests/support/recording_surface.h"
#include "toolpath/path_pens.h"

namespace tolvex {
namespace {

// A 50 x 50 square cut inside with a tool of radius 5 (see the compensation tests): the tool
// centre goes (25, 25) -> (0, 5) -> (45, 5) -> (45, 45) -> (5, 45) -> (5, 0) -> (25, 25).
constexpr const char* kSquare =
    "G0 X25 Y25 Z-1\nG41 D1 G1 X0 Y0 F100\nG1 X50\nG1 Y50\nG1 X0\nG1 Y0\nG40 G1 X25 Y25\n";

// A 200 x 200 surface at scale 2, origin at its centre: (x, y) is pixel (100 + 2x, 100 - 2y).
class ToolCentreDrawingTest : public ::testing::Test {
  protected:
    void Build(const char* program, const std::vector<ToolTableEntry>& table) {
        geometry = std::make_unique<kNcGeometry>(kNcGeometry::WithParenthesisComments());
        ProgramLoader loader(*geometry, program);
        loader.Run();
        MachineOptions options;
        options.tools = ToolOffsetsOf(table);
        path.Build(*geometry, options);
        canvas.Bind(surface, 200, 200, 2);
    }

    std::vector<SurfaceCall> Draw(int bound) {
        surface.calls.clear();
        DrawToolCentre(canvas, path, bound);
        return surface.Drawing();
    }

    std::unique_ptr<kNcGeometry> geometry;
    ToolCentrePath path;
    RecordingSurface surface{200, 200};
    kCanvas canvas;
};

SurfaceCall Segment(const char* op, double x, double y) {
    return {op, {100 + 2 * x, 100 - 2 * y}};
}

TEST_F(ToolCentreDrawingTest, DrawsTheChangedBlocksBeforeTheBoundWithItsPen) {
    Build(kSquare, {{1, 5, 0, ""}});
    // Blocks 2 and 3: the start move and the first edge; the tool at the end of block 3.
    const std::vector<SurfaceCall> drawn = Draw(4);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0], Segment("MoveTo", 25, 25));
    EXPECT_EQ(drawn[1], Segment("LineTo", 0, 5));
    EXPECT_EQ(drawn[2], Segment("MoveTo", 0, 5));
    EXPECT_EQ(drawn[3], Segment("LineTo", 45, 5));
    // The tool: a whole circle of radius 5 (10 pixels) about (45, 5), from its rightmost point.
    EXPECT_EQ(drawn[4], Segment("MoveTo", 50, 5));
    EXPECT_EQ(drawn[5], (SurfaceCall{"AngleArc", {190, 90, 10, 0, 360}}));
}

TEST_F(ToolCentreDrawingTest, ThePathIsThinDashedAndTheToolSolidInTheCompensationGreen) {
    Build(kSquare, {{1, 5, 0, ""}});
    const Color green = StandardPathPens()[IndexOf(PenKind::Comp)].color;
    EXPECT_EQ(ToolCentrePen().color, green);
    EXPECT_EQ(ToolCentrePen().width, 1);
    EXPECT_EQ(ToolCentrePen().style, 1);
    EXPECT_EQ(ToolCirclePen().color, green);
    EXPECT_EQ(ToolCirclePen().style, 0);
    // Distinct from every path pen.
    for (const GPen& pen : StandardPathPens()) {
        EXPECT_FALSE(pen.color == green && pen.style == 1 && pen.width == 1);
    }
    Draw(3);
    ASSERT_GE(surface.calls.size(), 5u);
    EXPECT_EQ(surface.calls[1], (SurfaceCall{"PenColor", {double(green)}}));
    EXPECT_EQ(surface.calls[2], (SurfaceCall{"PenStyle", {1}}));
    EXPECT_EQ(surface.calls[3], (SurfaceCall{"PenWidth", {1}}));
    EXPECT_EQ(surface.calls[4], Segment("LineTo", 0, 5));
    // The canvas's own pen is back afterwards.
    EXPECT_EQ(canvas.color, 0u);
    EXPECT_EQ(canvas.width, 1);
}

TEST_F(ToolCentreDrawingTest, AnOutsideCornerIsAnArcAboutTheCorner) {
    Build("G0 X-20 Y-20 Z-1\nG42 D1 G1 X0 Y0 F100\nG1 X50\nG1 Y50\nG40 G1 X80\n", {{1, 5, 0, ""}});
    const std::vector<SurfaceCall> drawn = Draw(5);
    // Block 4 turns round (50, 0) from (50, -5) to (55, 0), then runs up to (55, 50).
    const SurfaceCall arc{"AngleArc", {200, 100, 10, 270, 90}};
    ASSERT_GE(drawn.size(), 7u);
    EXPECT_EQ(drawn[4], Segment("MoveTo", 50, -5));
    EXPECT_EQ(drawn[5], arc);
    EXPECT_EQ(drawn[6], Segment("MoveTo", 55, 0));
}

TEST_F(ToolCentreDrawingTest, NoToolWhereTheBlockIsNotCompensated) {
    Build(kSquare, {{1, 5, 0, ""}});
    // Block 7 leaves compensation: its move is drawn, but there is no tool.
    const std::vector<SurfaceCall> drawn = Draw(8);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), Segment("LineTo", 25, 25));
    EXPECT_TRUE(Draw(1).empty());
}

TEST_F(ToolCentreDrawingTest, NothingWithoutAToolTableOrARadius) {
    Build(kSquare, {});
    EXPECT_TRUE(Draw(100).empty());
    Build(kSquare, {{2, 5, 0, ""}});
    EXPECT_TRUE(Draw(100).empty());
}

}  // namespace
}  // namespace tolvex
