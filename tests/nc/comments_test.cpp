#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Lines interpreted one after another with the load's markers; for each line its comment
// state and its text without comments.
struct CommentCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int> states;
    std::vector<std::string> texts;
};

class CommentStates : public testing::TestWithParam<CommentCase> {};

TEST_P(CommentStates, FollowTheBlocks) {
    const CommentCase& c = GetParam();
    kNcGeometry geometry = LoadedGeometry();
    for (std::size_t n = 0; n < c.lines.size(); ++n) {
        geometry.InterpretBlock(c.lines[n]);
        const int block = static_cast<int>(n) + 1;
        EXPECT_EQ(geometry.CommentState(block), c.states[n]) << "line " << block;
        EXPECT_EQ(geometry.TextWithoutComments(block), c.texts[n]) << "line " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommentStates,
    testing::Values(
        CommentCase{"Parenthesis", {"G01X10.(ROUGH)\n"}, {1}, {"G01X10.\n"}},
        CommentCase{"TwoComments", {"X1.(A)(B)Y2.\n"}, {1}, {"X1.Y2.\n"}},
        // Nested comments that close again keep the text before them.
        CommentCase{"NestedAtTheEnd", {"G01X12.((A))\n"}, {1}, {"G01X12.\n"}},
        CommentCase{"NestedInTheMiddle", {"G01((A)B)X1.\n"}, {1}, {"G01X1.\n"}},
        CommentCase{"OpenParenthesis",
                    {"G01X1.(OPEN\n", "X2.(CLOSED)\n", "Y3.)\n", "A */ G01X4.\n", "X5.\n"},
                    {2, 2, 2, 1, 0},
                    {"G01X1.", "", "", " G01X4.\n", "X5.\n"}},
        CommentCase{"BlockComment", {"/* START\n", "A */ G01X1.\n"}, {2, 1}, {"", " G01X1.\n"}},
        // The state of the last pair examined wins: pair 3 finds nothing.
        CommentCase{"BlockCommentOnOneLine", {"G01/* A */X1.\n"}, {0}, {"G01X1.\n"}},
        CommentCase{"LoneClosingParenthesis",
                    {")\n", "X1.\n", "(A)\n"},
                    {-1, -1, -1},
                    {"\n", "X1.\n", "(A)\n"}},
        CommentCase{"TwoLevelsLeftOpen", {"((\n"}, {-1}, {""}},
        // The line end goes with the comment; pair 3 has the last word.
        CommentCase{"LineComment", {"G01X1.//WORD\n"}, {0}, {"G01X1."}},
        CommentCase{"LineCommentWithParenthesis", {"X1.(A)//B\n"}, {1}, {"X1."}},
        CommentCase{"EmptyLines", {"", "\n"}, {0, 0}, {"", "\n"}},
        // A closing marker with nothing open makes the state -1, and ends a comment taken to
        // have begun before the text: what precedes it goes.
        CommentCase{"StrayClosingMarker", {"X1.(A)Y2.)Z3.\n"}, {-1}, {"Z3.\n"}},
        // Counted as markers come: closing first, then opening, gives 1.
        CommentCase{"ClosingBeforeOpening", {")X1.(\n"}, {1}, {"X1."}}),
    CaseName());

TEST(RemoveComments, AfterABlockInsideACommentStartsWithItsEnd) {
    kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
    geometry.InterpretBlock("G01(OPEN\n");
    ASSERT_EQ(geometry.CommentState(1), 2);
    // Block 2 starts inside the comment that block 1 left open.
    EXPECT_EQ(geometry.RemoveComments("A ) G01X1.", "(", ")", 2), " G01X1.");
    EXPECT_EQ(geometry.RemoveComments("A ) X1.(B)Y2.", "(", ")", 2), " X1.Y2.");
    EXPECT_EQ(geometry.RemoveComments("NO END", "(", ")", 2), "");
    EXPECT_EQ(geometry.RemoveComments("X1.//A", "//", "", 2), "");
    // Block 1 starts outside.
    EXPECT_EQ(geometry.RemoveComments("A ) G01X1.", "(", ")", 1), " G01X1.");
    EXPECT_EQ(geometry.RemoveComments("X1.(A", "(", ")", 1), "X1.");
    EXPECT_EQ(geometry.RemoveComments("X1.//A", "//", "", 1), "X1.");
    EXPECT_EQ(geometry.RemoveComments("X1.", "//", "", 1), "X1.");
}

TEST(MarkerCommentState, CountsNestingLevels) {
    const kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
    struct Case {
        const char* text;
        int state;
    };
    const Case cases[] = {
        {"X1.", 0},  {"(A)", 1},  {"((A))", 1}, {"(A", 2},
        {"((A)", 2}, {"((A", -1}, {"A)", -1},   {"(A))", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geometry.MarkerCommentState(c.text, "(", ")", 1), c.state) << c.text;
    }
    EXPECT_EQ(geometry.MarkerCommentState("X1.//A", "//", "", 1), 1);
    EXPECT_EQ(geometry.MarkerCommentState("X1.", "//", "", 1), 0);
}

TEST(MarkerCommentState, LongLinesOfMarkersStayLinear) {
    const kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
    const std::string closes(2'000'000, ')');
    EXPECT_EQ(geometry.MarkerCommentState(closes + "(", "(", ")", 1), -1);
    EXPECT_EQ(geometry.RemoveComments(closes + "X1.(A)", "(", ")", 1), "X1.");
    const std::string opens(2'000'000, '(');
    EXPECT_EQ(geometry.RemoveComments("X1." + opens + ")", "(", ")", 1), "X1.");
    const std::string pairs = [] {
        std::string text;
        for (int n = 0; n < 500'000; ++n) {
            text += "(A)";
        }
        return text;
    }();
    EXPECT_EQ(geometry.MarkerCommentState(pairs, "(", ")", 1), 1);
    EXPECT_EQ(geometry.RemoveComments(pairs + "X1.", "(", ")", 1), "X1.");
}

}  // namespace
}  // namespace tolvex
