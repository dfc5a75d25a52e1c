/*
 * Checks the text helpers against tables of inputs and expected results; each test loops over its
 * table and prints the inputs when a case fails. Positions passed to midText and textToNumber
 * count from 1, while findText answers from 0, with -1 for absent. Two tests compare the helpers
 * with references on random texts from fixed seeds, so any failure repeats exactly: replaceAll
 * against replaceFirst repeated until nothing changes, and cutSpans against cutSpansStepByStep.
 * Tests on texts of hundreds of thousands of characters require the helpers to finish on them.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tolvex {
namespace {

struct FindCase {
    std::string s;
    std::string part;
    int expected;
};

// An empty part is found at 0, even in an empty text, so only a missing non-empty part gives -1.
TEST(FindText, FindsFirstOccurrenceZeroBased) {
    const FindCase cases[] = {
        {"G01X1.", "X", 3}, {"G01X1.", "G01", 0}, {"G01X1.", "Y", -1}, {"G01X1.", "", 0},
        {"", "", 0},        {"", "X", -1},        {"XX", "X", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findText(c.s, c.part), c.expected) << c.s << " / " << c.part;
    }
}

struct ReplaceCase {
    std::string s;
    std::string find;
    std::string replacement;
    std::string first;
    std::string all;
};

TEST(Replace, FirstAndAll) {
    // replaceFirst changes only the leftmost occurrence, while replaceAll goes on until none is
    // left: in "aabb", removing "ab" forms a new one, so nothing remains. A replacement holding
    // what is found, as "a" to "aa", would grow forever, so there each occurrence is replaced
    // once. An empty find puts the replacement in front for replaceFirst and leaves replaceAll's
    // text unchanged.
    const ReplaceCase cases[] = {
        {"G01G01", "G01", "", "G01", ""},    {"aabb", "ab", "", "ab", ""},
        {"ababa", "aba", "", "ba", "ba"},    {"VAR#1=5", "VAR", "", "#1=5", "#1=5"},
        {"X1.", "Y", "", "X1.", "X1."},      {"", "Y", "Z", "", ""},
        {"abb", "ab", "a", "ab", "a"},       {"G1G1", "G1", "G01", "G01G1", "G01G01"},
        {"aXa", "a", "aa", "aaXa", "aaXaa"},  // would never settle: each once
        {"a.b", "", "-", "-a.b", "a.b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replaceFirst(c.s, c.find, c.replacement), c.first) << c.s << " / " << c.find;
        EXPECT_EQ(replaceAll(c.s, c.find, c.replacement), c.all) << c.s << " / " << c.find;
    }
}

// One left-to-right pass: text that a replacement or removal forms is not searched again.
TEST(Replace, EachReplacesEveryOccurrenceOnceLeftToRight) {
    const struct {
        const char* s;
        const char* find;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"aabb", "ab", "", "ab"},  // what a removal creates stays
        {"aaa", "aa", "b", "ba"},  // overlapping: the leftmost wins
        {"A\r\nB\r\n", "\r\n", "\n", "A\nB\n"},
        {"A\nB", "\n", "\r\n", "A\r\nB"},  // the replacement holds what is found
        {"a.b", "", "-", "a.b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replaceEach(c.s, c.find, c.replacement), c.expected) << c.s << " / " << c.find;
    }
}

TEST(Replace, AllAgreesWithRepeatedReplaceFirstOnRandomTexts) {
    // Each rule either shortens the text or, as "ba" to "ab", moves an a leftward, so repeating
    // replaceFirst reaches a text it no longer changes.
    const std::pair<std::string, std::string> rules[] = {
        {"ab", ""}, {"aba", ""}, {"a", ""}, {"ab", "b"}, {"ba", "ab"}, {"aab", "ba"},
    };
    std::mt19937 random(777);
    for (int round = 0; round < 5000; ++round) {
        std::string s(random() % 14, ' ');
        for (char& c : s) {
            c = "abX"[random() % 3];
        }
        for (const auto& [find, replacement] : rules) {
            std::string expected = s;
            // Apply replaceFirst until its result equals its input; replaceAll must give that
            // fixed point.
            for (std::string next;
                 (next = replaceFirst(expected, find, replacement)) != expected;) {
                expected = next;
            }
            ASSERT_EQ(replaceAll(s, find, replacement), expected) << s << " " << find;
        }
    }
}

// replaceAll removes occurrences that only form once others are gone; nested ones are the
// worst case for repeated searching and must still finish quickly.
TEST(Replace, AllOnHugeNestedText) {
    // Each removed "ab" joins the a before it to the b after it, so all 500000 nested occurrences
    // go and the text ends empty.
    const std::string text = std::string(500'000, 'a') + std::string(500'000, 'b');
    EXPECT_EQ(replaceAll(text, "ab", ""), "");
}

// Only line feeds count; the string built with an explicit length of 5 keeps its zero byte.
TEST(CountLineFeeds, CountsEveryLineFeedAndNothingElse) {
    const struct {
        std::string text;
        std::size_t feeds;
    } cases[] = {
        {"", 0},
        {"G01 X1.", 0},
        {"\n", 1},
        {"\n\n\n", 3},
        {"G01\r\nX1.\r\n", 2},
        {"\r\r", 0},                      // carriage returns alone are no line feeds
        {std::string("A\0\nB\n", 5), 2},  // a zero byte does not end the text
        {std::string(100000, '\n').append("END"), 100000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countLineFeeds(c.text), c.feeds) << c.text.size() << " bytes";
    }
}

// Spaces and tabs go, and the full-width blank goes only as its whole three-byte sequence; one
// differing in its last byte, a cut-off prefix, and carriage returns and line feeds stay.
TEST(RemoveBlanks, DropsBlanksTabsAndFullWidthBlanksOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"F500. \n", "F500.\n"},
        {" G01\tX1. ", "G01X1."},
        {"\xE3\x80\x80X\xE3\x80\x80"
         "1.",
         "X1."},
        {"\xE3\x80\x81", "\xE3\x80\x81"},  // the ideographic comma is not a blank
        {"\xE3\x80", "\xE3\x80"},          // a cut-off sequence stays as it is
        {"\r\n", "\r\n"},
        {"", ""},
    };
    for (const auto& [s, expected] : cases) {
        EXPECT_EQ(removeBlanks(s), expected) << s;
    }
}

struct MidCase {
    std::string s;
    int start;
    int count;
    std::string expected;
};

// A start below 1 acts as 1, a count of 0 or less gives nothing, and a count past the end stops
// there: ("ABCDE", 4, 9) gives "DE".
TEST(MidText, ClampsStartAndCount) {
    const MidCase cases[] = {
        {"ABCDE", 2, 3, "BCD"},
        {"ABCDE", 4, 9, "DE"},
        {"ABC", 5, 1, ""},
        {"ABC", 0, 2, "AB"},
        {"ABC", 3, 1, "C"},
        {"ABC", 4, 1, ""},
        {"ABC", 1, 0, ""},
        {"ABC", 1, -5, ""},
        {"ABC", -7, 2, "AB"},
        {"ABC", 2, INT_MAX, "BC"},
        {"ABC", INT_MAX, INT_MAX, ""},
        {"", 1, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(midText(c.s, c.start, c.count), c.expected)
            << c.s << " " << c.start << " " << c.count;
    }
}

// Everything before the first "=", the whole text when there is none.
TEST(TextBefore, CutsAtFirstMarker) {
    const std::pair<std::string, std::string> cases[] = {
        {"$FAST_FEED=5000", "$FAST_FEED"}, {"=5", ""}, {"ABC", "ABC"}, {"A=B=C", "A"}, {"", ""},
    };
    for (const auto& [s, expected] : cases) {
        EXPECT_EQ(textBefore(s, "="), expected) << s;
    }
}

struct CutCase {
    std::string s;
    std::string startMark;
    std::string endMark;
    std::string expected;
};

TEST(CutSpans, RemovesMarkedSpans) {
    // Each span runs from a start mark through the next end mark. An end mark with no start before
    // it cuts from the text's start, and a missing end mark or a line feed as end mark cuts to the
    // end: "((A))B" loses "((A)", then the lone ")".
    const CutCase cases[] = {
        {"F800.//FAST", "//", "", "F800."},
        {"F800.", "//", "", "F800."},
        {"G01(A)X1.(B)", "(", ")", "G01X1."},
        {"X1.)Y2.", "(", ")", "Y2."},
        {"X1.(Y2.", "(", ")", "X1."},
        {"", "(", ")", ""},
        {"//ALL", "//", "", ""},
        {"A)B(C)", "(", ")", "B"},
        {"((A))B", "(", ")", "B"},
        {"G01/*A*/X1./*B", "/*", "*/", "G01X1."},
        {"X1.(A\n", "(", "\n", "X1."},
        // A line feed as end mark cuts to the end, so without a start mark nothing is left.
        {"X1.\n", "(", "\n", ""},
        {"ABC", "", ")", ""},
        {"AB)C", "", ")", "C"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutSpans(c.s, c.startMark, c.endMark), c.expected)
            << c.s << " " << c.startMark << " " << c.endMark;
    }
}

// The removal rule written out step by step on a plain string (slow on long texts, exact).
std::string cutSpansStepByStep(std::string s, const std::string& startMark,
                               const std::string& endMark) {
    // The mark's 1-based position, or 0 when it is absent or empty.
    const auto pos = [](const std::string& text, const std::string& mark) -> std::size_t {
        if (mark.empty()) {
            return 0;
        }
        const std::size_t at = text.find(mark);
        return at == std::string::npos ? 0 : at + 1;
    };
    if (s.empty()) {
        return s;
    }
    // An empty start mark counts as found at position 1, so the cut begins at the text's start.
    std::size_t st = startMark.empty() ? 1 : pos(s, startMark);
    if (st == 0 && endMark.empty()) {
        return s;
    }
    // An empty end mark and a line feed both cut from the start mark to the end, so a single cut
    // finishes.
    const bool toEnd = endMark.empty() || endMark == "\n";
    std::size_t en = toEnd ? s.size() : pos(s, endMark);
    const std::size_t span = std::max(startMark.size(), endMark.size());
    while (!s.empty()) {
        if (st == 0 && en != 0) {
            st = 1;
        }
        if (en == 0 && st != 0) {
            en = s.size();
        }
        if (st == 0 && en == 0) {
            break;
        }
        // A closer before the first opener: in "A)B(C)" st is 4 and en 2, so st becomes 1 and "A)"
        // goes; the next round removes "(C)".
        if (en < st) {
            st = 1;
        }
        // std::string::erase stops at the text's end, so a count reaching past it removes only the
        // rest.
        s.erase(st - 1, en - st + span);
        if (toEnd) {
            break;
        }
        // Each later round searches again from the text's start.
        st = pos(s, startMark);
        en = pos(s, endMark);
    }
    return s;
}

TEST(CutSpans, AgreesWithTheStepByStepRuleOnRandomTexts) {
    const std::pair<std::string, std::string> marks[] = {
        {"(", ")"}, {"/*", "*/"}, {"//", ""}, {"(", "\n"}, {"", ")"}, {"ab", "b"}, {"a", "aa"},
    };
    std::mt19937 random(12345);
    const std::string alphabet = "()/*ab\nX";
    for (int round = 0; round < 20000; ++round) {
        std::string s(random() % 16, ' ');
        for (char& c : s) {
            c = alphabet[random() % alphabet.size()];
        }
        for (const auto& [startMark, endMark] : marks) {
            ASSERT_EQ(cutSpans(s, startMark, endMark), cutSpansStepByStep(s, startMark, endMark))
                << "\"" << s << "\" " << startMark << " " << endMark;
        }
    }
}

TEST(CutSpans, HugeTextsFinish) {
    // A million closers, each cut alone from the start, then an opener that cuts to the end.
    const std::string closers = std::string(1'000'000, ')').append("(");
    EXPECT_EQ(cutSpans(closers, "(", ")"), "");
    std::string pairs;
    for (int i = 0; i < 200'000; ++i) {
        pairs += "X(A)";
    }
    EXPECT_EQ(cutSpans(pairs, "(", ")"), std::string(200'000, 'X'));
}

struct NumberCase {
    std::string s;
    int start;
    double expected;
};

TEST(TextToNumber, ReadsTheLeadingNumber) {
    // Leading blanks, tabs and the full-width blank are skipped, and so are blanks between digits
    // ("1 2" gives 12). Reading stops at the first character that cannot continue the number; an
    // exponent marker without digits is dropped, and a lone sign or two signs give 0.
    const NumberCase cases[] = {
        {"1.2.3", 1, 1.2},
        {"$FAST_FEED", 1, 0.0},
        {"-", 1, 0.0},
        {"1 2", 1, 12.0},
        {"", 1, 0.0},
        {"   ", 1, 0.0},
        {"X5", 1, 0.0},
        {"X5", 2, 5.0},
        {"+3", 1, 3.0},
        {".5", 1, 0.5},
        {"-.5", 1, -0.5},
        {".", 1, 0.0},
        {"5.", 1, 5.0},
        {"1e3", 1, 1000.0},
        {"1E-2X", 1, 0.01},
        {"1e", 1, 1.0},
        {"1e+", 1, 1.0},
        {"0x10", 1, 0.0},
        {"1,5", 1, 1.0},
        {"\t-2", 1, -2.0},
        {"\xE3\x80\x80"
         "7",
         1, 7.0},
        {"X5", 0, 0.0},
        {"X5", 9, 0.0},
        {"+-5", 1, 0.0},
        {"1e-999", 1, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(textToNumber(c.s, c.start), c.expected) << c.s << " " << c.start;
    }
}

// An exponent beyond the double range gives infinity rather than failing; callers see a
// huge value, never an error.
TEST(TextToNumber, HugeExponentGivesInfinity) {
    EXPECT_EQ(textToNumber("1e999", 1), std::numeric_limits<double>::infinity());
    EXPECT_EQ(textToNumber("-1e999", 1), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(textToNumber("X1e999", 2), std::numeric_limits<double>::infinity());
    // Mantissa and exponent combine before overflow counts: 0.0001e309 is 1e305, within range.
    EXPECT_EQ(textToNumber("0.0001e309", 1), 1e305);
    // An exponent longer than any integer type still gives infinity.
    EXPECT_EQ(textToNumber("1e99999999999999999999", 1), std::numeric_limits<double>::infinity());
}

// A 100000-digit run is read whole: after a 1 it overflows to infinity, after "0." it rounds to 0,
// and as leading zeros it changes nothing.
TEST(TextToNumber, LongDigitRunsAreRead) {
    EXPECT_DOUBLE_EQ(textToNumber(std::string("1").append(100'000, '0'), 1),
                     std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(textToNumber(std::string("0.").append(100'000, '0').append("1"), 1), 0.0);
    EXPECT_DOUBLE_EQ(textToNumber(std::string(100'000, '0').append("1.5"), 1), 1.5);
}

struct AfterCase {
    std::string s;
    std::string prefix;
    double expected;
};

TEST(NumberAfter, ReadsTheFirstNumberAfterThePrefix) {
    // An empty prefix reads from the start and an absent one gives 0. After the prefix, characters
    // that cannot begin a number are skipped; a sign that starts no number, as in "X-A5", gives 0
    // rather than the later 5.
    const AfterCase cases[] = {
        {"D=10.5", "D=", 10.5}, {"DIA=.25", "DIA=", 0.25}, {"ABC-3", "", -3.0}, {"", "X", 0.0},
        {"G04X1.5", "X", 1.5},  {"X ABC", "X", 0.0},       {"X A 2", "X", 2.0}, {"X-A5", "X", 0.0},
        {"G04X", "X", 0.0},     {"Y1.", "X", 0.0},  // absent prefix: no number after it
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(numberAfter(c.s, c.prefix), c.expected) << c.s << " / " << c.prefix;
    }
}

struct IntCase {
    int value;
    // The width, minus sign included; below 1 or above 9 it acts as 9.
    int digits;
    std::string expected;
};

TEST(IntToText, ZeroPadsToTheWidth) {
    const IntCase cases[] = {
        {5, 2, "05"},
        {17, 2, "17"},
        {-5, 3, "-05"},
        {12345, 2, "12345"},
        {7, 0, "000000007"},
        {0, 2, "00"},
        {1, 9, "000000001"},
        {1, 12, "000000001"},
        {1, -3, "000000001"},
        {1500, 1, "1500"},
        {-5, 1, "-5"},
        {3, 8, "00000003"},
        {INT_MIN, 2, "-2147483648"},
        {INT_MAX, 2, "2147483647"},
        {-1, 9, "-00000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intToText(c.value, c.digits), c.expected) << c.value << " " << c.digits;
    }
}

struct RealCase {
    double value;
    // Below 0 it acts as 0: 12.5 gives "13".
    int decimals;
    std::string expected;
};

TEST(RealToText, RoundsHalvesAwayFromZeroOnTheExactValue) {
    // Rounding looks at the double's exact value: 2.675 is stored just below the half and gives
    // "2.67", while 0.125 is an exact tie and goes to "0.13". A negative value rounding to zero
    // prints unsigned.
    const RealCase cases[] = {
        {12.5, 3, "12.500"},
        {0.0, 3, "0.000"},
        {-3.25, 3, "-3.250"},
        {1234567.8912, 3, "1234567.891"},
        {0.0005, 3, "0.001"},
        {-0.0004, 3, "0.000"},  // no "-0.000"
        {-0.0, 3, "0.000"},
        {0.125, 2, "0.13"},  // exact tie: away from zero
        {-0.125, 2, "-0.13"},
        {2.675, 2, "2.67"},  // 2.67499999... as a double
        {-2.5, 0, "-3"},
        {2.5, 0, "3"},
        {0.4, 0, "0"},
        {-0.4, 0, "0"},
        {9.9996, 3, "10.000"},
        {-9.9996, 3, "-10.000"},
        {999.9995, 3, "1000.000"},  // 999.99950000000001...
        {12.5, 5, "12.50000"},
        {-0.00005, 4, "-0.0001"},  // -0.0000500000000000000024 rounds away
        {1e-320, 3, "0.000"},
        {12.5, -2, "13"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(realToText(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    }
}

TEST(RealToText, ExtremeValuesGiveText) {
    // All 301 integer digits, then the point and three decimals: 305 characters.
    const std::string huge = realToText(1e300, 3);
    EXPECT_EQ(huge.size(), 301u + 4u);
    EXPECT_EQ(huge.substr(0, 4), "1000");
    EXPECT_EQ(huge.substr(huge.size() - 4), ".000");
    EXPECT_EQ(realToText(-std::numeric_limits<double>::max(), 3).substr(0, 4), "-179");
    EXPECT_EQ(realToText(std::numeric_limits<double>::quiet_NaN(), 3), "nan");
    EXPECT_EQ(realToText(std::numeric_limits<double>::infinity(), 3), "inf");
    EXPECT_EQ(realToText(-std::numeric_limits<double>::infinity(), 3), "-inf");
    // Decimals are capped: INT_MAX gives "1." and 1100 zeros.
    EXPECT_EQ(realToText(1.0, INT_MAX).size(), 2u + 1100u);
}

}  // namespace
}  // namespace tolvex
