// Finding the line that holds a piece of text, forward and backward, round the end.
#include "util/line_search.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Lines 2 and 4 hold "x10"; line 5 holds Japanese text.
constexpr std::string_view kProgram =
    "G00 X0 Y0\n"
    "G01 x10 Y5 (first)\n"
    "G01 X20\n"
    "G01 X10 Y0\n"
    "(原点へ戻る)\n";

struct FindCase {
    std::string name;
    std::string_view needle;
    int fromLine;
    SearchDirection direction;
    bool matchCase;
    int expected;
};

const FindCase kFindCases[] = {
    {"NextAfterTheCurrentLine", "X10", 2, SearchDirection::Forward, false, 4},
    {"NextGoesRoundTheEnd", "X10", 4, SearchDirection::Forward, false, 2},
    {"NextFromBeforeTheFirstLine", "G0", 0, SearchDirection::Forward, false, 1},
    {"PreviousBeforeTheCurrentLine", "X10", 4, SearchDirection::Backward, false, 2},
    {"PreviousGoesRoundTheStart", "X10", 2, SearchDirection::Backward, false, 4},
    {"TheOnlyMatchIsFoundAgainOnItsOwnLine", "X20", 3, SearchDirection::Forward, false, 3},
    {"TheOnlyMatchBackwardOnItsOwnLine", "X20", 3, SearchDirection::Backward, false, 3},
    {"CaseIgnoredByDefault", "first", 1, SearchDirection::Forward, false, 2},
    {"MatchCaseSkipsOtherCases", "x10", 2, SearchDirection::Forward, true, 2},
    {"MatchCaseFindsTheExactCase", "X10", 1, SearchDirection::Forward, true, 4},
    {"JapaneseText", "原点", 1, SearchDirection::Forward, false, 5},
    {"Missing", "G02", 1, SearchDirection::Forward, false, 0},
    {"EmptyNeedle", "", 1, SearchDirection::Forward, false, 0},
    {"NeedleAcrossALineEnd", "Y0\nG01", 0, SearchDirection::Forward, false, 0},
    {"LinePastTheEndCountsAsTheLast", "G00", 99, SearchDirection::Forward, false, 1},
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsTheNearestLineInItsDirection) {
    const FindCase& c = GetParam();
    const LineSearch search(kProgram, c.matchCase);
    EXPECT_EQ(search.Find(c.needle, c.fromLine, c.direction), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindTest, ::testing::ValuesIn(kFindCases), CaseName());

struct CountCase {
    std::string name;
    std::string_view text;
    int lines;
};

const CountCase kCountCases[] = {
    {"Empty", "", 1},
    {"FinalLineFeedEndsTheLastLine", "A\nB\n", 2},
    {"LastLineWithoutLineFeed", "A\nB", 2},
    {"EmptyLinesCount", "A\n\n\nB\n", 4},
};

class LineCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(LineCountTest, CountsTheEditorsLines) {
    EXPECT_EQ(LineSearch(GetParam().text, false).LineCount(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, LineCountTest, ::testing::ValuesIn(kCountCases), CaseName());

// A match on the last line of a text without a final line feed, and one in the empty line
// after two line feeds, are on the lines the editor shows them on.
TEST(LineSearchTest, LinesAtTheEndOfTheText) {
    const LineSearch search("A\nB\nC", false);
    EXPECT_EQ(search.Find("C", 1, SearchDirection::Forward), 3);
    EXPECT_EQ(search.Find("A", 3, SearchDirection::Forward), 1);
    EXPECT_EQ(search.Find("C", 1, SearchDirection::Backward), 3);
}

}  // namespace
}  // namespace tolvex
