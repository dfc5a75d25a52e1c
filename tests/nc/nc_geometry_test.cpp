/*
 * Tests the state kNcGeometry keeps per block: the block zero of a new loaded interpreter, the
 * index rules of the per-block accessors, how compensation is reported, what Reset clears, and
 * that every word column holds one entry per block. The text forms carry three decimals, as in
 * "X12.500".
 */
#include "nc/nc_geometry.h"

#include <gtest/gtest.h>

#include "tests/nc/interpreter_fixture.h"

namespace tolvex {
namespace {

// Block zero is a rapid G90G00G17 block at (0, 0, 500) with no compensation. The extents hold the
// sentinels max -9999 and min 9999, and F has no entry yet.
TEST(NcGeometry, NewObjectHoldsBlockZero) {
    const kNcGeometry geometry = LoadedGeometry();
    EXPECT_EQ(geometry.BlockCount(), 1);
    EXPECT_EQ(geometry.BlockText(0), "G90G00G17");
    EXPECT_EQ(geometry.AbsoluteX(0), 0.0);
    EXPECT_EQ(geometry.AbsoluteZ(0), 500.0);
    EXPECT_EQ(geometry.AbsoluteZText(0), "Z500.000");
    EXPECT_TRUE(geometry.IsRapid(0));
    EXPECT_EQ(geometry.Compensation(0), 0);
    EXPECT_EQ(geometry.CommentState(0), 0);
    EXPECT_EQ(geometry.x.lastText(), "X0.000");
    EXPECT_EQ(geometry.t.lastText(), "T00");
    EXPECT_EQ(geometry.f.count(), 0);
    EXPECT_EQ(geometry.maxX, -9999.0);
    EXPECT_EQ(geometry.minY, 9999.0);
}

// Index 0 reads the last block, and 99 is past the end, so it clamps to the last block as well.
// Block 2 carries its motion from block 1 and is not rapid.
TEST(NcGeometry, IndexZeroReadsTheLastBlockAndIndexesPastTheEndClamp) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G01X12.5Y-0.25\n", "X7.\n"});
    EXPECT_EQ(geometry.BlockCount(), 3);
    EXPECT_EQ(geometry.AbsoluteX(0), 7.0);
    EXPECT_EQ(geometry.AbsoluteX(1), 12.5);
    EXPECT_EQ(geometry.AbsoluteX(99), 7.0);
    EXPECT_EQ(geometry.AbsoluteXText(1), "X12.500");
    EXPECT_EQ(geometry.AbsoluteYText(1), "Y-0.250");
    EXPECT_EQ(geometry.ProgrammedY(2), -0.25);
    EXPECT_EQ(geometry.BlockText(0), "G90G00G17");
    EXPECT_EQ(geometry.BlockText(2), "X7.\n");
    EXPECT_FALSE(geometry.IsRapid(2));
}

// G40 cancels compensation and is reported as 0, not 40.
TEST(NcGeometry, CompensationReportsFortyAsZero) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G41D1G01X1.\n", "G42X2.\n", "G40X3.\n"});
    EXPECT_EQ(geometry.Compensation(1), 41);
    EXPECT_EQ(geometry.Compensation(2), 42);
    EXPECT_EQ(geometry.Compensation(3), 0);
}

TEST(NcGeometry, ResetForgetsTheProgramAndTheMarkers) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G01X10.Y10.\n", "/* OPEN\n"});
    geometry.Reset();
    EXPECT_EQ(geometry.BlockCount(), 1);
    EXPECT_EQ(geometry.AbsoluteX(0), 0.0);
    EXPECT_EQ(geometry.maxX, -9999.0);
    EXPECT_EQ(geometry.x.count(), 1);
    EXPECT_EQ(geometry.motion.count(), 1);
    // After the reset only "(" ")" are comment markers.
    geometry.InterpretBlock("/* X5.\n");
    EXPECT_EQ(geometry.CommentState(0), 0);
    EXPECT_EQ(geometry.AbsoluteX(0), 5.0);
    geometry.InterpretBlock("X6.(Y7.)\n");
    EXPECT_EQ(geometry.CommentState(0), 1);
    EXPECT_EQ(geometry.AbsoluteY(0), 0.0);
}

// A comment-only line, an empty line, a G65 call and a tool change each still add one entry and
// one text to every column. F has one entry fewer than there are blocks because block zero gives
// it none.
TEST(NcGeometry, EveryColumnHoldsOneEntryPerBlock) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G02X10.Y0I5.\n", "(ONLY A COMMENT)\n", "", "G00G01X1.\n",
                              "G65P9010\n", "M06T2\n"});
    const int blocks = geometry.BlockCount();
    EXPECT_EQ(blocks, 7);
    for (const kNcWord* column :
         {&geometry.x, &geometry.y, &geometry.z, &geometry.i, &geometry.j, &geometry.k, &geometry.t,
          &geometry.h, &geometry.d, &geometry.motion, &geometry.plane, &geometry.distanceMode,
          &geometry.workOffset}) {
        EXPECT_EQ(column->count(), blocks);
        EXPECT_EQ(column->textCount(), blocks);
    }
    EXPECT_EQ(geometry.f.count(), blocks - 1);
}

}  // namespace
}  // namespace tolvex
