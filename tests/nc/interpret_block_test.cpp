/*
 * Tests kNcGeometry::InterpretBlock on the loaded interpreter. A table of small programs checks
 * where the last block ends, read through index 0. Single tests check what special blocks leave in
 * the columns and extents: dwells, reference return G28, tool change M06, subprogram end M99,
 * non-arc motions, comment errors and huge numbers. Each line adds one block after block zero, and
 * block zero sits at Z 500, so an untouched Z reads 500.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Lines interpreted in order; where the last block ends.
struct EndPointCase {
    // Test name, the lines fed in order, and the absolute end point the last block must reach.
    const char* name;
    std::vector<std::string> lines;
    double x;
    double y;
    double z;
};

class EndPoints : public testing::TestWithParam<EndPointCase> {};

TEST_P(EndPoints, OfTheLastBlock) {
    const EndPointCase& c = GetParam();
    kNcGeometry geometry = LoadedGeometry();
    for (const std::string& line : c.lines) {
        geometry.InterpretBlock(line);
    }
    // Block zero is counted too, so n lines give n + 1 blocks, even when a line is empty.
    EXPECT_EQ(geometry.BlockCount(), static_cast<int>(c.lines.size()) + 1);
    EXPECT_EQ(geometry.AbsoluteX(0), c.x);
    EXPECT_EQ(geometry.AbsoluteY(0), c.y);
    EXPECT_EQ(geometry.AbsoluteZ(0), c.z);
}

// After G92X0Y0 the point stays at (10, 10), and a following X5. lands at 15. A G28 block drops
// its M06 and stays at (3, 4, 5), while M06 or M99 alone goes to (0, 0, 500). A sign or point with
// no digits reads as X 0.
INSTANTIATE_TEST_SUITE_P(
    Programs, EndPoints,
    testing::Values(
        EndPointCase{"Absolute", {"G01X10.Y5.Z-1.\n"}, 10, 5, -1},
        EndPointCase{"WordsCarry", {"G01X10.Y5.\n", "Y7.\n"}, 10, 7, 500},
        EndPointCase{"DwellDoesNotMove", {"G01X3.\n", "G04X1.5\n"}, 3, 0, 500},
        EndPointCase{"DwellWithPDoesNotMove", {"G01X3.\n", "G04P500\n"}, 3, 0, 500},
        EndPointCase{"G4OfG41IsNoDwell", {"G41D1G01X5.\n"}, 5, 0, 500},
        EndPointCase{"ReferenceReturnDoesNotMove", {"G01X3.Y4.\n", "G28X0Y0\n"}, 3, 4, 500},
        // The G91 goes with the dropped text: the next block is still absolute.
        EndPointCase{"ReferenceReturnDropsG91", {"G01X3.\n", "G91G28Z0\n", "X5.\n"}, 5, 0, 500},
        EndPointCase{"ToolChange", {"G01X3.Y4.Z5.\n", "M06T2\n"}, 0, 0, 500},
        EndPointCase{"ToolChangeM6", {"G01X3.Y4.Z5.\n", "T2M6\n"}, 0, 0, 500},
        EndPointCase{
            "ReferenceReturnBeforeToolChange", {"G01X3.Y4.Z5.\n", "G91G28Z0M06\n"}, 3, 4, 5},
        EndPointCase{"SubprogramEnd", {"G01X3.Y4.Z5.\n", "M99\n"}, 0, 0, 500},
        EndPointCase{"SubprogramEndAfterG91", {"G91G01X3.\n", "M99\n"}, 0, 0, 500},
        EndPointCase{"CoordinateSettingStays", {"G01X10.Y10.\n", "G92X0Y0\n"}, 10, 10, 500},
        EndPointCase{"IncrementalAfterCoordinateSetting",
                     {"G01X10.Y10.\n", "G92X0Y0\n", "X5.\n"},
                     15,
                     10,
                     500},
        EndPointCase{"Incremental", {"G91G01X10.\n"}, 10, 0, 500},
        // The block has no X: X adds nothing.
        EndPointCase{"IncrementalAddsOnlyWrittenAxes", {"G91G01X10.\n", "Y5.\n"}, 10, 5, 500},
        // Switching back to G90 ends at the block's own absolute targets.
        EndPointCase{"AbsoluteAfterIncremental", {"G91G01X10.Y2.\n", "G90X5.\n"}, 5, 2, 500},
        // Y was filled in absolute by the G90 block, so later blocks carry an absolute Y.
        EndPointCase{
            "AbsoluteFillIn", {"G91G01X10.Y7.\n", "Y3.\n", "G90X20.\n", "X30.\n"}, 30, 10, 500},
        EndPointCase{"CommentIsNoWord", {"G01X1.(X9.Y9.)\n"}, 1, 0, 500},
        EndPointCase{"LineCommentIsNoWord", {"G01X1.//Y9.\n"}, 1, 0, 500},
        EndPointCase{"InsideBlockComment", {"G01X1.\n", "/*\n", "X9.\n", "*/Y2.\n"}, 1, 2, 500},
        EndPointCase{"VariableFeedIsNoMove", {"G01X1.F$FAST_FEED\n"}, 1, 0, 500},
        EndPointCase{"EmptyText", {"G01X1.\n", ""}, 1, 0, 500},
        EndPointCase{"ExponentIsNotRead", {"G01X1E999\n"}, 1, 0, 500},
        EndPointCase{"SignAlone", {"G01X5.\n", "X-\n"}, 0, 0, 500},
        EndPointCase{"PointAlone", {"G01X5.\n", "X.\n"}, 0, 0, 500}),
    CaseName());

// Inside a G04 block, X1.5 is the dwell time, so the X column keeps 3 and its text "X3.". Column
// group00 records 4 for block 2.
TEST(InterpretBlock, DwellTimeIsNoCoordinate) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G01X3.\n", "G04X1.5\n"});
    EXPECT_EQ(geometry.ProgrammedX(2), 3.0);
    EXPECT_EQ(geometry.x.lastText(), "X3.");
    EXPECT_EQ(geometry.group00.at(2), 4.0);
}

// The X and Y of a G28 block never count, and the following Z move adds no X or Y. Both axes keep
// their sentinels.
TEST(InterpretBlock, ReferenceReturnSetsNoUsedAxis) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G28X10.Y10.\n", "G01Z1.\n"});
    EXPECT_EQ(geometry.maxX, -9999.0);
    EXPECT_EQ(geometry.minY, 9999.0);
}

// The tool change moves to (0, 0) and restarts all four extents there, dropping X100 and Y-50.
TEST(InterpretBlock, ToolChangeRestartsTheExtents) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G01X100.Y-50.\n", "M06T2\n"});
    EXPECT_EQ(geometry.maxX, 0.0);
    EXPECT_EQ(geometry.minX, 0.0);
    EXPECT_EQ(geometry.maxY, 0.0);
    EXPECT_EQ(geometry.minY, 0.0);
    // This G28 block drops its M06 and does not move, so the extents stay at 0.
    InterpretLines(geometry, {"G91G28Z0M06\n"});
    EXPECT_EQ(geometry.minY, 0.0);
}

// M99 leaves rapid absolute mode. The next X5. is taken as 5, not 3 + 5, and Z is back at 500.
TEST(InterpretBlock, SubprogramEndLeavesAbsoluteRapid) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G91G01X3.\n", "M99\n", "X5.\n"});
    EXPECT_TRUE(geometry.IsRapid(3));
    EXPECT_EQ(geometry.AbsoluteX(3), 5.0);
    EXPECT_EQ(geometry.AbsoluteZ(3), 500.0);
}

// G02 at (0, 0) with I5 gets radius 5. G33 and G01 with the same I5 keep a centre and radius of 0.
TEST(InterpretBlock, NonArcMotionsHaveNoCentre) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G02X10.I5.\n", "G33X20.I5.\n", "G01X30.I5.\n"});
    EXPECT_EQ(geometry.Radius(1), 5.0);
    for (int block : {2, 3}) {
        EXPECT_EQ(geometry.CentreX(block), 0.0);
        EXPECT_EQ(geometry.CentreY(block), 0.0);
        EXPECT_EQ(geometry.Radius(block), 0.0);
    }
}

// The interpreter itself never stops: it stores -1 and goes on, its caller decides.
TEST(InterpretBlock, CommentSyntaxErrorIsStoredNotFatal) {
    // The stray ")" gives block 2 the state -1, and block 3 still reports -1. Interpretation still
    // goes on: 3 lines and block zero make 4 blocks.
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G01X1.\n", ")\n", "X2.\n"});
    EXPECT_EQ(geometry.CommentState(2), -1);
    EXPECT_EQ(geometry.CommentState(3), -1);
    EXPECT_EQ(geometry.BlockCount(), 4);
}

// 400 nines are beyond the range of a double and read as infinity. Block 5 is incremental, so it
// adds minus infinity to the plus infinity that block 1 left (the dwells do not move), giving NaN.
// 8 lines and block zero make 9 blocks.
TEST(InterpretBlock, HugeNumbersDoNotOverflow) {
    kNcGeometry geometry = LoadedGeometry();
    const std::string digits(400, '9');
    InterpretLines(geometry, {"G01X" + digits + "\n", "G04X" + digits + "\n", "G04X1E999\n",
                              "G04X-1E999\n", "G91X-" + digits + "\n", "G02X1.I" + digits + "\n",
                              "G" + digits + "X1.\n", "T" + digits + "D" + digits + "\n"});
    EXPECT_EQ(geometry.BlockCount(), 9);
    EXPECT_TRUE(std::isinf(geometry.AbsoluteX(1)));
    EXPECT_TRUE(std::isnan(geometry.AbsoluteX(5)));
}

}  // namespace
}  // namespace tolvex
