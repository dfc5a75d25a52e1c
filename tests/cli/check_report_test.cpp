#include "cli/check_report.h"
#include "cli/followed_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include "tests/support/case_name.h"

// The --check report of small programs, loaded in process.
namespace tolvex {
namespace {

struct CheckCase {
    const char* name;
    const char* program;
    const char* report;  // for the program named "p.nc"
    bool hasFindings;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

const CheckCase kCheckCases[] = {
    {"NoBlocks", "", "p.nc: 0 blocks, no moves\n", false},
    // The interpreter's extents are set, but the tool stays at its start.
    {"BlocksThatDoNotMove", "G90 G00 X0 Y0\nM30\n", "p.nc: 2 blocks, no moves\n", false},
    {"OnlyZMoves", "M03 G01 Z-1. F100\n", "p.nc: 1 blocks, X none, Y none\n", false},
    {"NoYNamed", "G01 X5. F100\n", "p.nc: 1 blocks, X [5.0000, 5.0000], Y none\n", false},
    {"StraightMoves", "G01 X10. Y5. F100\nG00 X0 Y0\n",
     "p.nc: 2 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n", false},
    // In G18 an arc's centre is given by I and K: the J does not count.
    {"CompensatedMovesOnTheRight", "G18 G91 G42 D1 G01 X5. Z-1. F100\nG03 X5. Y5. I0 J5.\n",
     "p.nc: 2 blocks, X [5.0000, 10.0000], Y [5.0000, 5.0000]\n"
     "p.nc:2: arc without a centre\n",
     true},
    {"ArcOffItsRadius", "G02 X10. Y0.5 I5. J0 F100\n",
     "p.nc: 1 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n"
     "p.nc:1: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n",
     true},
    // The comment line keeps the arc mode without moving: the drawing shows nothing there.
    {"ArcModeKeptOnACommentLine", "G02 X10. Y0.5 I5. J0 F100\n(comment)\n",
     "p.nc: 2 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n"
     "p.nc:1: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n",
     true},
    {"FailedArcsInBlockOrder", "G02 X10. Y0 F100\nG03 X20. Y0 I5. J0\nG02 X30. Y0.5 I5. J0\n",
     "p.nc: 3 blocks, X [0.0000, 30.0000], Y [-5.0000, 5.0000]\n"
     "p.nc:1: arc without a centre\n"
     "p.nc:3: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n",
     true},
    // The load ends at the comment error: the move after it is not read.
    {"CommentErrorAfterAnArc", "G02 X10. Y0.5 I5. J0 F100\n)\nG01 X20.\n",
     "p.nc: 2 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n"
     "p.nc:1: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n"
     "p.nc:2: comment syntax error\n",
     true},
    {"CommentErrorOnly", ")\n",
     "p.nc: 1 blocks, no moves\n"
     "p.nc:1: comment syntax error\n",
     true},
    // Several findings on one line keep the order of their kinds.
    {"NumberAndArcOnOneLine", "G02 X10. Y0 R5. F99999999999\n",
     "p.nc: 1 blocks, X [0.0000, 10.0000], Y [0.0000, 0.0000]\n"
     "p.nc:1: number out of range: F\n"
     "p.nc:1: arc radius R is not supported, give I and J\n",
     true},
    // The machine's findings of a line follow the line's others.
    {"MachineFindingsAfterALinesOthers", "G00 X0 Y0 Z5.\nG02 X10. Y0.5 Z-1. I5. J0\n",
     "p.nc: 2 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n"
     "p.nc:2: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n"
     "p.nc:2: feed move with no feed rate in force (no F yet), to X10.0000 Y0.5000 Z-1.0000\n"
     "p.nc:2: feed below the stock top Z0.0000 with the spindle stopped (no M03 or M04 yet), "
     "to X10.0000 Y0.5000 Z-1.0000\n",
     true},
    {"EveryLetterOutOfRange", "G01 F1E10 Y-1E10 X1E10\n",
     "p.nc: 1 blocks, X [1.0000, 1.0000], Y [-1.0000, -1.0000]\n"
     "p.nc:1: number out of range: X, Y, F\n",
     true},
};

class CheckReportTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckReportTest, SummarisesAndListsTheFindings) {
    const CheckCase& c = GetParam();
    const CheckReport report = MakeCheckReport("p.nc", LoadProgramBytes(c.program));
    EXPECT_EQ(report.text, c.report);
    EXPECT_EQ(report.hasFindings, c.hasFindings);
}

INSTANTIATE_TEST_SUITE_P(Programs, CheckReportTest, ::testing::ValuesIn(kCheckCases), CaseName());

// The lines --stats adds after the summary; the rest is the report without them.
TEST(CheckReport, StatisticsFollowTheSummaryLine) {
    const LoadedProgram program =
        LoadProgramBytes("G01 X3. Y4. F50.\nG04 P1500\nG00 X0 Y0\nG01 X1. F0\nM06\n");
    const std::string plain = MakeCheckReport("p.nc", program).text;
    const std::string withStatistics = MakeCheckReport("p.nc", program, {true, 100, {}}).text;
    const std::string summary = plain.substr(0, plain.find('\n') + 1);
    EXPECT_EQ(withStatistics,
              summary +
                  "  feed length 7.0000, rapid length 5.0000, arcs 0, tool changes 1, dwells 1\n"
                  "  extents X [0.0000, 3.0000], Y [0.0000, 4.0000], Z [500.0000, 500.0000]\n"
                  "  time 0.1750 min: feed 0.1000, rapid 0.0500, dwell 0.0250\n"
                  "  2 feed moves without a feed rate are not timed\n" +
                  plain.substr(summary.size()));
}

// The command line's stock replaces the program's own, and ignored kinds are left out.
TEST(CheckReport, TakesTheStockAndLeavesOutIgnoredKinds) {
    const LoadedProgram program =
        LoadProgramBytes("(TOLVEX STOCK TOP Z-5)\nM03 G00 X0 Y0 Z-2.\nG01 Z-3. F0\n");
    EXPECT_EQ(MakeCheckReport("p.nc", program).text,
              "p.nc: 3 blocks, X [0.0000, 0.0000], Y [0.0000, 0.0000]\n"
              "p.nc:3: feed move with no feed rate in force (F0), to X0.0000 Y0.0000 Z-3.0000\n");
    CheckSettings settings;
    settings.machine.stockTop = 0;
    settings.ignored = {FindingKind::FeedWithoutRate};
    EXPECT_EQ(MakeCheckReport("p.nc", program, settings).text,
              "p.nc: 3 blocks, X [0.0000, 0.0000], Y [0.0000, 0.0000]\n"
              "p.nc:2: rapid into the stock below its top Z0.0000, to X0.0000 Y0.0000 Z-2.0000\n");
    settings.ignored.push_back(FindingKind::RapidIntoStock);
    const CheckReport report = MakeCheckReport("p.nc", program, settings);
    EXPECT_FALSE(report.hasFindings) << report.text;
}

TEST(CheckReport, NamesTheFileAsGiven) {
    const std::string path = "job folder/NcFile.NC";
    const CheckReport report = MakeCheckReport(path, LoadProgramBytes(")\n"));
    EXPECT_TRUE(report.text.starts_with(path + ": 1 blocks, ")) << report.text;
    EXPECT_TRUE(report.text.ends_with("\n" + path + ":1: comment syntax error\n")) << report.text;
}

// A program of many segments of the columns, with findings all along, some lines rewritten
// by the loader (lower case, a line feed after a carriage return) and a comment over lines:
// its findings read on a second thread while it loads are those of the load and then the check.
TEST(CheckReport, FindingsReadWhileLoadingAreThoseReadAfter) {
    std::string text = "(TOLVEX STOCK TOP Z0)\nM03\n";
    for (int i = 0; i < 60000; ++i) {
        const std::string x = std::to_string(i % 400) + "." + std::to_string(i % 10);
        switch (i % 9) {
            case 0:
                text += "G00 X" + x + " Y5. Z-1.\n";  // into and across the stock
                break;
            case 1:
                text += "g01 z-2. f100.\r\n";
                break;
            case 2:
                text += "G03 X" + x + " Y7. R3.\n";  // an arc by R
                break;
            case 3:
                text += "/* A COMMENT\nOVER TWO LINES */ G01 X" + x + "\n";
                break;
            case 4:
                text += i % 900 == 4 ? "M05\n" : "G01 X" + x + " Y" + x + "\n";
                break;
            case 5:
                text += i % 1800 == 5 ? "M06 T2\nM03\n" : "G02 X" + x + " Y3. I2. J0.\n";
                break;
            case 6:
                text += "G81 X" + x + " Y9. Z-4. R1. F50.\nX1.\nG80\n";
                break;
            default:
                text += "G01 X" + x + " Y1.5 Z0.5 (MOVE " + std::to_string(i) + ")\n";
                break;
        }
    }
    CheckSettings settings;
    settings.statistics = true;
    const LoadedProgram loaded = LoadProgramBytes(text);
    const std::string expected = CheckText(CheckProgram("p.nc", loaded, settings));

    FollowedLoad load(text);
    FindingsReader findings(load.Program(), settings);
    int next = 1;
    const LoadedProgram followed = load.Run([&](int first, int end) {
        ASSERT_EQ(first, next);
        for (int block = first; block < end; ++block) {
            findings.Add(block);
        }
        next = end;
    });
    EXPECT_EQ(next, followed.geometry->BlockCount());
    EXPECT_EQ(followed.editorLineCount, loaded.editorLineCount);
    const std::string report =
        CheckText(CheckProgram("p.nc", followed, settings, findings.Finish()));
    EXPECT_GT(std::count(report.begin(), report.end(), '\n'), 1000);
    EXPECT_EQ(report, expected);
}

}  // namespace
}  // namespace tolvex
