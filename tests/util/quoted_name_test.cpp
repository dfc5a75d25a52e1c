/*
 * Checks how file names and program text are made safe to print. quotedName leaves a name of
 * printable characters as it is; otherwise printable runs go in single quotes and control
 * characters or stray bytes in $'...' escapes, the shell's own form. escapedText escapes the
 * controls in program text, and inQuotes always quotes a name for a message.
 */
#include "util/quoted_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace tolvex {
namespace {

struct QuotedNameCase {
    const char* name;
    std::string fileName;
    std::string shown;
};

// Failures and test output print only the case's label instead of its raw bytes.
void PrintTo(const QuotedNameCase& c, std::ostream* os) {
    *os << c.name;
}

// Short escapes are used where one exists, other bytes take three octal digits, e.g. 0x7f as \177;
// a single quote inside quotes becomes '\'', and a name that starts with a control begins with an
// empty '' pair.
const QuotedNameCase kQuotedNameCases[] = {
    {"Plain", "part.nc", "part.nc"},
    {"SpacesAndQuotesStayAsTheyAre", "my part's.nc", "my part's.nc"},
    {"Japanese", "加工/部品.nc", "加工/部品.nc"},
    {"Empty", "", ""},
    {"ForgedLine", "x.nc\nforged.nc:1: number out of range: X",
     "'x.nc'$'\\n''forged.nc:1: number out of range: X'"},
    {"EscapeSequence", "\x1b[2Jpart.nc", "''$'\\033''[2Jpart.nc'"},
    {"ControlsAtTheEnd", "part.nc\r\n", "'part.nc'$'\\r\\n'"},
    {"EveryShortEscape", "\a\b\t\n\v\f\r", "''$'\\a\\b\\t\\n\\v\\f\\r'"},
    {"Delete", "a\x7f", "'a'$'\\177'"},
    {"C1Control",
     "a\xc2\x9b"
     "b",
     "'a'$'\\302\\233''b'"},
    {"NoBreakSpaceIsPrintable",
     "a\xc2\xa0"
     "b",
     "a\xc2\xa0"
     "b"},
    {"StrayBytes", "\x89\xc1.nc", "''$'\\211\\301''.nc'"},
    {"CutCharacter", "a\xe5\x8a", "'a'$'\\345\\212'"},
    {"SingleQuoteBesideAControl", "it's\n", "'it'\\''s'$'\\n'"},
    {"SingleQuoteRightAfterAControl", "\n'", "''$'\\n'\\'''"},
};

class QuotedNameTest : public ::testing::TestWithParam<QuotedNameCase> {};

TEST_P(QuotedNameTest, QuotesOnlyNamesWithControlsOrStrayBytes) {
    EXPECT_EQ(quotedName(GetParam().fileName), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, QuotedNameTest, ::testing::ValuesIn(kQuotedNameCases), CaseName());

// A program's text as a report shows it: its own characters, each control one escaped.
struct EscapedTextCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const EscapedTextCase& c, std::ostream* os) {
    *os << c.name;
}

// Escape is written \e and other controls and stray bytes as \x with two hex digits, e.g. carriage
// return as \x0d; tab and line feed stay.
const EscapedTextCase kEscapedTextCases[] = {
    {"Plain", "G01 X1. (part's edge)", "G01 X1. (part's edge)"},
    {"Japanese", "(加工)", "(加工)"},
    {"TabsAndLineFeedsStay", "a\tb\nc", "a\tb\nc"},
    {"CursorMovesAndErasure", "Z\x1b[3A\x1b[0J", "Z\\e[3A\\e[0J"},
    {"WindowTitle", "\x1b]0;owned\x07", "\\e]0;owned\\x07"},
    {"CarriageReturnAndDelete", "a\rb\x7f", "a\\x0db\\x7f"},
    {"C1Control",
     "a\xc2\x9b"
     "2J",
     "a\\xc2\\x9b2J"},
    {"StrayBytes", "\x89\xc1", "\\x89\\xc1"},
};

class EscapedTextTest : public ::testing::TestWithParam<EscapedTextCase> {};

TEST_P(EscapedTextTest, EscapesEveryControlCharacter) {
    EXPECT_EQ(escapedText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapedTextTest, ::testing::ValuesIn(kEscapedTextCases),
                         CaseName());

// Even a plain or empty name gets quotes, and a name with controls takes quotedName's form.
TEST(InQuotes, QuotesANameOnceForAMessage) {
    EXPECT_EQ(inQuotes("part.png"), "'part.png'");
    EXPECT_EQ(inQuotes(""), "''");
    EXPECT_EQ(inQuotes("x\ny.png"), "'x'$'\\n''y.png'");
}

}  // namespace
}  // namespace tolvex
