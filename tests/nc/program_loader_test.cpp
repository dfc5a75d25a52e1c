/*
 * Tests how ProgramLoader turns program text into geometry blocks. PrepareProgramLine normalises a
 * single line, and the loader feeds each prepared line to a kNcGeometry, either all at once with
 * Run or a few lines at a time with Step. Each test starts from a fresh geometry. The loader's
 * counters (LinesRead, Progress, CommentErrorLine, Finished, Cancelled) are checked against the
 * geometry's block count, which the tests expect to be one more than the lines read. Data-driven
 * cases compare each block with an expected table stored beside its sample program.
 */
#include "nc/program_loader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Each name given to ProgramCases needs both a .nc program and a .expected table in this folder.
const std::filesystem::path kPrograms = std::filesystem::path(TOLVEX_TEST_DATA_DIR) / "programs";

// Every test builds its geometry here, so all expectations assume parenthesis comments are
// enabled.
kNcGeometry NewGeometry() {
    return kNcGeometry::WithParenthesisComments();
}

struct PreparedLine {
    std::string line;
    std::string interpreted;
};

TEST(PrepareProgramLine, UpperCasesAndRewritesDeclarationsAndStarLines) {
    // Ordinary lines are upper-cased and, with the flag set, get a line feed. A VAR declaration
    // yields only the upper-cased name, or nothing when the name is missing. A line that starts
    // with *** yields a single blank, but a leading blank keeps it ordinary. VAR is cut wherever
    // it stands, even inside a comment, so (VARIABLE) becomes (IABLE).
    const PreparedLine cases[] = {
        {"g01 x10.", "G01 X10.\n"},
        {"VAR FEED1 = 1200", "FEED1"},
        {"var feed1 = 1200", "FEED1"},
        {"(VARIABLE)", "(IABLE)\n"},
        {"VAR=5", ""},
        {"*** HEADER", " "},
        {" *** HEADER", " *** HEADER\n"},
        {"** END */", "** END */\n"},
        {"", "\n"},
    };
    // out is reused across cases, so each call must replace its contents rather than append to
    // them.
    std::string out;
    for (const PreparedLine& c : cases) {
        PrepareProgramLine(c.line, true, out);
        EXPECT_EQ(out, c.interpreted) << c.line;
    }
    PrepareProgramLine("x1.", false, out);
    EXPECT_EQ(out, "X1.");
}

TEST(ProgramLoader, EveryLineIsOneBlockWithItsLineFeed) {
    kNcGeometry geometry = NewGeometry();
    const std::string longLine = "G01X1." + std::string(600, ' ') + "Y2.";
    // Only CRLF and LF end a line, so A\rB stays one block. The empty line still makes a block of
    // its own. The last line has no line feed and so keeps none. Five lines give six blocks.
    ProgramLoader loader(geometry, "g01x5.\r\nA\rB\n\n" + longLine + "\nX7.");
    EXPECT_TRUE(loader.Run());
    EXPECT_TRUE(loader.Finished());
    EXPECT_EQ(loader.LinesRead(), 5);
    EXPECT_EQ(geometry.BlockCount(), 6);
    EXPECT_EQ(geometry.BlockText(1), "G01X5.\n");
    EXPECT_EQ(geometry.BlockText(2), "A\rB\n");
    EXPECT_EQ(geometry.BlockText(3), "\n");
    EXPECT_EQ(geometry.BlockText(4), "G01X1." + std::string(600, ' ') + "Y2.\n");
    EXPECT_EQ(geometry.BlockText(5), "X7.");
    // Y2. after 600 blanks is still read, so a long line is neither split nor cut short.
    EXPECT_EQ(geometry.AbsoluteY(4), 2.0);
    EXPECT_EQ(geometry.AbsoluteX(5), 7.0);
    EXPECT_EQ(loader.CommentErrorLine(), 0);
    EXPECT_EQ(loader.Progress(), 1.0);
}

TEST(ProgramLoader, SetsTheLoadMarkersOnAResetGeometry) {
    kNcGeometry geometry = NewGeometry();
    // This block is left over from earlier use; the loader must reset the geometry, or the count
    // below would be 6.
    geometry.InterpretBlock("X9.\n");
    ProgramLoader loader(geometry, "X1.//Y5.\n/*\nX3.\n*/\n");
    loader.Run();
    EXPECT_EQ(geometry.BlockCount(), 5);
    EXPECT_EQ(geometry.AbsoluteX(0), 1.0);
    EXPECT_EQ(geometry.AbsoluteY(0), 0.0);
}

TEST(ProgramLoader, StopsAfterTheFirstCommentSyntaxError) {
    struct Case {
        std::string text;
        int errorLine;
        int blocks;
    };
    const Case cases[] = {
        {"X1.\n)\nX2.\n", 2, 3},
        {"X1.\nX2.\n)", 3, 4},  // the last line is checked too
        {"((\n", 1, 2},
        {"X1.\n(A)\n", 0, 3},
    };
    for (const Case& c : cases) {
        kNcGeometry geometry = NewGeometry();
        ProgramLoader loader(geometry, c.text);
        // A comment error still ends the load normally: Run returns true and Finished holds.
        EXPECT_TRUE(loader.Run()) << c.text;
        EXPECT_TRUE(loader.Finished());
        EXPECT_EQ(loader.CommentErrorLine(), c.errorLine) << c.text;
        EXPECT_EQ(geometry.BlockCount(), c.blocks) << c.text;
        // Once loading has stopped, Step reads nothing more and returns false.
        EXPECT_FALSE(loader.Step(10));
        EXPECT_EQ(geometry.BlockCount(), c.blocks) << c.text;
    }
}

TEST(ProgramLoader, StepsAFewLinesAtATime) {
    kNcGeometry geometry = NewGeometry();
    // Five 4-byte lines make 20 bytes, the total that Progress measures against.
    ProgramLoader loader(geometry, "X1.\nX2.\nX3.\nX4.\nX5.\n");
    EXPECT_EQ(loader.Progress(), 0.0);
    EXPECT_TRUE(loader.Step(2));
    EXPECT_EQ(geometry.BlockCount(), 3);
    // Two lines read are 8 of the 20 bytes, so progress is 0.4.
    EXPECT_EQ(loader.Progress(), 8.0 / 20.0);
    EXPECT_TRUE(loader.Step(2));
    // This step reads only the fifth line and returns false because nothing is left.
    EXPECT_FALSE(loader.Step(2));
    EXPECT_EQ(geometry.BlockCount(), 6);
    EXPECT_FALSE(loader.Step(2));
}

TEST(ProgramLoader, ProgressCallbackCanCancel) {
    kNcGeometry geometry = NewGeometry();
    std::string text;
    for (int n = 0; n < 20000; ++n) {
        text += "G01X1.Y2.\n";
    }
    ProgramLoader loader(geometry, text);
    int calls = 0;
    EXPECT_FALSE(loader.Run(
        [&](double fraction) {
            EXPECT_GT(fraction, 0.0);
            EXPECT_LT(fraction, 1.0);
            ++calls;
            return false;
        },
        std::chrono::milliseconds(0)));
    // The callback is not called again once it has cancelled.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loader.Cancelled());
    EXPECT_FALSE(loader.Finished());
    EXPECT_LT(loader.LinesRead(), 20000);
    // Blocks already read stay in the geometry, still one per line plus the start block.
    EXPECT_EQ(geometry.BlockCount(), loader.LinesRead() + 1);
}

TEST(ProgramLoader, GivesTheEditorTheDecodedFile) {
    kNcGeometry geometry = NewGeometry();
    // "(テスト)" in Shift-JIS, lower-case words, Windows line ends.
    ProgramLoader loader(geometry, "g01x1.(\x83\x65\x83\x58\x83\x67)\r\nx2.\r\n");
    // The editor gets the file decoded to UTF-8, with CRLF turned into LF and the lower case kept
    // as written.
    EXPECT_EQ(loader.EditorText(), "g01x1.(\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88)\nx2.\n");
    EXPECT_EQ(loader.Format().encoding, TextEncoding::ShiftJis);
    EXPECT_EQ(loader.Format().lineEnding, LineEnding::CrLf);
    loader.Run();
    // The geometry sees the same decoded text, upper-cased, with the multibyte comment bytes
    // unchanged.
    EXPECT_EQ(geometry.BlockText(1), "G01X1.(\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88)\n");
    EXPECT_EQ(geometry.AbsoluteX(0), 2.0);
}

TEST(ProgramLoader, BadInputLoadsWithoutHarm) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    // Every input must load to the end: embedded NUL bytes, every byte value twice, byte-order
    // marks, 20000 empty lines, a single line of one million G or ( characters, and words with
    // missing or malformed numbers.
    const std::vector<std::string> inputs = {
        "",
        std::string("X1.\0Y2.\n\0\0\0", 12),
        everyByte + everyByte,
        "\xEF\xBB\xBF",
        "\xFF\xFE"
        "G\x00"
        "0\x00"
        "1\x00",
        std::string(20000, '\n'),
        std::string(1'000'000, 'G'),
        std::string(1'000'000, '('),
        "X1e999\nX-\nX.\nG04X\nG\nF$\n$\nM06M99G92G28G04X1.\n",
    };
    for (const std::string& input : inputs) {
        kNcGeometry geometry = NewGeometry();
        ProgramLoader loader(geometry, input);
        EXPECT_TRUE(loader.Run());
        // Whatever the input, the geometry gets exactly one block per line read plus the start
        // block.
        EXPECT_EQ(geometry.BlockCount(), loader.LinesRead() + 1);
    }
}

// Small programs with their expected tables: for each block its end point, arc centre and
// radius, comment state and the extents once the block is taken in.
class ProgramCases : public testing::TestWithParam<const char*> {};

TEST_P(ProgramCases, MatchTheirExpectedTablesBlockByBlock) {
    const std::string name = GetParam();
    // Binary mode keeps CRLF and every other byte as stored, so the loader sees the file
    // unchanged.
    std::ifstream file(kPrograms / (name + ".nc"), std::ios::binary);
    ASSERT_TRUE(file) << name;
    const std::string program{std::istreambuf_iterator<char>(file), {}};
    kNcGeometry geometry = NewGeometry();
    ProgramLoader loader(geometry, program);

    std::ifstream expected(kPrograms / (name + ".expected"));
    ASSERT_TRUE(expected) << name;
    int rows = 0;
    for (std::string row; std::getline(expected, row);) {
        if (row.empty() || row.starts_with('#')) {
            continue;
        }
        std::istringstream fields(row);
        int block, state;
        double x, y, z, centreX, centreY, radius, maxX, maxY, minX, minY;
        // Row layout: block number, X Y Z end point, arc centre X Y, radius, comment state, then
        // maxX maxY minX minY.
        ASSERT_TRUE(fields >> block >> x >> y >> z >> centreX >> centreY >> radius >> state >>
                    maxX >> maxY >> minX >> minY)
            << row;
        SCOPED_TRACE(name + " block " + std::to_string(block));
        // Rows must number the blocks 1, 2, 3 and so on with no gap, because each row steps the
        // loader by exactly one line.
        ASSERT_EQ(block, ++rows);
        loader.Step(1);
        // After n steps the geometry holds n+1 blocks, so block n is the one just read.
        ASSERT_EQ(geometry.BlockCount(), block + 1);
        EXPECT_NEAR(geometry.AbsoluteX(block), x, 1e-9);
        EXPECT_NEAR(geometry.AbsoluteY(block), y, 1e-9);
        EXPECT_NEAR(geometry.AbsoluteZ(block), z, 1e-9);
        EXPECT_NEAR(geometry.CentreX(block), centreX, 1e-9);
        EXPECT_NEAR(geometry.CentreY(block), centreY, 1e-9);
        EXPECT_NEAR(geometry.Radius(block), radius, 1e-9);
        EXPECT_EQ(geometry.CommentState(block), state);
        // The extents checked are the running values after this block, not those of the whole
        // program.
        EXPECT_NEAR(geometry.maxX, maxX, 1e-9);
        EXPECT_NEAR(geometry.maxY, maxY, 1e-9);
        EXPECT_NEAR(geometry.minX, minX, 1e-9);
        EXPECT_NEAR(geometry.minY, minY, 1e-9);
    }
    EXPECT_TRUE(loader.Finished()) << name;
    // The table must cover every line: its row count equals the blocks minus the start block.
    EXPECT_EQ(rows, geometry.BlockCount() - 1) << name;
}

// Each case is named after its file, in CamelCase: arc_extents.nc is ArcExtents.
std::string FileCaseName(const testing::TestParamInfo<const char*>& fileCase) {
    std::string name;
    bool wordStart = true;
    for (const char* c = fileCase.param; *c != '\0'; ++c) {
        if (*c == '_') {
            wordStart = true;
            continue;
        }
        // toupper needs an unsigned char value, because a negative plain char would be undefined.
        // Each underscore is dropped and capitalises the next letter, so tool_change_extents
        // becomes ToolChangeExtents.
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramCases,
                         testing::Values("square_with_comments", "arc_extents",
                                         "incremental_and_g92", "tool_change_extents",
                                         "block_comments"),
                         FileCaseName);

}  // namespace
}  // namespace tolvex
