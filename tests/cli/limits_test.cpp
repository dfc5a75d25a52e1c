/*
 * Exercises the move budget, the cycle counts the machine path changes, and the escaping of
 * program bytes and file names in reports. It calls the report writers in process rather than the
 * executable. Helpers load a program from bytes, run one report under the name p.nc unless told
 * otherwise, and collect its text through a callback. MachinePath is driven directly through
 * Extend, StoppedAt, MovesOf and HolesOf to inspect a stopped or partly kept path. PathDrawing is
 * prepared through PrepareBefore until IsComplete.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/check_json.h"
#include "cli/check_report.h"
#include "cli/diff_report.h"
#include "cli/explain_report.h"
#include "cli/loaded_program.h"
#include "cli/path_report.h"
#include "machine/machine_path.h"
#include "tests/support/case_name.h"
#include "toolpath/path_render.h"

// What a hostile program costs and what the reports let through of its bytes: the move budget,
// the cycle counts the machine does not do as written, and the escapes of control bytes.
namespace tolvex {
namespace {

// 9,999 holes of a thousand pecks each: thirty million moves from one line.
constexpr const char* kSevenLines =
    "%\nO1000\nG90 G54 G17\nS1000 M03\nG00 X0 Y0 Z10\n"
    "G83 X0 Y0 Z-1000 R1 Q0.000001 K9999 F100\nM30\n";

// Default settings carry the default move budget, which the first test shows as 10000000.
std::string checkText(const std::string& text, CheckSettings settings = {}) {
    const LoadedProgram program = LoadProgramBytes(text);
    return CheckText(CheckProgram("p.nc", program, settings));
}

// Explains one line number of the program, using the library's default rapid rate and the given
// path options.
std::string explainText(const std::string& text, int line, const std::string& name = "p.nc",
                        const MachineOptions& options = {}) {
    const LoadedProgram program = LoadProgramBytes(text);
    std::string out;
    WriteExplainReport(
        name, program, line, kDefaultRapidRate, [&out](std::string_view piece) { out += piece; },
        options);
    return out;
}

std::string pathText(const std::string& text, const MachineOptions& options) {
    const LoadedProgram program = LoadProgramBytes(text);
    std::string out;
    WritePathReport(
        program, CheckFormat::Text, [&out](std::string_view piece) { out += piece; }, options);
    return out;
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(MoveBudgetTest, SevenLinesOfThirtyMillionMovesStopWithAFindingAndMakeNone) {
    const LoadedProgram program = LoadProgramBytes(kSevenLines);
    MachinePath path;
    path.Extend(*program.geometry, program.geometry->BlockCount());
    EXPECT_EQ(path.StoppedAt(), 6);
    EXPECT_TRUE(path.MovesOf(6).empty());
    EXPECT_TRUE(path.CycleBlocks().empty() || path.HolesOf(6).empty());

    CheckSettings settings;
    settings.statistics = true;
    // With statistics on, the report carries the stop, the peck finding and a summary line naming
    // where the path stopped.
    const std::string report = checkText(kSevenLines, settings);
    EXPECT_TRUE(holds(report,
                      "p.nc:6: the machine path stops here: its moves would pass the "
                      "10000000 a run makes at most (--max-moves)\n"))
        << report;
    EXPECT_TRUE(holds(report,
                      "p.nc:6: G83: Q0.000001 would make more than 1000 pecks in the "
                      "hole's depth 1001: it pecks 1.001 deep instead\n"))
        << report;
    EXPECT_TRUE(holds(report, "  the machine path stops at line 6,")) << report;
}

// The window builds its drawing a slice at a time until every block has its element: a path
// that stopped still completes it.
TEST(MoveBudgetTest, ADrawingOfAPathThatStoppedIsBuiltWhole) {
    const LoadedProgram program = LoadProgramBytes(kSevenLines);
    PathDrawing drawing;
    // Each pass prepares the drawing up to one more block. The bound of BlockCount + 1 passes
    // makes the test fail, rather than loop forever, if a stopped path never completes.
    for (int upTo = 1; !drawing.IsComplete(*program.geometry); ++upTo) {
        ASSERT_LE(upTo, program.geometry->BlockCount() + 1);
        drawing.PrepareBefore(*program.geometry, upTo);
    }
    EXPECT_EQ(drawing.machine.StoppedAt(), 6);
}

TEST(MoveBudgetTest, TheBlockThatWouldPassTheBudgetStopsThePath) {
    const std::string program = "G01 X1 F100\nX2\nX3\nX4\nX5\n";
    MachineOptions options;
    options.maxMoves = 3;
    const std::string rows = pathText(program, options);
    EXPECT_EQ(rows,
              "line\tkind\tx\ty\tz\tcx\tcy\tcz\n"
              "1\tfeed\t1.0000\t0.0000\t500.0000\t\t\t\n"
              "2\tfeed\t2.0000\t0.0000\t500.0000\t\t\t\n"
              "3\tfeed\t3.0000\t0.0000\t500.0000\t\t\t\n");

    CheckSettings settings;
    settings.maxMoves = 3;
    settings.statistics = true;
    const std::string report = checkText(program, settings);
    EXPECT_TRUE(holds(report,
                      "p.nc:4: the machine path stops here: its moves would pass the 3 "
                      "a run makes at most (--max-moves)\n"))
        << report;
    // The feed length stops at 3.0000, the three unit moves from X0 to X3.
    EXPECT_TRUE(holds(report, "feed length 3.0000,")) << report;
    // Within the budget nothing is said.
    settings.maxMoves = 5;
    // Five moves exactly fill a budget of five, so no stop is reported.
    EXPECT_FALSE(holds(checkText(program, settings), "stops")) << checkText(program, settings);
}

TEST(MoveBudgetTest, ExplainingALineAfterACycleKeepsNoMovesOfTheCycle) {
    const std::string program = "G00 Z10\nG81 X0 Y0 Z-1 R1 K50 F100\nG80\nG00 X5\n";
    const LoadedProgram loaded = LoadProgramBytes(program);
    MachinePath kept;
    // Extended with 4 as its last argument, the path keeps the cycle's 50 holes but none of its
    // moves.
    kept.Extend(*loaded.geometry, 5, {}, 4);
    EXPECT_TRUE(kept.MovesOf(2).empty());
    EXPECT_EQ(kept.HolesOf(2).size(), 50u);
    MachinePath whole;
    whole.Extend(*loaded.geometry, 5);
    // The whole path makes three moves per hole: 50 × 3 = 150.
    EXPECT_EQ(whole.MovesOf(2).size(), 150u);
    EXPECT_EQ(kept.StartOf(4), whole.StartOf(4));
    EXPECT_EQ(kept.EndOf(4), whole.EndOf(4));
    EXPECT_TRUE(holds(explainText(program, 4), "Rapid move from (0, 0, 10) to (5, 0, 10)"))
        << explainText(program, 4);
}

// The counts a cycle block multiplies, out of range or past what the machine does: each is a
// finding, --explain says it, and --stats names the block.
struct CapCase {
    const char* name;
    const char* block;    // after "G00 Z10\n"
    const char* finding;  // the message on line 2
};

void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case is one cycle block whose count the machine path changes: a repeat count that is below
// zero, has an exponent, exceeds 9999 or is not whole, or a peck too small for the 1000-peck limit
// or not shorter than the hole. In PecksPastTheMost the hole runs from R1 down to Z-1000, a depth
// of 1001, so the peck becomes 1001 / 1000 = 1.001.
const CapCase kCapCases[] = {
    {"NegativeRepeats", "G81 X0 Y0 Z-1 R1 K-5 F100", "G81: K-5 is below 0: no hole is drilled"},
    {"RepeatsWithAnExponent", "G81 X0 Y0 Z-1 R1 K1E3 F100",
     "G81: K1 has an exponent after it, which a count does not take: 1 hole is drilled"},
    {"RepeatsPastTheMost", "G81 X0 Y0 Z-1 R1 K12000 F100",
     "G81: K12000 is more than the 9999 holes a block drills at most: 9999 holes are drilled"},
    {"RepeatsNotWhole", "G81 X0 Y0 Z-1 R1 L2.5 F100",
     "G81: L2.5 is not a whole number: 2 holes are drilled"},
    {"PecksPastTheMost", "G83 X0 Y0 Z-1000 R1 Q0.000000001 F100",
     "G83: Q0.000000001 would make more than 1000 pecks in the hole's depth 1001: it pecks "
     "1.001 deep instead"},
    {"DeepHoleOfSmallPecks", "G73 X0 Y0 Z-1000000000 R1 Q0.001 F100",
     "G73: Q0.001 would make more than 1000 pecks in the hole's depth 1000000001: it pecks "
     "1000000.001 deep instead"},
    {"PeckDeeperThanTheHole", "G73 X0 Y0 Z-1 R1 Q5 F100",
     "G73: Q5 is not less than the hole's depth 2: it is drilled in one pass"},
};

class CapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(CapTest, IsAFindingThatExplainAndStatsTell) {
    const CapCase& c = GetParam();
    const std::string program = std::string("G00 Z10\n") + c.block + "\nM30\n";
    CheckSettings settings;
    settings.statistics = true;
    const std::string report = checkText(program, settings);
    EXPECT_TRUE(holds(report, std::string("p.nc:2: ") + c.finding + "\n")) << report;
    EXPECT_TRUE(holds(report, "  canned cycles carried out otherwise than written at line 2 "))
        << report;
    const std::string explained = explainText(program, 2);
    std::string said = "Not as written: ";
    // Drops the first five characters, the length of "G81: ". Every case's code (G81, G83 or G73)
    // has that length, so "G73: Q5 is ..." becomes "Q5 is ...".
    said += std::string_view(c.finding).substr(std::string_view("G81: ").size());
    EXPECT_TRUE(holds(explained, said)) << explained;
}

INSTANTIATE_TEST_SUITE_P(Counts, CapTest, ::testing::ValuesIn(kCapCases), CaseName());

TEST(CapTest, CountsAsWrittenSayNothing) {
    // Ten deep in pecks of one with three repeats stays within every limit, so no cycle finding
    // appears.
    const std::string report = checkText("G00 Z10\nG83 X0 Y0 Z-10 R1 Q1 K3 F100\nM30\n");
    EXPECT_FALSE(holds(report, "cycle")) << report;
    EXPECT_TRUE(holds(explainText("G00 Z10\nG83 X0 Y0 Z-10 R1 Q2.5 F100\n", 2), "Pecks of 2.5."));
}

TEST(CapTest, ExplainGivesThePeckTheMachineMakes) {
    const std::string explained =
        explainText("G00 Z10\nG83 X0 Y0 Z-1000 R1 Q0.000000001 F100\n", 2);
    // The explanation gives the peck the machine path uses, not the Q as written.
    EXPECT_TRUE(holds(explained, "Pecks of 1.001.")) << explained;
}

// The program's own bytes and the names a user gives reach a terminal escaped or quoted.
TEST(EscapeTest, ExplainQuotesTheNameAndEscapesTheLine) {
    const std::string explained =
        explainText("G01 X1 F100 (\x1b[2J\x1b]0;owned\x07)\n", 1, "a\nb.nc");
    EXPECT_TRUE(explained.starts_with("'a'$'\\n''b.nc':1: G01 X1 F100 (\\e[2J\\e]0;owned\\x07)\n"))
        << explained;
    EXPECT_EQ(explained.find('\x1b'), std::string::npos);
}

TEST(EscapeTest, FindingsQuotingASetupCommentAreEscaped) {
    const std::string report = checkText("(TOLVEX STOCK TOP Z\x1b[3A\x1b[0J)\nG01 X1 F100\n");
    EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
    EXPECT_TRUE(holds(report, "\\e[3A\\e[0J")) << report;
}

TEST(EscapeTest, DiffQuotesBothNames) {
    const LoadedProgram before = LoadProgramBytes("G01 X1 F100\n");
    const LoadedProgram after = LoadProgramBytes("G01 X2 F100\n");
    std::string out;
    // The diff's lines lead with the new name and refer to the old one, and ESC in a name is
    // quoted as $'\033'.
    WriteDiffReport("old\n.nc", before, "new\x1b.nc", after,
                    [&out](std::string_view piece) { out += piece; });
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    EXPECT_TRUE(out.starts_with("'new'$'\\033''.nc':1: changed from 'old'$'\\n''.nc':1,")) << out;
    EXPECT_TRUE(holds(out, "'old'$'\\n''.nc' -> 'new'$'\\033''.nc': ")) << out;
}

TEST(EscapeTest, JsonEscapesEveryControlCharacter) {
    EXPECT_EQ(JsonString("a\x1b"
                         "b\x7f"
                         "c\xc2\x9b"
                         "d"),
              "\"a\\u001bb\\u007fc\\u009bd\"");
}

// The summary's extents take in the holes of an incremental cycle, as the statistics do.
TEST(CheckSummaryTest, ExtentsReachTheLastHoleOfAnIncrementalCycle) {
    // Under G91 each of the 20 repeats moves X by another 10, so the holes run from X10 to 20 × 10
    // = 200, and the summary's X range must span them.
    const std::string report = checkText("G00 Z10\nG91 G81 X10 Y0 Z-1 R-9 K20 F100\nM30\n");
    EXPECT_TRUE(report.starts_with("p.nc: 3 blocks, X [10.0000, 200.0000], Y [0.0000, 0.0000]\n"))
        << report;
}

// A tool table given but empty lacks every D, as one that lacks only the program's does.
TEST(ToolTableTest, AnEmptyTableFindsTheDWithoutARadius) {
    CheckSettings settings;
    // With toolsGiven set and no radius for D1 the check reports it; with it unset, no radius
    // finding appears.
    settings.toolsGiven = true;
    const std::string report = checkText("G41 D1 G01 X10 Y0 F100\nX20\nG40 X30\n", settings);
    EXPECT_TRUE(holds(report, "p.nc:1: no radius for D01\n")) << report;
    settings.toolsGiven = false;
    EXPECT_FALSE(holds(checkText("G41 D1 G01 X10 Y0 F100\nX20\nG40 X30\n", settings), "radius"));
}

}  // namespace
}  // namespace tolvex
