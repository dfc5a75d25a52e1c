#include "analysis/path_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/analysis/loaded_geometry.h"
#include "tests/support/case_name.h"

// Two versions of a program compared by their machine paths: what counts as a difference, where
// it is reported and what it moved.
namespace tolvex {
namespace {

const char* KindName(DifferenceKind kind) {
    switch (kind) {
        case DifferenceKind::Inserted:
            return "inserted";
        case DifferenceKind::Changed:
            return "changed";
        case DifferenceKind::Removed:
            return "removed";
        case DifferenceKind::Moved:
            break;
    }
    return "moved";
}

std::string Fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// "LINE KIND old A-B off D [rates] [moves N by M]" for each difference.
std::vector<std::string> Compare(std::string_view oldText, std::string_view newText,
                                 PathComparison* comparison = nullptr) {
    const LoadedGeometry oldProgram(oldText);
    const LoadedGeometry newProgram(newText);
    std::vector<std::string> lines;
    const PathComparison result =
        ComparePaths(*oldProgram.geometry, *newProgram.geometry, [&](const PathDifference& d) {
            std::string line = std::to_string(d.newLine) + " " + KindName(d.kind) + " old " +
                               std::to_string(d.oldFirst) + "-" + std::to_string(d.oldLast) +
                               " off " + Fixed(d.deviation) + (d.ratesChanged ? " rates" : "");
            if (d.movedBlocks > 0) {
                line += " moves " + std::to_string(d.movedBlocks) + " by " + Fixed(d.movedBy);
            }
            lines.push_back(line);
        });
    if (comparison != nullptr) {
        *comparison = result;
    }
    return lines;
}

struct CompareCase {
    const char* name;
    const char* oldText;
    const char* newText;
    std::vector<std::string> differences;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.name;
}

// The programs start at (0, 0, 500); most go down to Z0 first.
const CompareCase kCompareCases[] = {
    {"Same", "G00 Z0\nG01 X10. F100.\n", "G00 Z0\nG01 X10. F100.\n", {}},
    {"BothEmpty", "", "", {}},
    {"CommentsSpacingAndBlockNumbers",
     "(PART 1)\nG00 Z0\nG01 X10. F100.\nG01 Y10.\n",
     "(PART ONE, SECOND TRY)\nN10 G00  Z0\nN20G01 X10. F100. (EDGE)\n\nN30 G01 Y10.\n",
     {}},
    {"TheSameNumbersWrittenOtherwise", "G00 Z0\nG01 X10. F100.\n", "G00 Z0.000\nG1X10.0F100\n", {}},
    {"OnlyTheFeedChanges", "G00 Z0\nG01 X10. F100.\n", "G00 Z0\nG01 X10. F300.\n", {}},
    {"ALineSplitInTwo",
     "G00 Z0\nG01 X10. F100.\nG01 Y5.\n",
     "G00 Z0\nG01 X5. F100.\nG01 X10.\nG01 Y5.\n",
     {}},
    // The arc's end moves 0.5 up; the line after it starts there and ends where it did.
    {"MovedArcEnd",
     "G00 Z0\nG02 X10. I5. J0 F100.\nG01 X20.\n",
     "G00 Z0\nG02 X10. Y0.5 I5. J0 F100.\nG01 X20.\n",
     {"2 changed old 2-2 off 0.5000 moves 1 by 0.5000"}},
    // The same ends the other way round: the top of one half circle is 5√2 from the other's ends.
    {"ArcTurnedTheOtherWay",
     "G00 Z0\nG02 X10. I5. J0 F100.\n",
     "G00 Z0\nG03 X10. I5. J0 F100.\n",
     {"2 changed old 2-2 off 7.0711"}},
    {"InsertedBlockMovesTheNextStart",
     "G00 Z0\nG01 X10. F100.\nG01 Y10.\n",
     "G00 Z0\nG01 X10. F100.\nG01 X10. Y-5.\nG01 Y10.\n",
     {"3 inserted old 0-0 off 5.0000 moves 1 by 5.0000"}},
    {"InsertedAtTheEnd",
     "G00 Z0\nG01 X10. F100.\n",
     "G00 Z0\nG01 X10. F100.\nG00 Z5.\n",
     {"3 inserted old 0-0 off 5.0000"}},
    // G91 from (0, 0, 0): X10. ends where it did, X20. at 30 instead of 20.
    {"InsertedWithoutAMoveOfItsOwn",
     "G00 Z0\nG01 X10. F100.\nX20.\n",
     "G00 Z0\nG91\nG01 X10. F100.\nX20.\n",
     {"2 inserted old 0-0 off 0.0000 moves 1 by 10.0000"}},
    {"InsertedModeThatChangesNothing",
     "G00 Z0\nG01 X10. F100.\n",
     "G00 Z0\nG90\nG01 X10. F100.\n",
     {}},
    {"RemovedBlock",
     "G00 Z0\nG01 X10. F100.\nG01 Y10.\nG01 X0\n",
     "G00 Z0\nG01 X10. F100.\nG01 X0\n",
     {"3 removed old 3-3 off 10.0000 moves 1 by 10.0000"}},
    {"RemovedAtTheEnd",
     "G00 Z0\nG01 X10. F100.\nG01 Y10.\n",
     "G00 Z0\nG01 X10. F100.\n",
     {"2 removed old 3-3 off 10.0000"}},
    // In G91 a longer move shifts every move after it.
    {"IncrementalChangeShiftsTheRest",
     "G91 G00 Z-500.\nG01 X10. F100.\nY10.\nX-10.\n",
     "G91 G00 Z-500.\nG01 X12. F100.\nY10.\nX-10.\n",
     {"2 changed old 2-2 off 2.0000 moves 2 by 2.0000"}},
    // One line for three, paired in order: the first ends 1 off the old line, the two after it
    // lie 8 and 9 from it, and the line after them starts at Y9 instead of Y0.
    {"ThreeLinesForOne",
     "G00 Z0\nG01 X10. F100.\nY10.\nX0\n",
     "G00 Z0\nG01 X10. Y1. F100.\nY8.\nY9.\nY10.\nX0\n",
     {"2 changed old 2-2 off 1.0000", "3 changed old 2-2 off 8.0000",
      "4 changed old 2-2 off 9.0000 moves 1 by 9.0000"}},
    {"RapidInsteadOfFeed",
     "G00 Z0\nG01 X10. F100.\n",
     "G00 Z0\nG00 X10.\n",
     {"2 changed old 2-2 off 0.0000 rates"}},
    // R 2 higher: the same vertical lines, but every hole is cut from 4 down instead of 2.
    {"CycleLevelChanged",
     "G00 Z10.\nG81 X5. Y5. Z-5. R2. F100.\nX10.\n",
     "G00 Z10.\nG81 X5. Y5. Z-5. R4. F100.\nX10.\n",
     {"2 changed old 2-2 off 0.0000 rates moves 1 by 0.0000"}},
};

class PathComparisonTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(PathComparisonTest, ReportsTheBlocksWhosePathDiffers) {
    const CompareCase& c = GetParam();
    PathComparison comparison;
    EXPECT_EQ(Compare(c.oldText, c.newText, &comparison), c.differences);
    EXPECT_EQ(comparison.Same(), c.differences.empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, PathComparisonTest, ::testing::ValuesIn(kCompareCases),
                         CaseName());

TEST(PathComparisonTest, TheSummaryGivesTheLargestDeviationAndWhere) {
    PathComparison comparison;
    Compare("G00 Z0\nG01 X10. F100.\nG01 Y10.\nG01 X0\n",
            "G00 Z0\nG01 X10. F100.\nG01 X13. Y10.\nG01 X0\n", &comparison);
    EXPECT_EQ(comparison.differences, 1);
    EXPECT_EQ(comparison.movedBlocks, 1);
    EXPECT_DOUBLE_EQ(comparison.largest, 3);
    EXPECT_EQ(comparison.largestLine, 3);
}

// More than a stretch's worth of lines changed: measured block by block, each reported.
TEST(PathComparisonTest, ALongStretchIsMeasuredBlockByBlock) {
    std::string oldText = "G00 Z0\nG01 F100.\n";
    std::string newText = oldText;
    for (int i = 1; i <= 300; ++i) {
        oldText.append("X").append(std::to_string(i)).append(".\n");
        newText.append("X").append(std::to_string(i)).append(". Y1.\n");
    }
    PathComparison comparison;
    const std::vector<std::string> differences = Compare(oldText, newText, &comparison);
    ASSERT_EQ(differences.size(), 300u);
    EXPECT_EQ(differences.front(), "3 changed old 3-3 off 1.0000");
    EXPECT_EQ(differences.back(), "302 changed old 302-302 off 1.0000");
    EXPECT_NEAR(comparison.largest, 1, 1e-9);
}

TEST(NormalizedBlockTextTest, LeavesOutCommentsBlanksAndTheBlockNumber) {
    const LoadedGeometry program(
        "N10 G01 X1. (CUT)\n/N20 G00 Y2.\nG01 N5 X3.\n  (ONLY A COMMENT)\nN\n");
    EXPECT_EQ(NormalizedBlockText(*program.geometry, 1), "G01X1.");
    EXPECT_EQ(NormalizedBlockText(*program.geometry, 2), "/G00Y2.");
    // Only a number at the start is the block's.
    EXPECT_EQ(NormalizedBlockText(*program.geometry, 3), "G01N5X3.");
    EXPECT_EQ(NormalizedBlockText(*program.geometry, 4), "");
    EXPECT_EQ(NormalizedBlockText(*program.geometry, 5), "N");
}

}  // namespace
}  // namespace tolvex
