#include "toolpath/block_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_surface.h"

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
    const char* name;
    int from;
    int to;
    std::vector<StepPen> pens;  // the pens asked for, in order
    int drawn;                  // elements that reached the surface
    bool arcFailed;
};

class BlockStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(BlockStepsTest, DrawsOrErasesOneElementPerBlockInItsPen) {
    const StepCase& c = GetParam();
    const kNcGeometry geometry = Program();
    RecordingSurface surface;
    kCanvas canvas;
    canvas.Bind(surface);
    std::vector<StepPen> pens;
    const bool arcFailed = DrawBlockSteps(canvas, geometry, c.from, c.to, [&](StepPen pen) {
        pens.push_back(pen);
        if (pen == kEraser) {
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

constexpr StepPen kFeed = PenKind::Feed;
constexpr StepPen kComp = PenKind::Comp;
constexpr StepPen kFastFeed = PenKind::FastFeed;
constexpr StepPen kError = PenKind::Error;

INSTANTIATE_TEST_SUITE_P(
    Steps, BlockStepsTest,
    ::testing::Values(
        // Down: the entered block's pen; up: that pen, then the eraser over it.
        StepCase{"DownIntoFeed", 1, 2, {kFeed}, 1, false},
        StepCase{"UpOutOfFeed", 2, 1, {kEraser, kFeed, kEraser}, 1, false},
        StepCase{"DownIntoCompensation", 2, 3, {kComp}, 1, false},
        StepCase{"DownIntoFastFeed", 3, 4, {kFastFeed}, 1, false},
        StepCase{"DownIntoArc", 4, 5, {kFeed}, 1, false},
        // An arc off its radius is drawn with the error pen, or erased with the eraser.
        StepCase{"DownIntoFailedArc", 5, 6, {kFeed, kError}, 1, true},
        StepCase{"UpOutOfFailedArc", 6, 5, {kEraser, kFeed, kEraser, kEraser}, 1, true},
        // Several blocks in one step, in the order stepped; the result tells of the last one.
        StepCase{"DownThreeBlocks", 3, 6, {kFastFeed, kFeed, kFeed, kError}, 3, true},
        StepCase{"UpTwoBlocks", 6, 4, {kEraser, kFeed, kEraser, kEraser, kFeed, kEraser}, 2, false},
        // No step, and lines past the last block: nothing is read or drawn there.
        StepCase{"NoStep", 3, 3, {}, 0, false},
        StepCase{"DownPastTheLastBlock", 6, 9, {}, 0, false},
        StepCase{"UpFromPastTheLastBlock", 9, 6, {kEraser}, 0, false},
        StepCase{"DownIntoTheLastBlockAndPast", 5, 8, {kFeed, kError}, 1, false}),
    CaseName());

}  // namespace
}  // namespace tolvex
