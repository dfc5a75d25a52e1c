/*
 * Checks MachinePath against MachineReader. A path extended over a geometry in slices of any size
 * must hold, block by block, the same moves the reader gives. It must also answer each block's
 * start and end, cycle, holes and spindle state. Both sides are flattened to "block move" strings,
 * so the check compares two plain vectors. Further tests cover reads beyond the blocks built so
 * far, and a path extended with a second, shorter geometry that must drop everything from the
 * first.
 */
#include "machine/machine_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine_reader.h"
#include "tests/machine/machine_text.h"

// The machine path kept for reading in any order: the same moves as the reader's, built a slice
// at a time, and nothing kept for a program without cycles.
namespace tolvex {
namespace {

// Blocks count from 1 at the first line. Block 2 is a G99 G81 cycle with K2 that block 3 carries
// on, and block 6 is an incremental G98 G83 with K2; G80 ends each. A G91 feed and a G90 arc
// follow, so cycle and plain blocks alternate and incremental moves start from where a cycle left
// the tool.
constexpr const char* kProgram =
    "G90 G17 G00 X0 Y0 Z10. M03\n"
    "G99 G81 X10. Y5. Z-5. R2. K2\n"
    "X20.\n"
    "G80 M05\n"
    "G00 X0\n"
    "G91 G98 G83 X5. Z-3. R-6. Q1. K2\n"
    "G80\n"
    "G01 X1. F100.\n"
    "G90 G02 X0 Y5. I-1. J0\n"
    "Z10.\n";

std::vector<std::string> ReaderMoves(const kNcGeometry& geometry) {
    std::vector<std::string> moves;
    MachineReader reader(geometry);
    while (reader.Next()) {
        for (const MachineMove& move : reader.Moves()) {
            moves.push_back(std::to_string(move.block) + " " + MoveText(move));
        }
    }
    return moves;
}

// Starts at block 1, as the reader does. BuiltBlocks() counts block 0 too, so a path built to 3
// holds blocks 0 to 2.
std::vector<std::string> PathMoves(const MachinePath& path) {
    std::vector<std::string> moves;
    for (int block = 1; block < path.BuiltBlocks(); ++block) {
        for (const MachineMove& move : path.MovesOf(block)) {
            moves.push_back(std::to_string(move.block) + " " + MoveText(move));
        }
    }
    return moves;
}

TEST(MachinePathTest, HoldsTheReadersMovesWhateverTheSlices) {
    const auto geometry = Interpreted(kProgram);
    const std::vector<std::string> expected = ReaderMoves(*geometry);
    // Slice 3 builds blocks 0 to 2 in the first call and 3 to 5 in the next, so block 3 carries on
    // block 2's cycle across two calls. Slice 100 builds everything at once with an upTo past the
    // block count.
    for (const int slice : {1, 2, 3, 100}) {
        SCOPED_TRACE(slice);
        MachinePath path;
        for (int upTo = slice; path.BuiltBlocks() < geometry->BlockCount(); upTo += slice) {
            path.Extend(*geometry, upTo);
        }
        EXPECT_EQ(PathMoves(path), expected);
    }
}

TEST(MachinePathTest, EndsStartsAndCycles) {
    const auto geometry = Interpreted(kProgram);
    MachinePath path;
    path.Extend(*geometry, geometry->BlockCount());
    EXPECT_TRUE(path.HasCycles());
    EXPECT_EQ(path.CycleBlocks(), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(path.EndOf(0), (Point3{0, 0, 500}));
    // The G99 cycle at block 2 drills (10, 5) twice and ends at R = 2, which becomes block 3's
    // start. The G98 cycle at block 6 starts at Z 2, so it returns there, and block 8's
    // incremental X1. adds to its X of 10.
    EXPECT_EQ(path.EndOf(2), (Point3{10, 5, 2}));
    EXPECT_EQ(path.StartOf(3), (Point3{10, 5, 2}));
    EXPECT_EQ(path.EndOf(5), (Point3{0, 5, 2}));  // Z stays at R after the cycle
    EXPECT_EQ(path.EndOf(6), (Point3{10, 5, 2}));
    EXPECT_EQ(path.EndOf(8), (Point3{11, 5, 2}));
    EXPECT_EQ(path.EndOf(10), (Point3{0, 5, 10}));
    ASSERT_NE(path.CycleOf(6), nullptr);
    EXPECT_EQ(path.CycleOf(6)->code, 83);
    EXPECT_EQ(path.CycleOf(5), nullptr);
    ASSERT_EQ(path.HolesOf(6).size(), 2u);
    EXPECT_EQ(path.HolesOf(6)[1], kPoint(10, 5));
    EXPECT_EQ(path.HolesOf(2).size(), 2u);
    EXPECT_TRUE(path.HolesOf(4).empty());
    // The G02 centre is the start (11, 5) plus I -1, J 0, that is (10, 5).
    const BlockMoves arc = path.MovesOf(9);
    ASSERT_EQ(arc.size(), 1u);
    EXPECT_EQ(MoveText(arc[0]), "cw 0,5,2 around 10,5,2");
    EXPECT_EQ(path.SpindleAt(1), Spindle::Clockwise);
    EXPECT_EQ(path.SpindleAt(4), Spindle::Clockwise);
    // The M05 of block 4 takes effect only from block 5.
    EXPECT_EQ(path.SpindleAt(5), Spindle::Off);
}

TEST(MachinePathTest, KeepsNothingForAProgramWithoutCycles) {
    const auto geometry = Interpreted("G00 X0 Y0 Z5.\nG01 Z-1. F100.\nX20.\nG02 X0 I-10.\n");
    MachinePath path;
    path.Extend(*geometry, geometry->BlockCount());
    EXPECT_FALSE(path.HasCycles());
    for (int block = 1; block < geometry->BlockCount(); ++block) {
        EXPECT_EQ(path.EndOf(block), (Point3{geometry->AbsoluteX(block), geometry->AbsoluteY(block),
                                             geometry->AbsoluteZ(block)}));
        EXPECT_EQ(path.MovesOf(block).size(), 1u);
    }
}

// Reads beyond the built blocks give no moves, and EndOf repeats the last built end.
TEST(MachinePathTest, ReadsPastTheBuiltBlocksAsEmpty) {
    const auto geometry = Interpreted(kProgram);
    MachinePath path;
    path.Extend(*geometry, 3);
    EXPECT_EQ(path.BuiltBlocks(), 3);
    EXPECT_TRUE(path.MovesOf(5).empty());
    EXPECT_EQ(path.EndOf(7), path.EndOf(2));
    path.Extend(*geometry, geometry->BlockCount());
    EXPECT_EQ(path.BuiltBlocks(), geometry->BlockCount());
}

TEST(MachinePathTest, StartsAgainForAnotherProgram) {
    const auto first = Interpreted(kProgram);
    const auto second = Interpreted("G00 X1. Y1. Z1.\n");
    MachinePath path;
    path.Extend(*first, first->BlockCount());
    path.Extend(*second, second->BlockCount());
    // Two blocks are block 0 and the second program's single line, so nothing of the first program
    // is left.
    EXPECT_EQ(path.BuiltBlocks(), 2);
    EXPECT_FALSE(path.HasCycles());
    EXPECT_EQ(path.EndOf(1), (Point3{1, 1, 1}));
}

}  // namespace
}  // namespace tolvex
