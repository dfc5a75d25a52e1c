#include "toolpath/cycle_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/diagnostics.h"
#include "tests/nc/interpreter_fixture.h"
#include "tests/support/recording_surface.h"
#include "toolpath/block_steps.h"
#include "toolpath/path_render.h"
#include "toolpath/view_fit.h"

// The picture of canned cycles: a mark at each hole in the cycle's pen, the rapids to and
// between the holes, and the blocks after a cycle from where it left the tool; a program
// without cycles drawn exactly as before.
namespace tolvex {
namespace {

// Scale 2, view centre (0, 0) on a 200 x 200 image: point (x, y) is pixel (100 + 2x, 100 - 2y).
constexpr PathView kView{2, kPoint(0, 0)};

kNcGeometry Interpreted(std::initializer_list<std::string_view> lines) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, lines);
    return geometry;
}

// Three holes 10 apart along X in G91, then an incremental move and an arc from the last hole.
kNcGeometry CycleProgram() {
    return Interpreted({"G90 G17 G00 X0 Y0 Z10.\n", "F100.\n", "G91 G99 G81 X10. Z-3. R-8. K3\n",
                        "G80\n", "G01 Y10.\n", "G03 X-10. Y10. I-10. J0\n"});
}

std::vector<SurfaceCall> DrawnThrough(const kNcGeometry& geometry, int bound) {
    RecordingSurface surface(200, 200);
    kCanvas canvas;
    PathDrawing drawing;
    const MutedDiagnostics quiet;
    RenderPath(canvas, surface, 200, 200, kView, geometry, bound, drawing);
    return surface.calls;
}

std::vector<SurfaceCall> Only(const std::vector<SurfaceCall>& calls, const char* op) {
    std::vector<SurfaceCall> only;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(only),
                 [op](const SurfaceCall& call) { return call.op == op; });
    return only;
}

TEST(CycleDrawingTest, AProgramWithoutCyclesIsDrawnAsTheInterpretersPath) {
    const kNcGeometry geometry =
        Interpreted({"G00 X10. Y0\n", "G01 X20. F100.\n", "G41 D1 G01 X30.\n",
                     "G40 G03 X20. Y10. I-10. J0.\n", "G02 X0 Y10. R10.\n", "G91 G01 X-5.\n"});
    RecordingSurface surface(200, 200);
    kCanvas canvas;
    GList graphics;
    kIntList kinds;
    const MutedDiagnostics quiet;
    BuildGraphics(geometry, graphics, kinds);
    BeginPathView(canvas, surface, 200, 200, kView);
    DrawBlocksByPen(canvas, geometry.BlockCount(), graphics, kinds, StandardPathPens());
    EXPECT_EQ(DrawnThrough(geometry, geometry.BlockCount()), surface.calls);
}

TEST(CycleDrawingTest, MarksEachHoleInTheFeedPenAndDrawsTheRapidsBetweenThem) {
    const kNcGeometry geometry = CycleProgram();
    const std::vector<SurfaceCall> calls = DrawnThrough(geometry, 4);
    // Three marks of 3 pixels' radius at x = 10, 20, 30: pixels 120, 140, 160 on row 100.
    const std::vector<SurfaceCall> arcs = Only(calls, "AngleArc");
    ASSERT_EQ(arcs.size(), 3u);
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        EXPECT_EQ(arcs[i].args[0], 120 + 20 * static_cast<double>(i));
        EXPECT_EQ(arcs[i].args[1], 100);
        EXPECT_EQ(arcs[i].args[2], 3);
    }
    // The rapid from the origin to the first hole, then from hole to hole.
    const std::vector<SurfaceCall> lines = Only(calls, "LineTo");
    ASSERT_GE(lines.size(), 5u);  // two axes and three rapids
    EXPECT_EQ(lines[2], (SurfaceCall{"LineTo", {120, 100}}));
    EXPECT_EQ(lines[3], (SurfaceCall{"LineTo", {140, 100}}));
    EXPECT_EQ(lines[4], (SurfaceCall{"LineTo", {160, 100}}));
}

TEST(CycleDrawingTest, TheBlocksAfterACycleStartWhereItLeftTheTool) {
    const kNcGeometry geometry = CycleProgram();
    PathDrawing drawing;
    const MutedDiagnostics quiet;
    drawing.Prepare(geometry);
    // The interpreter ends block 3 at X 10; the machine at the third hole, X 30, where block 5
    // starts its move up to Y 10: pixel (160, 80).
    const std::vector<SurfaceCall> lines = Only(DrawnThrough(geometry, 6), "LineTo");
    EXPECT_NE(std::find(lines.begin(), lines.end(), SurfaceCall{"LineTo", {160, 80}}), lines.end());
    // The arc turns around (20, 10), its offsets from where the machine starts it.
    EXPECT_EQ(drawing.graphics.Circle(0).Centre(), kPoint(20, 10));
    EXPECT_NE(drawing.blockPenKinds.at(5), static_cast<int>(PenKind::Error));
}

// Stepping down block by block draws what the full drawing draws, in another order.
TEST(CycleDrawingTest, StepsDrawWhatTheFullDrawingDraws) {
    const kNcGeometry geometry = CycleProgram();
    const int last = geometry.BlockCount() - 1;
    std::vector<SurfaceCall> full = Only(DrawnThrough(geometry, last + 1), "LineTo");
    const std::vector<SurfaceCall> fullArcs = Only(DrawnThrough(geometry, last + 1), "AngleArc");
    full.insert(full.end(), fullArcs.begin(), fullArcs.end());

    RecordingSurface surface(200, 200);
    kCanvas canvas;
    const MutedDiagnostics quiet;
    BeginPathView(canvas, surface, 200, 200, kView);
    MachinePath machine;
    DrawBlockSteps(canvas, geometry, machine, 0, last, [](StepPen) {});
    std::vector<SurfaceCall> stepped = Only(surface.calls, "LineTo");
    const std::vector<SurfaceCall> steppedArcs = Only(surface.calls, "AngleArc");
    stepped.insert(stepped.end(), steppedArcs.begin(), steppedArcs.end());

    const auto byValue = [](const SurfaceCall& a, const SurfaceCall& b) {
        return a.op != b.op ? a.op < b.op : a.args < b.args;
    };
    std::sort(full.begin(), full.end(), byValue);
    std::sort(stepped.begin(), stepped.end(), byValue);
    EXPECT_EQ(stepped, full);
}

TEST(CycleDrawingTest, AStepBackErasesTheHoles) {
    const kNcGeometry geometry = CycleProgram();
    RecordingSurface surface(200, 200);
    kCanvas canvas;
    canvas.Bind(surface);
    MachinePath machine;
    std::vector<StepPen> pens;
    DrawBlockSteps(canvas, geometry, machine, 3, 2, [&](StepPen pen) { pens.push_back(pen); });
    EXPECT_FALSE(pens.empty());
    EXPECT_TRUE(std::all_of(pens.begin() + 1, pens.end(),
                            [](StepPen pen) { return pen == kEraser || pen == PenKind::Rapid; }));
    EXPECT_EQ(Only(surface.calls, "AngleArc").size(), 3u);
}

TEST(CycleDrawingTest, TheMarksTakeTheCompensationAndFastFeedPens) {
    EXPECT_EQ(CyclePenKind(Interpreted({"G00 X0\n", "G81 X1. Z-1. R1. F100.\n"}), 2),
              PenKind::Feed);
    EXPECT_EQ(CyclePenKind(Interpreted({"G41 D1 G81 X1. Z-1. R1. F100.\n"}), 1), PenKind::Comp);
    EXPECT_EQ(CyclePenKind(Interpreted({"G81 X1. Z-1. R1. F$FAST_FEED\n"}), 1), PenKind::FastFeed);
}

TEST(CycleDrawingTest, TheFitTakesInTheHolesOfIncrementalRepeats) {
    const kNcGeometry geometry = CycleProgram();
    // The interpreter's blocks reach X 10 at most; the holes go on to X 30.
    const PathView fit = FitExtents(geometry, 200, 200);
    EXPECT_LT(geometry.maxX, 30);
    EXPECT_EQ(fit.viewCentre.x, -(30 + geometry.minX) / 2);
    EXPECT_NE(fit.viewCentre.x,
              FitExtents(geometry.maxX, geometry.minX, geometry.maxY, geometry.minY, 200, 200)
                  .viewCentre.x);
}

}  // namespace
}  // namespace tolvex
