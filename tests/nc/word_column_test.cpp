/*
 * Tests kNcWord, the column of values and texts for one address letter. numberText finds the
 * number written after the letter in a block. addFromText and addValue each append one entry and
 * return the new count, keeping one value and one text per append. lastText gives the newest
 * entry's text.
 */
#include "nc/nc_word.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

struct NumberTextCase {
    std::string block;
    std::string address;
    std::string expected;
};

TEST(NcWordNumberText, ScansSignDigitsAndOnePoint) {
    // Only the first occurrence of the letter is read: an optional sign, digits and at most one
    // point, stopping at anything else, so X1.2.3 gives 1.2 and X--5 gives a lone minus. A $ right
    // after the letter takes the rest of the block, blanks and line feed included.
    const NumberTextCase cases[] = {
        {"G01X12.5Y-3.", "X", "12.5"},
        {"G01X12.5Y-3.", "Y", "-3."},
        {"X.5.2", "X", ".5"},
        {"X1.2.3", "X", "1.2"},
        {"X--5", "X", "-"},
        {"X Y10.", "X", ""},
        {"G01X10.", "Z", ""},
        {"F$FAST_FEED X1.", "F", "$FAST_FEED X1."},
        {"G01X", "X", ""},
        {"X+3", "X", "+3"},
        {"X1-2", "X", "1"},
        {"X1$", "X", "1"},
        {"X1.\n", "X", "1."},
        {"F$V\n", "F", "$V\n"},
        {"$FAST_FEED", "F", ""},
        {"$FAST_FEED", "T", ""},
        {"$FAST_FEED", "D", ""},
        {"G1G2", "G", "1"},
        {"XX5", "X", ""},  // the first letter is the word, whatever follows
    };
    for (const auto& c : cases) {
        const kNcWord word(c.address, 1);
        EXPECT_EQ(word.numberText(c.block), c.expected) << c.block << " / " << c.address;
    }
}

struct FromTextCase {
    std::string address;
    std::string block;
    double value;
    std::string text;
};

TEST(NcWordAddFromText, KeepsTheWordAsWritten) {
    // A missing word stores NoValue and empty text. A word with no digits, such as X-, X. or
    // F$..., stores 0 but keeps its text as written.
    const FromTextCase cases[] = {
        {"Y", "G01X10.Y20.", 20.0, "Y20."},
        {"Y", "G01X10.", NoValue, ""},
        {"X", "X-0.5", -0.5, "X-0.5"},
        {"X", "X+3", 3.0, "X+3"},
        {"X", "X-", 0.0, "X-"},
        {"X", "X.", 0.0, "X."},
        {"F", "F$FAST_FEED", 0.0, "F$FAST_FEED"},
        {"G", "G41.1", 41.1, "G41.1"},
        {"X", "", NoValue, ""},
    };
    for (const auto& c : cases) {
        kNcWord word(c.address, 1);
        EXPECT_EQ(word.addFromText(c.block), 1);
        EXPECT_EQ(word.at(0), c.value) << c.block;
        EXPECT_EQ(word.lastText(), c.text) << c.block;
    }
}

struct FromValueCase {
    std::string address;
    int realFormat;
    double value;
    int digits;
    std::string text;
};

TEST(NcWordAddValue, FormatsRealsAndIntegers) {
    // Real format 1 writes the given number of decimals. Format 0 truncates toward zero and pads
    // to the given width, so 7.9 gives G07 and -7.9 gives G-7, with the sign filling the width.
    // 1e12 saturates to 2147483647, yet at(0) still returns the unrounded value.
    const FromValueCase cases[] = {
        {"X", 1, 12.5, 3, "X12.500"}, {"Z", 1, 500.0, 3, "Z500.000"},   {"T", 0, 0.0, 2, "T00"},
        {"G", 0, 17.0, 2, "G17"},     {"X", 1, -3.25, 3, "X-3.250"},    {"G", 0, 7.9, 2, "G07"},
        {"G", 0, -7.9, 2, "G-7"},     {"D", 0, 1e12, 2, "D2147483647"},
    };
    for (const auto& c : cases) {
        kNcWord word(c.address, c.realFormat);
        EXPECT_EQ(word.addValue(c.value, c.digits), 1);
        EXPECT_EQ(word.at(0), c.value);
        EXPECT_EQ(word.lastText(), c.text);
    }
}

TEST(NcWord, LastTextFollowsTheNewestEntry) {
    kNcWord word("T", 0);
    EXPECT_EQ(word.lastText(), "");
    word.addValue(0, 2);
    EXPECT_EQ(word.lastText(), "T00");
    // A block without the letter still appends an entry, with empty text, so lastText goes blank.
    word.addFromText("M06");
    EXPECT_EQ(word.lastText(), "");
    word.addFromText("T5M06");
    EXPECT_EQ(word.lastText(), "T5");
}

TEST(NcWord, TextCountFollowsEveryAppend) {
    kNcWord word("X", 1);
    const std::string blocks[] = {"X1.", "", "G01", "X$V", "X-"};
    int expected = 0;
    for (const auto& block : blocks) {
        EXPECT_EQ(word.addFromText(block), ++expected);
        EXPECT_EQ(word.addValue(1.5, 3), ++expected);
        EXPECT_EQ(word.textCount(), word.count());
    }
}

}  // namespace
}  // namespace tolvex
