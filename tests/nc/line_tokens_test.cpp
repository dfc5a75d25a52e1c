/*
 * Tests TokenizeLine, which splits one program line into G-code, address, number and comment
 * tokens. It is told whether the line starts inside a block comment and reports whether it ends
 * inside one. Marks turns the token list into one letter per character, so each case compares the
 * whole tokenisation as a single string. A UTF-16 case checks that offsets count code units.
 */
#include "nc/line_tokens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/case_name.h"

// The colours of a program line: G-codes, addresses, numbers and comments.
namespace tolvex {
namespace {

// The line with each token marked by a letter under it: g G-code, a address, n number,
// c comment, '.' plain.
std::string Marks(std::string_view line, bool startsInComment, bool* endsInComment = nullptr) {
    // Tokenizes the line and lays each token's mark over a copy of the line's length, so the
    // result always matches the line's length.
    const LineTokens tokens = TokenizeLine(line, startsInComment);
    // Characters no token covers keep '.'.
    std::string marks(line.size(), '.');
    for (const LineToken& token : tokens.tokens) {
        // Every kind other than G-code, address or number is marked as comment.
        const char mark = token.kind == TokenKind::GCode     ? 'g'
                          : token.kind == TokenKind::Address ? 'a'
                          : token.kind == TokenKind::Number  ? 'n'
                                                             : 'c';
        marks.replace(token.start, token.length, token.length, mark);
    }
    // The caller may pass null when only the marks matter.
    if (endsInComment != nullptr) {
        *endsInComment = tokens.endsInComment;
    }
    return marks;
}

struct TokenCase {
    const char* name;
    const char* line;
    bool startsInComment;
    const char* marks;
    bool endsInComment;
};

void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.name;
}

// "Variable" shows $FAST_FEED after F marked as one number. "LetterWithoutNumber" still marks a
// lone X as an address. "WordOfLetters" yields no token at all. "//" runs to the line end, taking
// the parentheses after it.
const TokenCase kTokenCases[] = {
    {"Words", "G01 X-10.5 Y2. F300", false, "ggg.annnnn.ann.annn", false},
    {"NoBlanks", "G2X40.I10.J0", false, "ggannnannnan", false},
    {"LowerCase", "g0 x1", false, "gg.an", false},
    {"ParenthesisComment", "G00 (RAPID) X1", false, "ggg.ccccccc.an", false},
    {"UnclosedParenthesis", "X1 (NO END", false, "an.ccccccc", false},
    {"SlashComment", "X1 // REST (OF) LINE", false, "an.ccccccccccccccccc", false},
    {"BlockCommentOnOneLine", "X1 /* A */ Y2", false, "an.ccccccc.an", false},
    {"BlockCommentOpens", "X1 /* GOES ON", false, "an.cccccccccc", true},
    {"InsideABlockComment", "STILL G01", true, "ccccccccc", true},
    {"BlockCommentCloses", "END */ G01", true, "cccccc.ggg", false},
    {"LetterWithoutNumber", "G28 X Y", false, "ggg.a.a", false},
    {"Variable", "G01 F$FAST_FEED", false, "ggg.annnnnnnnnn", false},
    {"WordOfLetters", "VAR $FAST = 1", false, ".............", false},
    {"Empty", "", false, "", false},
};

class LineTokensTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(LineTokensTest, MarksEachToken) {
    const TokenCase& c = GetParam();
    bool endsInComment = false;
    EXPECT_EQ(Marks(c.line, c.startsInComment, &endsInComment), c.marks);
    EXPECT_EQ(endsInComment, c.endsInComment);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTokensTest, ::testing::ValuesIn(kTokenCases), CaseName());

// UTF-16 text, as a window holds it: a Japanese comment counts in its units.
TEST(LineTokensTest, WorksOnUtf16) {
    // Each of the two characters is one UTF-16 unit, so "(切削)" has length 4, the blank sits at 4,
    // and G01 starts at 5.
    const std::u16string line = u"(切削) G01";
    const LineTokens tokens = TokenizeLine(std::u16string_view(line), false);
    ASSERT_EQ(tokens.tokens.size(), 2u);
    EXPECT_EQ(tokens.tokens[0].length, 4u);
    EXPECT_EQ(tokens.tokens[1].start, 5u);
    EXPECT_EQ(tokens.tokens[1].kind, TokenKind::GCode);
}

}  // namespace
}  // namespace tolvex
