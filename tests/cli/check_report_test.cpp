#include "cli/check_report.h"

#include <gtest/gtest.h>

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
    {"NoBlocks", "",  // the extents keep their initial values
     "p.nc: 0 blocks, X [9999.0000, -9999.0000], Y [9999.0000, -9999.0000]\n", false},
    {"StraightMoves", "G01 X10. Y5. F100\nG00 X0 Y0\n",
     "p.nc: 2 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n", false},
    {"CompensatedMovesOnTheRight", "G18 G91 G42 D1 G01 X5. Z-1. F100\nG03 X5. Y5. I0 J5.\n",
     "p.nc: 2 blocks, X [5.0000, 10.0000], Y [5.0000, 5.0000]\n", false},
    {"ArcOffItsRadius", "G02 X10. Y0.5 I5. J0\n",
     "p.nc: 1 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n"
     "p.nc:1: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n",
     true},
    // The comment line keeps the arc mode without moving: the drawing shows nothing there.
    {"ArcModeKeptOnACommentLine", "G02 X10. Y0.5 I5. J0\n(comment)\n",
     "p.nc: 2 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n"
     "p.nc:1: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n",
     true},
    {"FailedArcsInBlockOrder", "G02 X10. Y0\nG03 X20. Y0 I5. J0\nG02 X30. Y0.5 I5. J0\n",
     "p.nc: 3 blocks, X [0.0000, 30.0000], Y [-5.0000, 5.0000]\n"
     "p.nc:1: arc does not fit its centre: radius 0.0000, start off by 0.0000, end off by "
     "10.0000\n"
     "p.nc:3: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n",
     true},
    // The load ends at the comment error: the move after it is not read.
    {"CommentErrorAfterAnArc", "G02 X10. Y0.5 I5. J0\n)\nG01 X20.\n",
     "p.nc: 2 blocks, X [0.0000, 10.0000], Y [0.0000, 5.0000]\n"
     "p.nc:1: arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by "
     "0.0249\n"
     "p.nc:2: comment syntax error\n",
     true},
    {"CommentErrorOnly", ")\n",
     "p.nc: 1 blocks, X [9999.0000, -9999.0000], Y [9999.0000, -9999.0000]\n"
     "p.nc:1: comment syntax error\n",
     true},
};

class CheckReportTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckReportTest, SummarisesAndListsTheFindings) {
    const CheckCase& c = GetParam();
    const CheckReport report = MakeCheckReport("p.nc", LoadProgramBytes(c.program));
    EXPECT_EQ(report.text, c.report);
    EXPECT_EQ(report.hasFindings, c.hasFindings);
}

INSTANTIATE_TEST_SUITE_P(Programs, CheckReportTest, ::testing::ValuesIn(kCheckCases),
                         CaseName());

TEST(CheckReport, NamesTheFileAsGiven) {
    const std::string path = "job folder/NcFile.NC";
    const CheckReport report = MakeCheckReport(path, LoadProgramBytes(")\n"));
    EXPECT_TRUE(report.text.starts_with(path + ": 1 blocks, ")) << report.text;
    EXPECT_TRUE(report.text.ends_with("\n" + path + ":1: comment syntax error\n")) << report.text;
}

}  // namespace
}  // namespace tolvex
