#include "analysis/program_clock.h"

#include <gtest/gtest.h>

#include "tests/analysis/loaded_geometry.h"

// The running time block by block, and where the tool is while a block runs.
namespace tolvex {
namespace {

constexpr double kTolerance = 1e-9;

// Starts at (0, 0, 500): 480 down at the rapid rate 4800 per minute takes 6 s; 10 at F60
// takes 10 s; a comment; a dwell of 2 s; one hole drilled at (5, 0) from Z20 to Z-1.
constexpr const char* kProgram =
    "G00 Z20.\n"
    "G01 X10. F60.\n"
    "(A COMMENT)\n"
    "G04 X2.\n"
    "G81 X5. Y0 Z-1. R20. F60.\n";

struct Clocked {
    Clocked() : loaded(kProgram) {
        path.Extend(*loaded.geometry, loaded.geometry->BlockCount());
        clock.Extend(*loaded.geometry, path, variables, 4800, loaded.geometry->BlockCount());
    }

    LoadedGeometry loaded;
    MachinePath path;
    FeedVariables variables;
    ProgramClock clock;
};

TEST(ProgramClockTest, TimesEachBlock) {
    const Clocked c;
    EXPECT_EQ(c.clock.TimedBlocks(), 6);
    EXPECT_NEAR(c.clock.EndOf(1), 6, kTolerance);
    EXPECT_NEAR(c.clock.EndOf(2), 16, kTolerance);
    EXPECT_NEAR(c.clock.EndOf(3), 16, kTolerance);
    EXPECT_NEAR(c.clock.EndOf(4), 18, kTolerance);
    // R is the initial level 20: 5 over to the hole and 21 back out at the rapid rate, 21
    // into it at F60.
    EXPECT_NEAR(c.clock.EndOf(5), 18 + (5.0 + 21) / 4800 * 60 + 21, kTolerance);
    EXPECT_NEAR(c.clock.StartOf(2), 6, kTolerance);
    EXPECT_NEAR(c.clock.Timed(), c.clock.EndOf(5), kTolerance);
}

TEST(ProgramClockTest, FindsTheBlockRunningAtATime) {
    const Clocked c;
    EXPECT_EQ(c.clock.BlockAt(0), 1);
    EXPECT_EQ(c.clock.BlockAt(5.9), 1);
    EXPECT_EQ(c.clock.BlockAt(6), 2);
    // The comment takes no time: at 16 the dwell runs.
    EXPECT_EQ(c.clock.BlockAt(16), 4);
    EXPECT_EQ(c.clock.BlockAt(17), 4);
    EXPECT_EQ(c.clock.BlockAt(1e9), 5);
}

TEST(ProgramClockTest, TheToolMovesAlongTheBlockInItsTime) {
    const Clocked c;
    const kNcGeometry& geometry = *c.loaded.geometry;
    const Point3 halfway = c.clock.ToolAt(geometry, c.path, c.variables, 2, 5);
    EXPECT_NEAR(halfway.x, 5, kTolerance);
    EXPECT_NEAR(halfway.z, 20, kTolerance);
    const Point3 down = c.clock.ToolAt(geometry, c.path, c.variables, 1, 3);
    EXPECT_NEAR(down.z, 260, kTolerance);
    // A dwell waits where it is; past its time the tool is at the block's end.
    EXPECT_NEAR(c.clock.ToolAt(geometry, c.path, c.variables, 4, 1).x, 10, kTolerance);
    EXPECT_NEAR(c.clock.ToolAt(geometry, c.path, c.variables, 2, 99).x, 10, kTolerance);
}

TEST(ProgramClockTest, ExtendsASliceAtATime) {
    const LoadedGeometry loaded(kProgram);
    MachinePath path;
    const FeedVariables variables;
    ProgramClock clock;
    path.Extend(*loaded.geometry, 3);
    // No further than the path is built.
    clock.Extend(*loaded.geometry, path, variables, 4800, 10);
    EXPECT_EQ(clock.TimedBlocks(), 3);
    path.Extend(*loaded.geometry, 6);
    clock.Extend(*loaded.geometry, path, variables, 4800, 6);
    EXPECT_EQ(clock.TimedBlocks(), 6);
    EXPECT_NEAR(clock.EndOf(4), 18, kTolerance);
    clock.Clear();
    EXPECT_EQ(clock.TimedBlocks(), 0);
    EXPECT_EQ(clock.BlockAt(3), 0);
}

}  // namespace
}  // namespace tolvex
