#include "analysis/program_timeline.h"

#include <gtest/gtest.h>

#include "tests/analysis/loaded_geometry.h"

// The path, variables and running time of a program in view, built in slices or at once.
namespace tolvex {
namespace {

constexpr const char* kProgram =
    "VAR $SLOW = 60\n"
    "G00 Z20.\n"
    "G01 X10. F$SLOW\n"
    "G01 X20.\n";

TEST(ProgramTimelineTest, StepsReadTheTextThenBuildTheBlocks) {
    const LoadedGeometry loaded(kProgram);
    ProgramTimeline timeline(*loaded.geometry);
    timeline.Reset(kProgram);
    timeline.SetRapidRate(4800);
    int steps = 0;
    while (timeline.Step(2, 4)) {
        ++steps;
    }
    EXPECT_GT(steps, 3);
    EXPECT_EQ(timeline.Path().BuiltBlocks(), 5);
    EXPECT_EQ(timeline.Clock().TimedBlocks(), 5);
    // 480 down at 4800 per minute, then 10 and 10 at the declared 60.
    EXPECT_NEAR(timeline.Clock().EndOf(4), 6 + 10 + 10, 1e-9);
}

TEST(ProgramTimelineTest, BuildsABlockAtOnceAndTimesAgainAtAnotherRate) {
    const LoadedGeometry loaded(kProgram);
    ProgramTimeline timeline(*loaded.geometry);
    timeline.Reset(kProgram);
    timeline.BuildThrough(3);
    EXPECT_EQ(timeline.Clock().TimedBlocks(), 4);
    EXPECT_NEAR(timeline.Clock().EndOf(3), 480.0 / 5000 * 60 + 10, 1e-9);
    timeline.SetRapidRate(2400);
    EXPECT_EQ(timeline.Clock().TimedBlocks(), 0);
    timeline.BuildThrough(99);
    EXPECT_EQ(timeline.Clock().TimedBlocks(), 5);
    EXPECT_NEAR(timeline.Clock().EndOf(2), 12, 1e-9);
    timeline.Reset("");
    EXPECT_EQ(timeline.Path().BuiltBlocks(), 0);
}

}  // namespace
}  // namespace tolvex
