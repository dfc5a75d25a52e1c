#include "graphics/block_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_surface.h"
#include "tests/nc/interpreter_fixture.h"

namespace tolvex {
namespace {

// Blocks 1 to 6: rapid, feed, compensated, fast feed, a fitting arc, an arc off its radius.
kNcGeometry Program() {
    kNcGeometry geometry = LoadedGeometry();
    for (const std::string line :
         {"G00 X10. Y0.\n", "G01 X20. F100.\n", "G41 D1 G01 X30.\n", "G40 G01 X40. F$FAST_FEED\n",
          "G03 X30. Y10. I-10. J0. F100.\n", "G03 X20. Y0. I0. J-10.5\n"}) {
        geometry.InterpretBlock(line);
    }
    return geometry;
}

struct StepCase {
    int from;
    int to;
    std::vector<int> pens;  // the pen kinds asked for, in order
    int drawn;              // elements that reached the surface
    bool arcFailed;
};

class BlockStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(BlockStepsTest, DrawsOrErasesOneElementPerBlockInItsPen) {
    const StepCase& c = GetParam();
    const kNcGeometry geometry = Program();
    RecordingSurface surface;
    kCanvas canvas;
    canvas.Bind(surface);
    std::vector<int> pens;
    const bool arcFailed = DrawBlockSteps(canvas, geometry, c.from, c.to, [&](int kind) {
        pens.push_back(kind);
        if (kind == kStepPenEraser) {
            canvas.color = canvas.backColor;
            canvas.width = 2;
            canvas.style = 2;  // the eraser keeps whatever style the last pen had
        }
    });
    EXPECT_EQ(pens, c.pens);
    int drawn = 0;
    for (const SurfaceCall& call : surface.Drawing()) {
        drawn += call.op == "LineTo" || call.op == "AngleArc" ? 1 : 0;
    }
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(arcFailed, c.arcFailed);
    if (c.to < c.from && c.drawn > 0) {
        EXPECT_EQ(surface.Last("PenStyle"), 0) << "the eraser draws solid";
        EXPECT_EQ(surface.Last("PenWidth"), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BlockStepsTest,
    ::testing::Values(
        // Down: the entered block's pen; up: that pen, then the eraser over it.
        StepCase{1, 2, {kStepPenFeed}, 1, false},
        StepCase{2, 1, {kStepPenEraser, kStepPenFeed, kStepPenEraser}, 1, false},
        StepCase{2, 3, {kStepPenComp}, 1, false}, StepCase{3, 4, {kStepPenFastFeed}, 1, false},
        StepCase{4, 5, {kStepPenFeed}, 1, false},
        // An arc off its radius is drawn with the error pen, or erased with the eraser.
        StepCase{5, 6, {kStepPenFeed, kStepPenError}, 1, true},
        StepCase{6, 5, {kStepPenEraser, kStepPenFeed, kStepPenEraser, kStepPenEraser}, 1, true},
        // Several blocks in one step, in the order stepped; the result tells of the last one.
        StepCase{3, 6, {kStepPenFastFeed, kStepPenFeed, kStepPenFeed, kStepPenError}, 3, true},
        StepCase{6,
                 4,
                 {kStepPenEraser, kStepPenFeed, kStepPenEraser, kStepPenEraser, kStepPenFeed,
                  kStepPenEraser},
                 2,
                 false},
        // No step, and lines past the last block: nothing is read or drawn there.
        StepCase{3, 3, {}, 0, false}, StepCase{6, 9, {}, 0, false},
        StepCase{9, 6, {kStepPenEraser}, 0, false},
        StepCase{5, 8, {kStepPenFeed, kStepPenError}, 1, false}));

}  // namespace
}  // namespace tolvex
