/*
 * Checks MachineReader, which steps through an interpreted geometry with Next() and shows each
 * block's moves, start, end, cycle data, holes and modal state. Most cases are a table of programs
 * whose moves PathText flattens to text and compares with the expected machine path. The table
 * covers each canned cycle code, repeats, incremental R, what ends or skips a cycle, and arcs. The
 * direct tests check a program without cycles against the interpreter, spindle and feed state, a
 * cycle block's fields, the bounds on repeat and peck counts, and blocks added after the reader
 * caught up.
 */
#include "machine/machine_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/machine/machine_text.h"
#include "tests/support/case_name.h"

// The machine path read block by block: a block without a cycle is the interpreter's move, a
// cycle block the moves of its holes, and the tool stays where the cycle leaves it.
namespace tolvex {
namespace {

// The moves of every block, "; " between moves and " | " between blocks that move.
std::string PathText(std::string_view program, const MachineOptions& options = {}) {
    const auto geometry = Interpreted(program);
    MachineReader reader(*geometry, options);
    std::string text;
    while (reader.Next()) {
        std::string block;
        Point3 from = reader.Start();
        for (const MachineMove& move : reader.Moves()) {
            // Drops any move that ends where the one before it ended, so the expected texts list
            // only moves that go somewhere. Dwells and arcs are kept regardless, since a dwell
            // never moves and a full-circle arc ends at its start.
            if (move.kind == MoveKind::Dwell || move.IsArc() || move.end != from) {
                block += (block.empty() ? "" : "; ") + MoveText(move);
            }
            // Updated after dropped moves too, so each move is compared with the true previous
            // position.
            from = move.end;
        }
        // A block whose moves were all dropped leaves no entry. That is why G80 blocks and cycles
        // that drill nothing are absent from the expected texts.
        if (!block.empty()) {
            text += (text.empty() ? "" : " | ") + std::to_string(reader.Block()) + ": " + block;
        }
    }
    return text;
}

// One table row: the case's name, the program, and the expected text in PathText's format.
struct PathCase {
    const char* name;
    const char* program;
    const char* path;
};

// Lets gtest print a failing case by its name rather than by the struct's bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

// Every program starts with line 1 "G90 G17 G00 X0 Y0 Z10.": the tool at (0, 0, 10).
const PathCase kPathCases[] = {
    {"DrillReturnsToTheInitialLevel", "G90 G17 G00 X0 Y0 Z10.\nG98 G81 X10. Y5. Z-5. R2.\n",
     "1: rapid 0,0,10 | 2: rapid 10,5,10; rapid 10,5,2; feed 10,5,-5; rapid 10,5,10"},
    {"DrillReturnsToR", "G90 G17 G00 X0 Y0 Z10.\nG99 G81 X10. Y5. Z-5. R2.\nX20.\n",
     "1: rapid 0,0,10 | 2: rapid 10,5,10; rapid 10,5,2; feed 10,5,-5; rapid 10,5,2 | "
     "3: rapid 20,5,2; feed 20,5,-5; rapid 20,5,2"},
    {"DwellOfPInMilliseconds", "G90 G17 G00 X0 Y0 Z10.\nG82 X0 Y0 Z-1. R1. P1500\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,1; feed 0,0,-1; dwell 1.5; rapid 0,0,10"},
    {"DeepHoleBackToR", "G90 G17 G00 X0 Y0 Z10.\nG83 X0 Y0 Z-5. R1. Q2.5\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,1; feed 0,0,-1.5; rapid 0,0,1; rapid 0,0,-1.246; "
     "feed 0,0,-4; rapid 0,0,1; rapid 0,0,-3.746; feed 0,0,-5; rapid 0,0,10"},
    {"ChipBreakingBacksOffALittle", "G90 G17 G00 X0 Y0 Z10.\nG73 X0 Y0 Z-3. R1. Q2.\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,1; feed 0,0,-1; rapid 0,0,-0.746; feed 0,0,-3; "
     "rapid 0,0,10"},
    {"PeckWithoutQGoesDownOnce", "G90 G17 G00 X0 Y0 Z10.\nG83 X0 Y0 Z-3. R1.\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,1; feed 0,0,-3; rapid 0,0,10"},
    {"TappingComesOutAtTheFeedRate", "G90 G17 G00 X0 Y0 Z10.\nG98 G84 X0 Y0 Z-8. R3.\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,3; feed 0,0,-8; feed 0,0,3; rapid 0,0,10"},
    {"ReamingComesOutAtTheFeedRate", "G90 G17 G00 X0 Y0 Z10.\nG99 G85 X0 Y0 Z-8. R3.\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,3; feed 0,0,-8; feed 0,0,3"},
    {"BoringWithDwellComesOutAtTheFeedRate", "G90 G17 G00 X0 Y0 Z10.\nG89 X0 Y0 Z-8. R3. P200\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,3; feed 0,0,-8; dwell 0.2; feed 0,0,3; rapid 0,0,10"},
    {"BoringWithoutPRapidsOut", "G90 G17 G00 X0 Y0 Z10.\nG86 X0 Y0 Z-8. R3.\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,3; feed 0,0,-8; rapid 0,0,10"},
    {"FineBoringShiftsOffTheWall", "G90 G17 G00 X0 Y0 Z10.\nG76 X0 Y0 Z-8. R3. Q0.5\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,3; feed 0,0,-8; rapid 0.5,0,-8; rapid 0.5,0,10; "
     "rapid 0,0,10"},
    {"BackBoringGoesDownOffCentre", "G90 G17 G00 X0 Y0 Z10.\nG87 X0 Y0 Z-2. R-20. Q1.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,-20; rapid 0,0,-20; feed 0,0,-2; "
     "rapid 1,0,-2; rapid 1,0,10; rapid 0,0,10"},
    {"ManualBoringComesOutToR", "G90 G17 G00 X0 Y0 Z10.\nG88 X0 Y0 Z-8. R3. P100\n",
     "1: rapid 0,0,10 | 2: rapid 0,0,3; feed 0,0,-8; dwell 0.1; rapid 0,0,3; rapid 0,0,10"},
    {"RepeatsInG90DrillTheSameHole", "G90 G17 G00 X0 Y0 Z10.\nG99 G81 X5. Y0 Z-1. R1. K2\n",
     "1: rapid 0,0,10 | 2: rapid 5,0,10; rapid 5,0,1; feed 5,0,-1; rapid 5,0,1; feed 5,0,-1; "
     "rapid 5,0,1"},
    {"RepeatsInG91MoveOn", "G90 G17 G00 X0 Y0 Z10.\nG91 G99 G81 X5. Y1. Z-3. R-8. L2\n",
     "1: rapid 0,0,10 | 2: rapid 5,1,10; rapid 5,1,2; feed 5,1,-1; rapid 5,1,2; rapid 10,2,2; "
     "feed 10,2,-1; rapid 10,2,2"},
    {"NoRepeatDrillsNothing", "G90 G17 G00 X0 Y0 Z10.\nG81 X5. Y0 Z-1. R1. K0\n",
     "1: rapid 0,0,10"},
    {"IncrementalRCountsFromTheInitialLevel",
     "G90 G17 G00 X0 Y0 Z10.\nG91 G99 G81 X1. Z-2. R-5.\nX1.\nX1. R-6.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,5; feed 1,0,3; rapid 1,0,5 | "
     "3: rapid 2,0,5; feed 2,0,3; rapid 2,0,5 | 4: rapid 3,0,5; rapid 3,0,4; feed 3,0,2; "
     "rapid 3,0,4"},
    {"ZAloneDrillsWhereTheToolIs", "G90 G17 G00 X0 Y0 Z10.\nG99 G81 X1. Z-2. R1.\nZ-4.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,1; feed 1,0,-2; rapid 1,0,1 | "
     "3: feed 1,0,-4; rapid 1,0,1"},
    {"OtherWordsDrillNothing", "G90 G17 G00 X0 Y0 Z10.\nG81 X1. Z-2. R1.\nM05\nF200.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,1; feed 1,0,-2; rapid 1,0,10"},
    // Axis words for something else than a hole: a return to the reference point, a new origin
    // (read as the interpreter reads G92: an incremental rapid, G91 from there on), a dwell.
    {"AReturnASettingOrADwellInACycleDrillsNothing",
     "G90 G17 G00 X0 Y0 Z10.\nG81 X1. Z-2. R1.\nG28 X0 Y0\nG92 X10.\nG04 X1.\nX3.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,1; feed 1,0,-2; rapid 1,0,10 | "
     "4: rapid 11,0,10 | 5: dwell 1 | "
     "6: rapid 14,0,10; rapid 14,0,1; feed 14,0,-2; rapid 14,0,10"},
    {"G80EndsTheCycle", "G90 G17 G00 X0 Y0 Z10.\nG81 X1. Z-2. R1.\nG80\nX5.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,1; feed 1,0,-2; rapid 1,0,10 | "
     "4: rapid 5,0,10"},
    {"AMotionCodeEndsTheCycle", "G90 G17 G00 X0 Y0 Z10.\nG81 X1. Z-2. R1.\nG01 X5.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,1; feed 1,0,-2; rapid 1,0,10 | "
     "3: feed 5,0,10"},
    {"AToolBelowRGoesUpFirst", "G90 G17 G00 X0 Y0 Z-3.\nG98 G81 X1. Z-5. R1.\n",
     "1: rapid 0,0,-3 | 2: rapid 0,0,1; rapid 1,0,1; feed 1,0,-5; rapid 1,0,1"},
    {"AnotherPlaneDrillsNothing", "G90 G17 G00 X0 Y0 Z10.\nG18 G81 X1. Z-2. R1.\nG17 G80\n",
     "1: rapid 0,0,10"},
    {"NoRDrillsNothing", "G90 G17 G00 X0 Y0 Z10.\nG81 X1. Z-2.\n", "1: rapid 0,0,10"},
    {"NoZDrillsNothing", "G90 G17 G00 X0 Y0 Z10.\nG81 X1. R2.\n", "1: rapid 0,0,10"},
    // After the cycle the tool is at the initial level, not at the hole's bottom where the
    // interpreter has it: a block that leaves Z out stays there.
    {"TheLevelOutlivesTheCycle", "G90 G17 G00 X0 Y0 Z10.\nG81 X1. Z-2. R1.\nG80\nG00 X5.\nZ3.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,1; feed 1,0,-2; rapid 1,0,10 | "
     "4: rapid 5,0,10 | 5: rapid 5,0,3"},
    {"IncrementalMovesFromWhereTheCycleLeftTheTool",
     "G90 G17 G00 X0 Y0 Z10.\nG91 G81 X1. Z-2. R-8. K3\nG80\nG00 X1. Z-1.\n",
     "1: rapid 0,0,10 | 2: rapid 1,0,10; rapid 1,0,2; feed 1,0,0; rapid 1,0,10; rapid 2,0,10; "
     "rapid 2,0,2; feed 2,0,0; rapid 2,0,10; rapid 3,0,10; rapid 3,0,2; feed 3,0,0; "
     "rapid 3,0,10 | 4: rapid 4,0,9"},
    {"ArcsHaveTheirCentre", "G90 G17 G00 X10. Y0 Z10.\nG03 X0 Y10. I-10. J0\nG18 G02 X0 Z0 K-5.\n",
     "1: rapid 10,0,10 | 2: ccw 0,10,10 around 0,0,10 | 3: cw 0,10,0 around 0,10,5"},
    {"AnArcWithoutCentreGoesStraight", "G90 G17 G00 X10. Y0 Z10.\nG02 X0 Y10. R10.\n",
     "1: rapid 10,0,10 | 2: feed 0,10,10"},
    {"ADwellWaits", "G90 G17 G00 X0 Y0 Z10.\nG04 X1.5\nG04 P250\n",
     "1: rapid 0,0,10 | 2: dwell 1.5 | 3: dwell 0.25"},
};

// In DeepHoleBackToR, R is 1 and Q is 2.5. The first peck feeds to -1.5 and rapids back to R, then
// rapids down to -1.246, just above the last depth, and feeds 2.5 further to -4. The last peck
// stops at Z -5, and the tool returns to the initial level 10. G73 backs off by the same small
// amount instead of going to R: from -1 to -0.746.
class MachinePathTextTest : public ::testing::TestWithParam<PathCase> {};

// In IncrementalRCountsFromTheInitialLevel, G91 R counts from the initial level 10 and Z counts
// from R: R-5 gives 5 and Z-2 gives 3. Block 4's R-6 counts from 10 again, not from the tool at 5,
// which gives R 4 and a bottom of 2. In RepeatsInG91MoveOn, L2 drills a second hole a further X5
// Y1 on, whereas in G90 repeats drill the same spot.
TEST_P(MachinePathTextTest, MovesAsTheMachineMovesThem) {
    // In BackBoringGoesDownOffCentre, Q1 shifts X by 1 on the way down to R -20 and on the way
    // out. The cut itself goes up on centre from R to Z -2.
    EXPECT_EQ(PathText(GetParam().program), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Programs, MachinePathTextTest, ::testing::ValuesIn(kPathCases),
                         CaseName());

// Every block here gives one move that ends at the interpreter's absolute position, including the
// G92, the tool change, the dwell, M99 and G28. The count is BlockCount() - 1 because the reader
// starts at block 1.
TEST(MachineReaderTest, AProgramWithoutCyclesIsTheInterpretersPath) {
    const auto geometry = Interpreted(
        "G90 G17 G00 X0 Y0 Z5.\nG01 Z-1. F100.\nG91 X20.\nY10.\nG90 G02 X0 Y10. I-10. J0\n"
        "G92 X5.\nT2 M06\nG04 X1.\nM99\nG28 X0 Y0\n");
    MachineReader reader(*geometry);
    int blocks = 0;
    while (reader.Next()) {
        ++blocks;
        const int b = reader.Block();
        SCOPED_TRACE(b);
        ASSERT_EQ(reader.Moves().size(), 1u);
        EXPECT_TRUE(reader.IsPlain());
        EXPECT_EQ(reader.Offset(), Point3{});
        const Point3 interpreted{geometry->AbsoluteX(b), geometry->AbsoluteY(b),
                                 geometry->AbsoluteZ(b)};
        EXPECT_EQ(reader.End(), interpreted);
        EXPECT_EQ(reader.Moves()[0].end, interpreted);
    }
    EXPECT_EQ(blocks, geometry->BlockCount() - 1);
}

TEST(MachineReaderTest, TheSpindleTurnsStopsAndReversesForTapping) {
    const auto geometry =
        Interpreted("G90 G17 G00 X0 Y0 Z10. S500 M03\nG84 X0 Y0 Z-5. R2.\nG80 M05\nG01 X1.\n");
    MachineReader reader(*geometry);
    ASSERT_TRUE(reader.Next());
    // M03 is in force in its own block, unlike the M05 below.
    EXPECT_EQ(reader.State().spindle, Spindle::Clockwise);
    ASSERT_TRUE(reader.Next());
    std::vector<Spindle> spindles;
    for (const MachineMove& move : reader.Moves()) {
        spindles.push_back(move.spindle);
    }
    // G84 taps in with the spindle clockwise and reverses it for the feed back up to R. It turns
    // clockwise again for the rapid to the initial level.
    EXPECT_EQ(spindles, (std::vector<Spindle>{Spindle::Clockwise, Spindle::Clockwise,
                                              Spindle::CounterClockwise, Spindle::Clockwise}));
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.State().spindle, Spindle::Clockwise);  // M05 stops it after the block
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.State().spindle, Spindle::Off);
}

TEST(MachineReaderTest, BoringStopsTheSpindleToComeOut) {
    const auto geometry = Interpreted("G00 X0 Y0 Z10. M03\nG86 X0 Y0 Z-5. R2.\n");
    MachineReader reader(*geometry);
    ASSERT_TRUE(reader.Next());
    ASSERT_TRUE(reader.Next());
    // G86 makes three moves: a rapid to R, a feed to the bottom, then the retract with the spindle
    // stopped.
    ASSERT_EQ(reader.Moves().size(), 3u);
    EXPECT_EQ(reader.Moves()[1].spindle, Spindle::Clockwise);
    EXPECT_EQ(reader.Moves()[2].spindle, Spindle::Off);
    EXPECT_EQ(reader.Moves()[2].role, MoveRole::Retract);
}

TEST(MachineReaderTest, FeedAndToolAreThoseInForce) {
    const auto geometry = Interpreted("G00 X0 Y0 Z10.\nT3 M06\nG01 X1. F250.\nX2.\n");
    MachineReader reader(*geometry);
    ASSERT_TRUE(reader.Next());
    EXPECT_FALSE(reader.State().feedGiven);
    ASSERT_TRUE(reader.Next());
    // toolChange holds only for the block with M06. Nothing here starts the spindle, so it reads
    // Off.
    EXPECT_TRUE(reader.State().toolChange);
    EXPECT_EQ(reader.State().tool, 3);
    EXPECT_EQ(reader.State().spindle, Spindle::Off);
    ASSERT_TRUE(reader.Next());
    EXPECT_TRUE(reader.State().feedGiven);
    EXPECT_EQ(reader.State().feed, 250);
    ASSERT_TRUE(reader.Next());
    // F250 stays in force for the following block.
    EXPECT_EQ(reader.State().feed, 250);
    EXPECT_FALSE(reader.State().toolChange);
}

TEST(MachineReaderTest, TheCycleBlockTellsItsData) {
    const auto geometry =
        Interpreted("G90 G17 G00 X0 Y0 Z10.\nG91 G99 G83 X5. Z-4. R-8. Q1. P20 K3\n");
    MachineReader reader(*geometry);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Cycle(), nullptr);
    ASSERT_TRUE(reader.Next());
    const CycleBlock* cycle = reader.Cycle();
    ASSERT_NE(cycle, nullptr);
    // The initial level is 10. In G91, R-8 gives r = 2, and Z-4 counted from R gives a bottom of
    // -2. K3 with X5 gives holes at X 5, 10 and 15. P stays 20 as written, and G99 makes R the
    // clear level, so the block ends at (15, 0, 2).
    EXPECT_EQ(cycle->code, 83);
    EXPECT_EQ(cycle->returnLevel, 99);
    EXPECT_EQ(cycle->initialLevel, 10);
    EXPECT_EQ(cycle->r, 2);
    EXPECT_EQ(cycle->bottom, -2);
    EXPECT_EQ(cycle->q, 1);
    EXPECT_EQ(cycle->p, 20);
    EXPECT_EQ(cycle->repeats, 3);
    EXPECT_EQ(cycle->holeCount, 3);
    EXPECT_EQ(cycle->ClearLevel(), 2);
    ASSERT_EQ(reader.Holes().size(), 3u);
    EXPECT_EQ(reader.Holes()[2], kPoint(15, 0));
    EXPECT_FALSE(reader.IsPlain());
    EXPECT_EQ(reader.End(), (Point3{15, 0, 2}));
}

// Hostile counts stay bounded: a repeat count far too large drills the most a block may, a peck
// far too small takes the most pecks a hole may.
TEST(MachineReaderTest, CountsAreBounded) {
    MachineOptions options;
    options.maxRepeats = 5;
    options.maxPecks = 10;
    // R-9 from 10 puts R at 1, and Z-100 puts the bottom at -99. At Q 0.000001 that depth would
    // take about a hundred million pecks, and K asks for about a hundred billion holes. The
    // options cut these to 5 holes of 10 pecks, with each peck one Cut move.
    const auto geometry =
        Interpreted("G90 G17 G00 X0 Y0 Z10.\nG91 G83 X1. Z-100. R-9. Q0.000001 K99999999999\n");
    MachineReader reader(*geometry, options);
    ASSERT_TRUE(reader.Next());
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Holes().size(), 5u);
    int cuts = 0;
    for (const MachineMove& move : reader.Moves()) {
        cuts += move.role == MoveRole::Cut ? 1 : 0;
    }
    EXPECT_EQ(cuts, 5 * 10);
}

TEST(MachineReaderTest, ReadsTheBlocksAddedSinceTheLastRead) {
    auto geometry = Interpreted("G00 X0 Y0 Z10.\n");
    MachineReader reader(*geometry);
    ASSERT_TRUE(reader.Next());
    // Next() returns false once the reader has caught up, yet a later call picks up block 2 after
    // InterpretBlock adds it.
    EXPECT_FALSE(reader.Next());
    geometry->InterpretBlock("G81 X1. Z-1. R1.\n");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Block(), 2);
    EXPECT_NE(reader.Cycle(), nullptr);
}

}  // namespace
}  // namespace tolvex
