#include "util/encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/case_name.h"

namespace tolvex {
namespace {

TEST(IsValidUtf8, AcceptsWellFormedAndRejectsMalformedSequences) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"G01X10.\n", true},
        {std::string("A\0B", 3), true},
        {"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", true},  // テスト
        {"\xF0\x9F\x98\x80", true},                      // U+1F600
        {"\xC3", false},                                 // cut short
        {"\xC0\xAF", false},                             // overlong "/"
        {"\xE0\x80\xAF", false},                         // overlong "/"
        {"\xED\xA0\x80", false},                         // surrogate
        {"\xF4\x90\x80\x80", false},                     // past U+10FFFF
        {"\x83\x65\x83\x58", false},                     // Shift-JIS テス
        {"\xFF", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    }
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
    LineEnding lineEnding;
};

class DecodeText : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeText, DecodesAndEncodesBackToTheSameBytes) {
    const DecodeCase& c = GetParam();
    const DecodedText decoded = decodeText(c.bytes);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.format.encoding, c.encoding);
    EXPECT_EQ(decoded.format.lineEnding, c.lineEnding);
    const EncodedText encoded = encodeText(decoded.text, decoded.format);
    EXPECT_EQ(encoded.bytes, c.bytes);
    EXPECT_EQ(encoded.unencodable, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecodeText,
    testing::Values(
        DecodeCase{"Empty", "", "", TextEncoding::Utf8, LineEnding::Lf},
        DecodeCase{"AsciiLf", "G01X1.\nX2.\n", "G01X1.\nX2.\n", TextEncoding::Utf8, LineEnding::Lf},
        DecodeCase{"AsciiCrLf", "G01X1.\r\nX2.\r\n", "G01X1.\nX2.\n", TextEncoding::Utf8,
                   LineEnding::CrLf},
        DecodeCase{"CrLfWithoutLastLineEnd", "A\r\nB", "A\nB", TextEncoding::Utf8,
                   LineEnding::CrLf},
        // One bare line feed makes the file LF; its "\r\n" stays for a faithful save.
        DecodeCase{"MixedLineEnds", "A\r\nB\nC\r\n", "A\r\nB\nC\r\n", TextEncoding::Utf8,
                   LineEnding::Lf},
        DecodeCase{"LoneCarriageReturn", "A\rB\r\n", "A\rB\n", TextEncoding::Utf8,
                   LineEnding::CrLf},
        DecodeCase{"Utf8Japanese", "(\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88)\n",
                   "(\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88)\n", TextEncoding::Utf8, LineEnding::Lf},
        DecodeCase{"Utf8ByteOrderMark", "\xEF\xBB\xBFX1.\n", "X1.\n", TextEncoding::Utf8WithBom,
                   LineEnding::Lf},
        DecodeCase{"ShiftJis", "(\x83\x65\x83\x58\x83\x67)\r\n",
                   "(\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88)\n", TextEncoding::ShiftJis,
                   LineEnding::CrLf},
        DecodeCase{"ShiftJisHalfWidthKatakana", "(\xB1\xB2)\n", "(\xEF\xBD\xB1\xEF\xBD\xB2)\n",
                   TextEncoding::ShiftJis, LineEnding::Lf},
        // 0x80 is no Shift-JIS character: Latin-1 takes every byte.
        DecodeCase{"Latin1", "X1.(\xE9)\x80\n", "X1.(\xC3\xA9)\xC2\x80\n", TextEncoding::Latin1,
                   LineEnding::Lf},
        DecodeCase{"ByteOrderMarkBeforeBadBytes", "\xEF\xBB\xBF\x80",
                   "\xC3\xAF\xC2\xBB\xC2\xBF\xC2\x80", TextEncoding::Latin1, LineEnding::Lf},
        DecodeCase{"NulBytes", std::string("X1.\0\nY\0", 7), std::string("X1.\0\nY\0", 7),
                   TextEncoding::Utf8, LineEnding::Lf}),
    CaseName());

TEST(DecodeText, AnyBytesComeBackUnchanged) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(static_cast<std::size_t>(round * 3), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(byte(random));
        }
        const DecodedText decoded = decodeText(bytes);
        ASSERT_TRUE(isValidUtf8(decoded.text));
        ASSERT_EQ(encodeText(decoded.text, decoded.format).bytes, bytes) << round;
    }
}

TEST(EncodeText, WritesCharactersTheEncodingLacksAsQuestionMarks) {
    struct Case {
        TextEncoding encoding;
        std::string text;
        std::string bytes;
        int unencodable;
    };
    const Case cases[] = {
        {TextEncoding::Latin1, "X\xE6\x97\xA5Y", "X?Y", 1},       // 日
        {TextEncoding::Latin1, "\xC3\xA9", "\xE9", 0},            // é
        {TextEncoding::ShiftJis, "\xE6\x97\xA5", "\x93\xFA", 0},  // 日
        {TextEncoding::ShiftJis,
         "A\xF0\x9F\x98\x80"
         "B",
         "A?B", 1},  // U+1F600
        {TextEncoding::Utf8WithBom, "X", "\xEF\xBB\xBFX", 0},
    };
    for (const Case& c : cases) {
        const EncodedText encoded = encodeText(c.text, {c.encoding, LineEnding::Lf});
        EXPECT_EQ(encoded.bytes, c.bytes) << c.text;
        EXPECT_EQ(encoded.unencodable, c.unencodable) << c.text;
    }
}

TEST(EncodeText, WritesCrLfLineEnds) {
    EXPECT_EQ(encodeText("A\nB\n", {TextEncoding::Utf8, LineEnding::CrLf}).bytes, "A\r\nB\r\n");
}

TEST(UpperCaseText, RaisesEveryLetterThatHasAnUpperCase) {
    struct Case {
        std::string text;
        std::string upper;
    };
    const Case cases[] = {
        {"g01 x10. (rough)\n", "G01 X10. (ROUGH)\n"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x84\xC3\x96\xC3\x9C"},  // äöü
        {"\xEF\xBD\x87", "\xEF\xBC\xA7"},                          // full-width g
        {"\xCE\xB1\xCF\x89", "\xCE\x91\xCE\xA9"},                  // αω
        {"\xC3\x9F", "\xC3\x9F"},                                  // ß has no single upper case
        {"\xE3\x83\x86", "\xE3\x83\x86"},                          // テ
        {"$fast_feed", "$FAST_FEED"},
        {std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upperCaseText(c.text), c.upper) << c.text;
    }
}

TEST(UpperCaseText, CopiesInvalidBytesUnchanged) {
    EXPECT_EQ(upperCaseText("\xFF"
                            "abc\xE3\x81"),
              "\xFF"
              "ABC\xE3\x81");
    EXPECT_EQ(upperCaseText("x\xC0\xAFy"), "X\xC0\xAFY");
}

}  // namespace
}  // namespace tolvex

