/*
 * Checks the text codec: UTF-8 checks on raw bytes, decoding file bytes into UTF-8 text with a
 * detected encoding and line ending, encoding back, and upper-casing. Each decode case is a round
 * trip: the decoded text and format must match the case, and encoding that text with that same
 * format must give back the file's exact bytes with nothing counted as unencodable. A seeded
 * random test pushes the same round trip over arbitrary bytes. The encode tests show that a
 * character the target encoding lacks is written as '?' and counted.
 */
#include "util/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// The string built with an explicit length keeps its NUL byte, so a NUL counts as well-formed
// UTF-8.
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
    // PrintToString shows the bytes escaped, so a failing case is readable in the log.
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    }
}

// A length of 0 means no whole, valid character starts at that position: inside a character, past
// the end, cut short, overlong, a surrogate or past the last code point. For example, in "X"
// followed by a two-byte character, position 1 gives 2.
TEST(Utf8CharacterLength, CountsTheBytesOfTheCharacterAtAPosition) {
    struct Case {
        std::string text;
        std::size_t pos;
        std::size_t length;
    };
    const Case cases[] = {
        {"G", 0, 1},
        {"X\xC3\xA9", 1, 2},         // é
        {"\xE5\x8A\xA0", 0, 3},      // 加
        {"\xF0\x9F\x98\x80", 0, 4},  // U+1F600
        {"\xE5\x8A\xA0", 1, 0},      // inside a character
        {"\xE5\x8A", 0, 0},          // cut short by the end
        {"\xC0\xAF", 0, 0},          // overlong "/"
        {"\xED\xA0\x80", 0, 0},      // surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xFF", 0, 0},
        {"G", 1, 0},  // past the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8CharacterLength(c.text, c.pos), c.length)
            << testing::PrintToString(c.text) << " at " << c.pos;
    }
}

// The bytes of a file, the UTF-8 text with "\n" line ends that decoding must give, and the format
// it must detect; name labels the instance.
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
    // Encoding with the decoded format must restore the input, so decoding keeps whatever a save
    // needs: in MixedLineEnds the format is LF and the "\r\n" pairs stay in the text.
    const EncodedText encoded = encodeText(decoded.text, decoded.format);
    EXPECT_EQ(encoded.bytes, c.bytes);
    EXPECT_EQ(encoded.unencodable, 0);

    // Bytes handed over decode the same.
    const DecodedText taken = decodeText(std::string(c.bytes));
    // Same expectations as for the bytes passed as an lvalue above.
    EXPECT_EQ(taken.text, c.text);
    EXPECT_EQ(taken.format.encoding, c.encoding);
    EXPECT_EQ(taken.format.lineEnding, c.lineEnding);
}

// The cases show the rules: CRLF is chosen only when no bare line feed exists, and a lone carriage
// return then stays in the text; CR is chosen when no line feed exists at all; a byte-order mark
// is dropped from the text and kept in the format; when bytes are neither UTF-8 nor Shift-JIS, nor
// whole UTF-16 behind a mark, each byte is read as Latin-1, including the mark bytes themselves.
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
                   TextEncoding::Utf8, LineEnding::Lf},
        // Old Macintosh line ends: no line feed anywhere, so each carriage return ends a line.
        DecodeCase{"CarriageReturnsOnly", "G01X1.\rX2.\r", "G01X1.\nX2.\n", TextEncoding::Utf8,
                   LineEnding::Cr},
        DecodeCase{"CarriageReturnsWithoutLastLineEnd", "A\r\rB", "A\n\nB", TextEncoding::Utf8,
                   LineEnding::Cr},
        DecodeCase{"ShiftJisCarriageReturns", "(\x83\x65)\rX1.", "(\xE3\x83\x86)\nX1.",
                   TextEncoding::ShiftJis, LineEnding::Cr},
        DecodeCase{"Utf16LittleEndian",
                   std::string("\xFF\xFEX\0"
                               "1\0.\0\n\0",
                               10),
                   "X1.\n", TextEncoding::Utf16Le, LineEnding::Lf},
        DecodeCase{"Utf16BigEndianCrLf", std::string("\xFE\xFF\0X\0\r\0\n", 8), "X\n",
                   TextEncoding::Utf16Be, LineEnding::CrLf},
        DecodeCase{"Utf16CarriageReturns", std::string("\xFF\xFEX\0\r\0Y\0\r\0", 10), "X\nY\n",
                   TextEncoding::Utf16Le, LineEnding::Cr},
        // テ (U+30C6) and U+1F600, a surrogate pair.
        DecodeCase{"Utf16BeyondTheBasicPlane", std::string("\xFE\xFF\x30\xC6\xD8\x3D\xDE\x00", 8),
                   "\xE3\x83\x86\xF0\x9F\x98\x80", TextEncoding::Utf16Be, LineEnding::Lf},
        DecodeCase{"Utf16ByteOrderMarkAlone", "\xFF\xFE", "", TextEncoding::Utf16Le,
                   LineEnding::Lf},
        // Not whole UTF-16: the bytes are read some other way and none is lost.
        DecodeCase{"Utf16OddLength", "\xFF\xFEX", "\xC3\xBF\xC3\xBEX", TextEncoding::Latin1,
                   LineEnding::Lf},
        DecodeCase{"Utf16LoneSurrogate", std::string("\xFF\xFE\0\xD8X\0", 6),
                   std::string("\xC3\xBF\xC3\xBE\0\xC3\x98X\0", 9), TextEncoding::Latin1,
                   LineEnding::Lf}),
    CaseName());

// The seed is fixed, so every run checks the same 200 byte strings.
TEST(DecodeText, AnyBytesComeBackUnchanged) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Lengths grow by three per round: 0, 3, 6, up to 597 bytes in round 199.
        std::string bytes(static_cast<std::size_t>(round * 3), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(byte(random));
        }
        // Also behind byte-order marks, and with every line feed made a carriage return.
        std::string carriageReturns = bytes;
        // Turning each '\n' into '\r' sends random data down the carriage-return path as well.
        std::replace(carriageReturns.begin(), carriageReturns.end(), '\n', '\r');
        for (const std::string& file : {bytes, "\xFF\xFE" + bytes, "\xFE\xFF" + bytes,
                                        "\xEF\xBB\xBF" + bytes, carriageReturns}) {
            const DecodedText decoded = decodeText(file);
            // Whatever the bytes, the decoded text is valid UTF-8, and encoding it with its format
            // returns every byte.
            ASSERT_TRUE(isValidUtf8(decoded.text));
            ASSERT_EQ(encodeText(decoded.text, decoded.format).bytes, file) << round;
        }
    }
}

// unencodable counts each character written as '?'; an invalid UTF-8 byte in the text counts too,
// as the UTF-16 case shows.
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
        {TextEncoding::Utf16Le, "\xE6\x97\xA5", "\xFF\xFE\xE5\x65", 0},         // 日
        {TextEncoding::Utf16Be, "A\x80", std::string("\xFE\xFF\0A\0?", 6), 1},  // a stray byte
    };
    for (const Case& c : cases) {
        // The format is given as an encoding and a line ending; LF leaves the "\n" in the text as
        // it is.
        const EncodedText encoded = encodeText(c.text, {c.encoding, LineEnding::Lf});
        EXPECT_EQ(encoded.bytes, c.bytes) << c.text;
        EXPECT_EQ(encoded.unencodable, c.unencodable) << c.text;
    }
}

// Each "\n" of the text becomes "\r\n" in the bytes.
TEST(EncodeText, WritesCrLfLineEnds) {
    EXPECT_EQ(encodeText("A\nB\n", {TextEncoding::Utf8, LineEnding::CrLf}).bytes, "A\r\nB\r\n");
}

// In UTF-16 the carriage return is a whole code unit, so big-endian writes a zero byte before it.
TEST(EncodeText, WritesCrLineEnds) {
    EXPECT_EQ(encodeText("A\nB\n", {TextEncoding::Utf8, LineEnding::Cr}).bytes, "A\rB\r");
    EXPECT_EQ(encodeText("A\n", {TextEncoding::Utf16Be, LineEnding::Cr}).bytes,
              std::string("\xFE\xFF\0A\0\r", 6));
}

// A letter is raised only to a single upper-case character, so ß stays; other characters,
// including a NUL kept by the explicit length, pass unchanged.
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

// Bytes that form no valid character are copied as they are, and the letters around them are still
// raised.
TEST(UpperCaseText, CopiesInvalidBytesUnchanged) {
    EXPECT_EQ(upperCaseText("\xFF"
                            "abc\xE3\x81"),
              "\xFF"
              "ABC\xE3\x81");
    EXPECT_EQ(upperCaseText("x\xC0\xAFy"), "X\xC0\xAFY");
}

}  // namespace
}  // namespace tolvex
