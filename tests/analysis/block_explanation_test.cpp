/*
 * Tests BlockExplainer through the text ExplanationText makes of one line. Each row of the case
 * table is loaded by LoadedGeometry, its path built with MachinePath::Extend, its VAR feeds read
 * by FeedVariables::Read and its problems found by FindProblems; these go to the explainer before
 * one line is explained and the whole text is compared. The tests after the table build the same
 * parts by hand to check the move listing of a long cycle, a remark the loader blanked, and the
 * seconds a block takes. Each test extends the path before it makes the explainer from it.
 */
#include "analysis/block_explanation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "analysis/program_findings.h"
#include "machine/machine_path.h"
#include "tests/analysis/loaded_geometry.h"
#include "tests/support/case_name.h"

// Each kind of block told in words: motions, cycles, compensation, dwells, tool changes, mode
// changes and findings, as the whole explanation text.
namespace tolvex {
namespace {

// The explanation of line `line` of `program`, as --explain prints it below its first line.
std::string ExplainLine(std::string_view program, int line, std::vector<ToolOffset> tools = {}) {
    // Loads the program as the interpreter takes it, so line k of the text is block k.
    const LoadedGeometry loaded(program);
    // The path holds the moves that the explanation times and lists under The machine's moves.
    MachinePath path;
    // Passes one more than the line explained, as every test here passes one more than its last
    // line of interest.
    path.Extend(*loaded.geometry, line + 1);
    // Declarations are read from the raw program text: FeedFromAVariable needs $FAST_FEED = 1000
    // to tell F$FAST_FEED as 1000, while UndeclaredVariable, with no VAR line, reports no usable
    // feed rate.
    const FeedVariables variables = FeedVariables::Read(program);
    // Findings of the whole program are passed in, and the explanation shows those of its line
    // under Findings, as in ArcWithoutCentreGoesStraight and CommentSyntaxError.
    const std::vector<Finding> findings = FindProblems(*loaded.geometry);
    // The expected texts time rapids at 5000 per minute: the Rapid case's move of length 50 takes
    // 50 / 5000 min = 0.6 s, and BackToAbsolute's move of length 4 takes 0.048 s.
    const BlockExplainer explainer(*loaded.geometry, path, variables, findings, kDefaultRapidRate,
                                   tools);
    // ExplanationText puts each item under its heading, indented two spaces on a line of its own;
    // a section with nothing in it is left out, as What changes is in the Rapid case.
    return ExplanationText(explainer.Explain(line));
}

// One row of the table: the case name, the program text with its line feeds, the line explained
// and the text expected.
struct ExplainCase {
    const char* name;
    const char* program;
    int line;
    // The whole explanation, every line ending in a line feed, compared as one string by
    // EXPECT_EQ.
    const char* expected;
};

// GoogleTest prints a parameter with PrintTo when a case fails; the name alone keeps the message
// short instead of a dump of the struct's bytes.
void PrintTo(const ExplainCase& c, std::ostream* os) {
    *os << c.name;
}

// Most programs start at (0, 0, 500), where block 0 leaves the tool.
const ExplainCase kExplainCases[] = {
    // Motions.
    {"Rapid", "G00 X30. Y40.\n", 1,
     "What it does:\n"
     "  Rapid move from (0, 0, 500) to (30, 40, 500), length 50 at the rapid rate 5000: 0.6 s.\n"},
    {"StraightFeed", "G01 X2. Y3. Z506. F7.\n", 1,
     "What it does:\n"
     "  Straight feed from (0, 0, 500) to (2, 3, 506), length 7 at F7: 1 min 0 s.\n"
     "What changes:\n"
     "  G01: straight feeds from here on.\n"
     "  F7: feed rate 7 per minute from here on.\n"},
    {"ClockwiseArc", "G01 Z0 F200.\nG02 X10. I5. J0.\n", 2,
     "What it does:\n"
     "  Clockwise arc in XY from (0, 0) to (10, 0) about (5, 0), radius 5, 180°, length 15.708 "
     "at F200: 4.7 s.\n"
     "What changes:\n"
     "  G02: clockwise arcs from here on.\n"},
    {"CounterClockwiseArc", "G00 X10.\nG03 X0 Y10. I-10. J0 F100.\n", 2,
     "What it does:\n"
     "  Counter-clockwise arc in XY from (10, 0) to (0, 10) about (0, 0), radius 10, 90°, length "
     "15.708 at F100: 9.4 s.\n"
     "What changes:\n"
     "  G03: counter-clockwise arcs from here on.\n"
     "  F100: feed rate 100 per minute from here on.\n"},
    {"FullCircle", "G00 X10.\nG02 I-10. J0 F600.\n", 2,
     "What it does:\n"
     "  Clockwise arc in XY from (10, 0) to (10, 0) about (0, 0), radius 10, 360°, length 62.832 "
     "at F600: 6.3 s.\n"
     "What changes:\n"
     "  G02: clockwise arcs from here on.\n"
     "  F600: feed rate 600 per minute from here on.\n"},
    {"Helix", "G00 X10. Z0\nG03 X10. Z-3. I-10. J0 F600.\n", 2,
     "What it does:\n"
     "  Counter-clockwise arc in XY from (10, 0) to (10, 0) about (0, 0), radius 10, 360°, length "
     "62.903 at F600: 6.3 s.\n"
     "  On the way Z goes from 0 to -3: a helix.\n"
     "What changes:\n"
     "  G03: counter-clockwise arcs from here on.\n"
     "  F600: feed rate 600 per minute from here on.\n"},
    // G18 is the ZX plane, G02 clockwise seen from +Y: from +Z round to +X the long way.
    {"ArcInZx", "G00 Z510.\nG18 G02 X10. Z500. I0 K-10. F100.\n", 2,
     "What it does:\n"
     "  Clockwise arc in ZX from (510, 0) to (500, 10) about (500, 0), radius 10, 270°, length "
     "47.124 at F100: 28.3 s.\n"
     "What changes:\n"
     "  G02: clockwise arcs from here on.\n"
     "  G18: arcs in ZX from here on.\n"
     "  F100: feed rate 100 per minute from here on.\n"},
    {"ArcWithoutCentreGoesStraight", "G02 X3. Y4. F100.\n", 1,
     "What it does:\n"
     "  G02 without centre offsets: the tool goes straight.\n"
     "  Straight feed from (0, 0, 500) to (3, 4, 500), length 5 at F100: 3 s.\n"
     "What changes:\n"
     "  G02: clockwise arcs from here on.\n"
     "  F100: feed rate 100 per minute from here on.\n"
     "Findings:\n"
     "  arc without a centre\n"},
    {"FeedWithoutARate", "G01 X10.\n", 1,
     "What it does:\n"
     "  Straight feed from (0, 0, 500) to (10, 0, 500), length 10 with no feed rate, so not "
     "timed.\n"
     "What changes:\n"
     "  G01: straight feeds from here on.\n"},
    {"FeedFromAVariable", "VAR $FAST_FEED = 1000\nG01 X50. F$FAST_FEED\n", 2,
     "What it does:\n"
     "  Straight feed from (0, 0, 500) to (50, 0, 500), length 50 at F$FAST_FEED (1000): 3 s.\n"
     "What changes:\n"
     "  G01: straight feeds from here on.\n"
     "  F$FAST_FEED: feed rate 1000 per minute, as declared, from here on.\n"},
    {"UndeclaredVariable", "G01 X50. F$SLOW\n", 1,
     "What it does:\n"
     "  Straight feed from (0, 0, 500) to (50, 0, 500), length 50 with no feed rate, so not "
     "timed.\n"
     "What changes:\n"
     "  G01: straight feeds from here on.\n"
     "  F$SLOW: no usable feed rate from here on.\n"},
    {"Declaration", "VAR $FAST_FEED = 1000\n", 1,
     "What it does:\n"
     "  Declares $FAST_FEED = 1000: feeds written F$FAST_FEED below run at 1000.\n"},
    {"NoMove", "G00 X0 Y0\n", 1,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"},
    // Dwells.
    {"DwellInSeconds", "G04 X1.5\n", 1,
     "What it does:\n"
     "  Dwell: the tool waits 1.5 s at (0, 0, 500).\n"},
    {"DwellInMilliseconds", "G04 P250\n", 1,
     "What it does:\n"
     "  Dwell: the tool waits 0.25 s at (0, 0, 500).\n"},
    // Codes that the interpreter gives a move of their own.
    {"ToolChange", "G00 Z50.\nT3 M06\n", 2,
     "What it does:\n"
     "  Tool change (M06) to T3 at the change position (0, 0, 500).\n"
     "  Rapid move from (0, 0, 50) to (0, 0, 500), length 450 at the rapid rate 5000: 5.4 s.\n"
     "What changes:\n"
     "  T3: tool 3 is selected.\n"},
    {"ReferenceReturn", "G00 X10.\nG28 X0 Y0\n", 2,
     "What it does:\n"
     "  Reference return (G28): the tool does not move here.\n"},
    {"CoordinateSetting", "G92 X10.\n", 1,
     "What it does:\n"
     "  Coordinate setting (G92), read as an incremental rapid by the values it names.\n"
     "  Rapid move from (0, 0, 500) to (10, 0, 500), length 10 at the rapid rate 5000: 0.12 s.\n"
     "What changes:\n"
     "  G91: incremental from here on.\n"},
    {"SubprogramEnd", "G01 X10. Z0 F100.\nM99\n", 2,
     "What it does:\n"
     "  Subprogram end (M99): back to (0, 0, 500), absolute, at the rapid rate.\n"
     "  Rapid move from (10, 0, 0) to (0, 0, 500), length 500.1 at the rapid rate 5000: 6 s.\n"
     "What changes:\n"
     "  G00: rapid moves from here on.\n"},
    {"ProgramEnd", "M30\n", 1,
     "What it does:\n"
     "  Program end (M30).\n"},
    {"ProgramStop", "M00\n", 1,
     "What it does:\n"
     "  Program stop (M00).\n"},
    // Modes.
    {"Incremental", "G91\n", 1,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"
     "What changes:\n"
     "  G91: incremental from here on.\n"},
    {"BackToAbsolute", "G91 X1.\nG90 X5.\n", 2,
     "What it does:\n"
     "  Rapid move from (1, 0, 500) to (5, 0, 500), length 4 at the rapid rate 5000: 0.048 s.\n"
     "What changes:\n"
     "  G90: absolute from here on.\n"},
    {"PlaneYz", "G19\n", 1,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"
     "What changes:\n"
     "  G19: arcs in YZ from here on.\n"},
    {"LengthCompensation", "G43 H2\nG49\n", 1,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"
     "What changes:\n"
     "  G43: tool length compensation with H2 from here on.\n"},
    {"LengthCompensationOff", "G43 H2\nG49\n", 2,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"
     "What changes:\n"
     "  G49: tool length compensation off from here on.\n"},
    {"Spindle", "M03 S1000\nM04\nM05\n", 1,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"
     "What changes:\n"
     "  M03: spindle on, clockwise.\n"},
    {"SpindleReversed", "M03 S1000\nM04\nM05\n", 2,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"
     "What changes:\n"
     "  M04: spindle on, counter-clockwise.\n"},
    {"SpindleStops", "M03 S1000\nM04\nM05\n", 3,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"
     "What changes:\n"
     "  M05: spindle stops.\n"},
    {"WorkOffset", "G55\n", 1,
     "What it does:\n"
     "  No move: the tool stays at (0, 0, 500).\n"
     "What changes:\n"
     "  G55: work offset G55 from here on; the drawing does not shift it.\n"},
    // Cutter compensation.
    {"CompensationLeft", "G01 F100.\nG41 D1 X10.\n", 2,
     "What it does:\n"
     "  Straight feed from (0, 0, 500) to (10, 0, 500), length 10 at F100: 6 s.\n"
     "  Under cutter compensation left of the path with D1 (radius from the machine's tool "
     "table).\n"
     "What changes:\n"
     "  G41: cutter compensation left of the path with D1 (radius from the machine's tool table) "
     "from here on.\n"},
    {"CompensationRightWithItsRadius", "G01 F100.\nG42 D2 X10.\n", 2,
     "What it does:\n"
     "  Straight feed from (0, 0, 500) to (10, 0, 500), length 10 at F100: 6 s.\n"
     "  Under cutter compensation right of the path with D2 (radius 3).\n"
     "What changes:\n"
     "  G42: cutter compensation right of the path with D2 (radius 3) from here on.\n"},
    {"CompensationOffsetChanges", "G01 F100.\nG41 D1 X10.\nD2 Y10.\n", 3,
     "What it does:\n"
     "  Straight feed from (10, 0, 500) to (10, 10, 500), length 10 at F100: 6 s.\n"
     "  Under cutter compensation left of the path with D2 (radius 3).\n"
     "What changes:\n"
     "  D2: compensation offset 2 (radius 3) from here on.\n"},
    {"CompensationOff", "G01 F100.\nG41 D1 X10.\nG40 X20.\n", 3,
     "What it does:\n"
     "  Straight feed from (10, 0, 500) to (20, 0, 500), length 10 at F100: 6 s.\n"
     "What changes:\n"
     "  G40: cutter compensation off from here on.\n"},
    // Canned cycles.
    // Over to the hole at the initial level 50, then 48 down, 7 in and 7 out: 76.142.
    {"Drilling", "G00 Z50.\nG99 G81 X10. Y10. Z-5. R2. F100.\n", 2,
     "What it does:\n"
     "  Canned cycle G81, drilling: one hole at (10, 10).\n"
     "  R level 2, bottom -5, back to the R level (G99) after each hole.\n"
     "  4 moves, length 76.142: 5 s.\n"
     "What changes:\n"
     "  F100: feed rate 100 per minute from here on.\n"
     "  G81: canned cycle, drilling, from here on.\n"
     "  G99: cycles go back to the R level from here on.\n"
     "The machine's moves:\n"
     "  1. position: rapid to (10, 10, 50)\n"
     "  2. approach: rapid to (10, 10, 2)\n"
     "  3. cut: feed to (10, 10, -5)\n"
     "  4. retract: rapid to (10, 10, 2)\n"},
    // 10 across at the initial level, 48 down to R, 7 into the hole, 55 back up: 113 at the
    // rapid rate, 7 at F100.
    {"NextHoleOfTheCycle", "G00 Z50.\nG98 G81 X10. Y10. Z-5. R2. F100.\nX20.\n", 3,
     "What it does:\n"
     "  Canned cycle G81, drilling: one hole at (20, 10).\n"
     "  R level 2, bottom -5, back to the initial level 50 (G98) after each hole.\n"
     "  4 moves, length 120: 5.6 s.\n"
     "The machine's moves:\n"
     "  1. position: rapid to (20, 10, 50)\n"
     "  2. approach: rapid to (20, 10, 2)\n"
     "  3. cut: feed to (20, 10, -5)\n"
     "  4. retract: rapid to (20, 10, 50)\n"},
    // 8 down to R; pecks of 5 to -3 and on to -6, out to R between them and back down to
    // 0.254 above the first: 8.254 at F60, 33.746 at the rapid rate.
    {"PeckDrilling", "G00 Z10.\nG83 X0 Y0 Z-6. R2. Q5. F60.\n", 2,
     "What it does:\n"
     "  Canned cycle G83, peck drilling: one hole at (0, 0).\n"
     "  R level 2, bottom -6, back to the initial level 10 (G98) after each hole.\n"
     "  Pecks of 5.\n"
     "  6 moves, length 42: 8.7 s.\n"
     "What changes:\n"
     "  F60: feed rate 60 per minute from here on.\n"
     "  G83: canned cycle, peck drilling, from here on.\n"
     "The machine's moves:\n"
     "  1. approach: rapid to (0, 0, 2)\n"
     "  2. cut: feed to (0, 0, -3)\n"
     "  3. clear: rapid to (0, 0, 2)\n"
     "  4. approach: rapid to (0, 0, -2.746)\n"
     "  5. cut: feed to (0, 0, -6)\n"
     "  6. retract: rapid to (0, 0, 10)\n"},
    // 3 at F60, 20 at the rapid rate and the dwell.
    {"SpotDrillingDwells", "G00 Z10.\nG82 X0 Y0 Z-1. R2. P500 F60.\n", 2,
     "What it does:\n"
     "  Canned cycle G82, spot drilling: one hole at (0, 0).\n"
     "  R level 2, bottom -1, back to the initial level 10 (G98) after each hole.\n"
     "  Dwells 0.5 s at the bottom.\n"
     "  4 moves, length 22: 3.7 s.\n"
     "What changes:\n"
     "  F60: feed rate 60 per minute from here on.\n"
     "  G82: canned cycle, spot drilling, from here on.\n"
     "The machine's moves:\n"
     "  1. approach: rapid to (0, 0, 2)\n"
     "  2. cut: feed to (0, 0, -1)\n"
     "  3. at the bottom: dwell 0.5 s\n"
     "  4. retract: rapid to (0, 0, 10)\n"},
    {"CycleWithoutR", "G81 X1. Y1. Z-1.\n", 1,
     "What it does:\n"
     "  Canned cycle G81, drilling, in force, but no hole is made: no R level is given.\n"
     "What changes:\n"
     "  G81: canned cycle, drilling, from here on.\n"
     "Findings:\n"
     "  canned cycle G81 without R is not drawn\n"},
    {"CycleOutsideXy", "G18 G81 X1. Y1. Z-1. R1.\n", 1,
     "What it does:\n"
     "  Canned cycle G81, drilling, in force, but no hole is made: cycles are carried out in G17 "
     "(XY) only.\n"
     "What changes:\n"
     "  G18: arcs in ZX from here on.\n"
     "  G81: canned cycle, drilling, from here on.\n"
     "Findings:\n"
     "  canned cycle G81 in G18 is not drawn\n"},
    {"CycleRepeatedNoTimes", "G81 X1. Y1. Z-1. R1. K0\n", 1,
     "What it does:\n"
     "  Canned cycle G81, drilling, in force, but no hole is made: K0 repeats it no times.\n"
     "What changes:\n"
     "  G81: canned cycle, drilling, from here on.\n"},
    {"CycleOff", "G81 X1. Y1. Z-1. R1. F10.\nG80\n", 2,
     "What it does:\n"
     "  No move: the tool stays at (1, 1, 500).\n"
     "What changes:\n"
     "  G80: canned cycle off.\n"},
    // Lines without a block of their own.
    {"CommentOnly", "(ROUGHING)\n", 1,
     "What it does:\n"
     "  Comment only: nothing happens.\n"},
    {"EmptyLine", "G00 X1.\n\nG00 X2.\n", 2,
     "What it does:\n"
     "  Empty line: nothing happens.\n"},
    {"EmptyLastLine", "G00 X1.\n", 2,
     "What it does:\n"
     "  Empty line: nothing happens.\n"},
    {"AfterACommentSyntaxError", "G00 X1.\n)\nG00 X2.\n", 3,
     "What it does:\n"
     "  Not read: the interpreter stopped before this line.\n"},
    // Findings.
    {"ArcOffItsCentre", "G00 X40.\nG03 X50. Y0.5 I5. J0 F100.\n", 2,
     "What it does:\n"
     "  Counter-clockwise arc in XY from (40, 0) to (50, 0.5) about (45, 0), radius 5, "
     "185.711°, length 16.206 at F100: 9.7 s.\n"
     "What changes:\n"
     "  G03: counter-clockwise arcs from here on.\n"
     "  F100: feed rate 100 per minute from here on.\n"
     "Findings:\n"
     "  arc does not fit its centre: radius 5.0000, start off by 0.0000, end off by 0.0249\n"},
    {"CommentSyntaxError", "G00 X1.\n)\n", 2,
     "What it does:\n"
     "  Comment syntax error: the interpreter reads no line after this one.\n"
     "Findings:\n"
     "  comment syntax error\n"},
};

// Parameterized over ExplainCase, so each row runs and fails as a test of its own.
class BlockExplanationTest : public ::testing::TestWithParam<ExplainCase> {};

// With the same tool table for every row, D1 is told as a radius from the machine's tool table and
// D2 as radius 3.
TEST_P(BlockExplanationTest, TellsTheBlockInWords) {
    const ExplainCase& c = GetParam();
    // The tool table knows D2 only.
    EXPECT_EQ(ExplainLine(c.program, c.line, {{2, 3, 0}}), c.expected);
}

// One test per row of kExplainCases under the prefix Blocks, CaseName() giving each instance its
// name.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockExplanationTest, ::testing::ValuesIn(kExplainCases),
                         CaseName());

// A cycle of many holes lists its first moves and counts the rest.
TEST(BlockExplanationTest, ManyHolesListTheFirstMoves) {
    // Move 24 is the fourth move of hole 6, which the G91 step of X1 puts at X6; its retract goes
    // back to the initial level 10, as no G99 is given.
    const std::string text = ExplainLine("G00 Z10.\nG91 G81 X1. Z-1. R-8. K20 F100.\n", 2);
    // Twenty holes of four moves each; R is 8 below the initial level 10, the bottom 1 below R.
    EXPECT_NE(text.find("  24. retract: rapid to (6, 0, 10)\n"), std::string::npos) << text;
    // Twenty holes of four moves make 80; 24 are listed, so 80 - 24 = 56 are counted in one line.
    EXPECT_NE(text.find("  ... and 56 more moves\n"), std::string::npos) << text;
    // No move past the 24th is listed.
    EXPECT_EQ(text.find("  25."), std::string::npos) << text;
}

// A line the loader blanks (a "*" remark) is told from an empty one by the text shown.
TEST(BlockExplanationTest, BlankedRemarkIsAComment) {
    // The loader turns the remark line into a blank block, so the block alone cannot tell it from
    // an empty line.
    const LoadedGeometry loaded("* REMARK\n");
    MachinePath path;
    // Extended to 2 for a one-line program, one more than its last line.
    path.Extend(*loaded.geometry, 2);
    // No VAR lines here, so an empty set of feed variables is passed.
    const FeedVariables variables;
    // No findings are passed; the rapid rate and the tool offsets are left out of the call.
    const BlockExplainer explainer(*loaded.geometry, path, variables, {});
    // Given the line's text as shown, the explainer sees the leading "*" and tells a comment.
    EXPECT_EQ(explainer.Explain(1, "* REMARK").does,
              std::vector<std::string>{"Comment only: nothing happens."});
    // Without the shown text the same blank block reads as an empty line.
    EXPECT_EQ(explainer.Explain(1).does, std::vector<std::string>{"Empty line: nothing happens."});
}

// The time of a block sums its moves; a move without a rate leaves it unknown.
TEST(BlockExplanationTest, SecondsOfTheBlock) {
    // A rapid up to Z10, a G81 hole at (0, 0) with R2 and bottom Z0 at F60, a feed of length 1 to
    // X1 and a 2 s dwell; blocks 2, 3 and 4 are checked.
    const LoadedGeometry loaded("G00 Z10.\nG81 X0 Y0 Z0 R2. F60.\nG01 X1.\nG04 X2.\n");
    MachinePath path;
    // Extended to 5, one more than the fourth line.
    path.Extend(*loaded.geometry, 5);
    const FeedVariables variables;
    const BlockExplainer explainer(*loaded.geometry, path, variables, {});
    // Rapid 8 down to R, feed 2 to the bottom, rapid 10 back up.
    EXPECT_NEAR(*explainer.Explain(2).seconds, 18.0 / 5000 * 60 + 2.0 / 60 * 60, 1e-9);
    // The feed to X1 is of length 1 at the modal F60, so 1 s.
    EXPECT_NEAR(*explainer.Explain(3).seconds, 1, 1e-9);
    // G04 X2 waits 2 s and moves nothing.
    EXPECT_NEAR(*explainer.Explain(4).seconds, 2, 1e-9);
    // A feed with no F anywhere in the program has no rate to time it by.
    const LoadedGeometry untimed("G01 X1.\n");
    MachinePath untimedPath;
    untimedPath.Extend(*untimed.geometry, 2);
    const BlockExplainer noRate(*untimed.geometry, untimedPath, variables, {});
    // seconds is optional: no value means the block's time is unknown, not zero.
    EXPECT_FALSE(noRate.Explain(1).seconds.has_value());
}

}  // namespace
}  // namespace tolvex
