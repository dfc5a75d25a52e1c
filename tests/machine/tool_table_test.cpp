/*
 * Checks the tool table code. ParseToolTable turns lines of words into ToolTableEntry values or
 * names the first bad line, and ToolTableText writes entries that parse back to the same values.
 * ToolOffsetsOf and RadiusOf look up a tool's radius, and ReadToolTableFile reads from disk and
 * puts the file name before any error. Good tables are both parsed and written back; bad tables
 * check the line and message reported.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/tool_table.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

struct TableCase {
    const char* name;
    const char* text;
    std::vector<ToolTableEntry> entries;
};

// Entries are tool, radius, length and comment. D is a diameter, so D10 gives 5, and Z gives the
// length, 0 when absent.
const TableCase kTables[] = {
    {"OneTool", "T1 P1 D10.0 ;ten\n", {{1, 5, 0, "ten"}}},
    {"DiameterGivesTheRadius", "T3 P7 D2.5\n", {{3, 1.25, 0, ""}}},
    {"OtherFieldsAreTakenAndIgnored",
     "T2 P2 X0.1 Y-1 Z-2.5 A0 B0 C0 U0 V0 W0 D4 I0 J0 Q1\n",
     {{2, 2, -2.5, ""}}},
    {"LowerCaseLetters", "t4 p4 d8 z+1\n", {{4, 4, 1, ""}}},
    {"NoDiameterIsRadiusZero", "T5 P5 Z1\n", {{5, 0, 1, ""}}},
    {"BlankAndCommentLinesCountForNothing",
     "\n; the shop's tools\n   \nT1 P1 D6\t ;  six \r\nT2 P2 D.5\n",
     {{1, 3, 0, "six"}, {2, 0.25, 0, ""}}},
    {"CommentKeepsItsSemicolonsAndUtf8", "T9 P9 D1 ;φ1; 工具\n", {{9, 0.5, 0, "φ1; 工具"}}},
    {"NoLastLineFeed", "T1 P1 D2", {{1, 1, 0, ""}}},
    {"Empty", "", {}},
};

class ToolTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ToolTableTest, ReadsTheEntries) {
    const ToolTableRead read = ParseToolTable(GetParam().text);
    // The message after << is evaluated only when the assertion fails, that is when error holds a
    // value, so the dereference is sound.
    ASSERT_FALSE(read.error) << read.error->message;
    EXPECT_EQ(read.entries, GetParam().entries);
}

// What is written reads back as it was.
TEST_P(ToolTableTest, TextReadsBackTheSame) {
    // Writes the expected entries, not the case's text, so trimmed comments and dropped words do
    // not matter.
    const std::vector<ToolTableEntry>& entries = GetParam().entries;
    const ToolTableRead read = ParseToolTable(ToolTableText(entries));
    ASSERT_FALSE(read.error) << read.error->message;
    EXPECT_EQ(read.entries, entries);
}

INSTANTIATE_TEST_SUITE_P(Tables, ToolTableTest, ::testing::ValuesIn(kTables), CaseName());

struct BadTableCase {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

const BadTableCase kBadTables[] = {
    {"UnknownWord", "T1 P1 D2\nT2 H5 D2\n", 2, "unknown word 'H5'"},
    {"NotANumber", "T1 D1.2.3\n", 1, "no number in 'D1.2.3'"},
    {"LetterAlone", "T1 D\n", 1, "no number in 'D'"},
    {"WordsRunTogether", "T1P1D10\n", 1, "no number in 'T1P1D10'"},
    {"NoToolNumber", "\nP1 D10\n", 2, "no tool number T"},
    {"FractionalToolNumber", "T1.5 D1\n", 1, "tool number 'T1.5' is not a whole number from 0 up"},
    {"NegativeToolNumber", "T-1 D1\n", 1, "tool number 'T-1' is not a whole number from 0 up"},
    {"NegativeDiameter", "T1 D-2\n", 1, "negative diameter 'D-2'"},
    {"ToolListedTwice", "T1 D2\n\nT1 D3\n", 3, "tool T1 is listed already on line 1"},
    {"WordGivenTwice", "T1 D2 D3\n", 1, "word D given twice"},
    {"InfiniteNumber", "T1 D1e999\n", 1, "no number in 'D1e999'"},
    {"NumberTooLarge", "T1 D2e9\n", 1, "no number in 'D2e9'"},
    // Plain decimals, as the setup comments and the options read them.
    {"NumberWithAnExponent", "T1 D1E2\n", 1, "no number in 'D1E2'"},
    {"BinaryBytesAreQuoted", "T1 D1\n\x01\x02\xff\n", 2, "unknown word '\?\?\?'"},
    {"LongWordIsCut", "T1 Daaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n", 1,
     "no number in 'Daaaaaaaaaaaaaaaaaaaaaaa...'"},
};

class BadToolTableTest : public ::testing::TestWithParam<BadTableCase> {};

// Only the first bad line is reported, numbered from 1.
TEST_P(BadToolTableTest, NamesTheLineAndWhatIsWrong) {
    const ToolTableRead read = ParseToolTable(GetParam().text);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->line, GetParam().line);
    EXPECT_EQ(read.error->message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Tables, BadToolTableTest, ::testing::ValuesIn(kBadTables), CaseName());

TEST(ToolTableTextTest, WritesToolPocketDiameterLengthAndComment) {
    const std::vector<ToolTableEntry> entries = {{1, 5, 0, "end mill"}, {12, 0.125, -3.5, ""}};
    // P is written equal to T and D as twice the radius. Z appears only for a nonzero length, and
    // the comment follows " ;" only when it is not empty.
    EXPECT_EQ(ToolTableText(entries), "T1 P1 D10 ;end mill\nT12 P12 D0.25 Z-3.5\n");
}

TEST(ToolTableTextTest, ALineFeedInACommentDoesNotEndTheEntry) {
    const std::vector<ToolTableEntry> entries = {{1, 1, 0, "two\nlines"}};
    // The line feed becomes a space so the entry stays on one line.
    EXPECT_EQ(ToolTableText(entries), "T1 P1 D2 ;two lines\n");
}

TEST(ToolOffsetsTest, RadiusOfLooksUpTheToolNumber) {
    const std::vector<ToolOffset> tools =
        ToolOffsetsOf(std::vector<ToolTableEntry>{{1, 5, 2, ""}, {7, 1.5, 0, ""}});
    EXPECT_EQ(RadiusOf(tools, 7), 1.5);
    EXPECT_EQ(RadiusOf(tools, 1), 5);
    EXPECT_EQ(tools[0].length, 2);
    // Tool 2 is not listed, so no radius comes back.
    EXPECT_FALSE(RadiusOf(tools, 2));
}

class ToolTableFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and tests out of each other's folders;
        // TearDown removes the folder.
        folder = fs::temp_directory_path() /
                 ("tolvex_tool_table_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(ToolTableFileTest, ReadsAFile) {
    const fs::path path = folder / "tools.tbl";
    testing::writeBytes(path, "T1 P1 D10.0 ;ten\r\nT2 P2 D4\r\n");
    const ToolTableFile file = ReadToolTableFile(path.string());
    EXPECT_EQ(file.error, "");
    EXPECT_EQ(file.entries, (std::vector<ToolTableEntry>{{1, 5, 0, "ten"}, {2, 2, 0, ""}}));
}

TEST_F(ToolTableFileTest, ABadLineNamesTheFileAndTheLine) {
    const fs::path path = folder / "tools.tbl";
    testing::writeBytes(path, "T1 P1 D10\nhello\n");
    const ToolTableFile file = ReadToolTableFile(path.string());
    // Errors read "file:line: message", and one bad line leaves no entries at all.
    EXPECT_EQ(file.error, path.string() + ":2: unknown word 'hello'");
    EXPECT_TRUE(file.entries.empty());
}

TEST_F(ToolTableFileTest, AFileThatCannotBeReadSaysWhy) {
    const std::string missing = (folder / "missing.tbl").string();
    EXPECT_EQ(ReadToolTableFile(missing).error, missing + ": No such file or directory");
    // The reason is the system's error text, and a directory is refused like a missing file.
    EXPECT_EQ(ReadToolTableFile(folder.string()).error, folder.string() + ": Is a directory");
}

TEST_F(ToolTableFileTest, TheNameInAnErrorIsWrittenInTheStyleAsked) {
    const std::string missing = (folder / "a\nb.tbl").string();
    EXPECT_EQ(ReadToolTableFile(missing,
                                [](std::string_view name) {
                                    std::string styled = "<";
                                    styled += name;
                                    return styled + ">";
                                })
                  .error,
              "<" + missing + ">: No such file or directory");
}

TEST_F(ToolTableFileTest, AHugeFileIsNoToolTable) {
    const fs::path path = folder / "huge.tbl";
    testing::writeBytes(path, std::string(2 << 20, ' '));
    // 2 << 20 is 2,097,152 spaces. Spaces alone would parse as an empty table, so the error can
    // only come from the size.
    EXPECT_EQ(ReadToolTableFile(path.string()).error,
              path.string() + ": too large for a tool table");
}

}  // namespace
}  // namespace tolvex
