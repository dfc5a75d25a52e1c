/*
 * Tests ReadBlockWords and MayHoldMachineWords. ReadBlockWords reads one line of program text into
 * a BlockWords: the cycle parameters, the motion, plane, cycle and return-level G codes, and the
 * spindle M codes. Absent fields test false. MayHoldMachineWords is a quick text check, and it
 * must say true for any line those words could appear in.
 */
#include "machine/block_words.h"

#include <gtest/gtest.h>

// The words the machine reads beyond the interpreter's columns.
namespace tolvex {
namespace {

TEST(BlockWordsTest, ReadsTheCycleWords) {
    // R.5 reads as 0.5 and Q-1 as -1, while X, Y and Z are only checked for being present.
    const BlockWords words = ReadBlockWords("G99G83X1.Y2.Z-3.R.5Q-1.P250K3L4\n");
    EXPECT_TRUE(words.x);
    EXPECT_TRUE(words.y);
    EXPECT_TRUE(words.z);
    EXPECT_EQ(words.r, 0.5);
    EXPECT_EQ(words.q, -1);
    EXPECT_EQ(words.p, 250);
    EXPECT_EQ(words.k, 3);
    EXPECT_EQ(words.l, 4);
    EXPECT_EQ(words.cycle, 83);
    EXPECT_EQ(words.returnLevel, 99);
    // G83 fills the cycle field and G99 the return level, so no motion code is set.
    EXPECT_FALSE(words.motion);
}

TEST(BlockWordsTest, AWordOfTheFirstLetterCounts) {
    // The second R is ignored, and the missing Q tests false.
    const BlockWords words = ReadBlockWords("G81 R2. R5.");
    EXPECT_EQ(words.r, 2);
    EXPECT_FALSE(words.q);
}

TEST(BlockWordsTest, ReadsTheGroupsALineWrites) {
    const BlockWords words = ReadBlockWords("G01 G18 G80 X1.");
    EXPECT_EQ(words.motion, 1);
    EXPECT_EQ(words.plane, 18);
    EXPECT_EQ(words.cycle, 80);
    EXPECT_FALSE(words.returnLevel);
}

TEST(BlockWordsTest, ReadsTheSpindleCodes) {
    // M3 and M4 set the direction before the block and M6 sets Off. M5 and M30 instead stop the
    // spindle after the block.
    EXPECT_EQ(ReadBlockWords("M3 S100").spindleBefore, Spindle::Clockwise);
    EXPECT_EQ(ReadBlockWords("M04").spindleBefore, Spindle::CounterClockwise);
    EXPECT_EQ(ReadBlockWords("T1 M06").spindleBefore, Spindle::Off);
    EXPECT_TRUE(ReadBlockWords("G00 Z10. M05").spindleStopsAfter);
    EXPECT_TRUE(ReadBlockWords("M30").spindleStopsAfter);
    EXPECT_FALSE(ReadBlockWords("M08").spindleBefore);
    EXPECT_FALSE(ReadBlockWords("M08").spindleStopsAfter);
    // Every M word counts: M08 first does not hide M03.
    EXPECT_EQ(ReadBlockWords("M08 M03").spindleBefore, Spindle::Clockwise);
}

TEST(BlockWordsTest, TheCheapTestMissesNothing) {
    // Every line in this first list must be flagged, including a zero-padded G080, a signed G+83
    // and an M inside a parenthesised comment. Every line in the second list must not be flagged.
    for (const char* text : {"G81 X1.", "G080", "G+83", "G98", "G00 M3", "(MILL) X1."}) {
        EXPECT_TRUE(MayHoldMachineWords(text)) << text;
    }
    for (const char* text : {"G01 X1.", "G17 G90", "", "X7. Y8. Z9.", "G41 D1"}) {
        EXPECT_FALSE(MayHoldMachineWords(text)) << text;
    }
}

}  // namespace
}  // namespace tolvex
