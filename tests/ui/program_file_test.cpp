// Reading a program away from the window: the bytes decoded and their rows indexed, the reasons
// a file cannot be read, and a read that is called off.
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "ui/file_stamp.h"
#include "ui/line_index.h"
#include "ui/program_file.h"

namespace tolvex {
namespace {

using testing::writeBytes;

class ProgramFileTest : public ::testing::Test {
  protected:
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    std::atomic<bool> cancel{false};
};

TEST_F(ProgramFileTest, DecodesIndexesAndStampsTheFile) {
    // "(加工)" in Shift-JIS, with CRLF line ends.
    const std::string bytes = "G01X1.\r\n(\x89\xC1\x8D\x48)\r\nG00X0.\r\n";
    const std::string path = Path("PART.NC");
    writeBytes(path, bytes);
    const ProgramFile file = readProgramFile(path, cancel);
    EXPECT_TRUE(file.error.empty());
    EXPECT_FALSE(file.cancelled);
    EXPECT_EQ(file.decoded.text, "G01X1.\n(加工)\nG00X0.\n");
    EXPECT_EQ(file.decoded.format.encoding, TextEncoding::ShiftJis);
    EXPECT_EQ(file.decoded.format.lineEnding, LineEnding::CrLf);
    EXPECT_EQ(file.lines.LineCount(), 3);
    EXPECT_EQ(file.lines.Row(file.decoded.text, 2), "(加工)");
    // The same stamp a later save compares with.
    EXPECT_EQ(file.stamp, stampFile(path));
}

TEST_F(ProgramFileTest, SaysWhyAFileCannotBeRead) {
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {Path("missing.nc"), "No such file or directory"},
        {dir.path().toStdString(), "Is a directory"},
        {"/dev/null", "Not a regular file"},
    };
    for (const Case& c : cases) {
        const ProgramFile file = readProgramFile(c.path, cancel);
        EXPECT_EQ(file.error, c.reason) << c.path;
        EXPECT_FALSE(file.cancelled) << c.path;
        EXPECT_TRUE(file.decoded.text.empty()) << c.path;
    }
}

TEST_F(ProgramFileTest, ACancelledReadKeepsNothing) {
    const std::string path = Path("PART.NC");
    writeBytes(path, "G01X1.\n");
    cancel = true;
    const ProgramFile file = readProgramFile(path, cancel);
    EXPECT_TRUE(file.cancelled);
    EXPECT_TRUE(file.error.empty());
    EXPECT_EQ(file.lines.RowCount(), 1);
}

TEST(LineIndexTest, FindsEveryRowAndTheLongest) {
    const std::string text = "A\r\nBBB\n\nCC";
    std::atomic<bool> cancel{false};
    LineIndex lines;
    ASSERT_TRUE(lines.Build(text, cancel));
    EXPECT_EQ(lines.RowCount(), 4);
    EXPECT_EQ(lines.LineCount(), 4);
    EXPECT_EQ(lines.Row(text, 1), "A");
    EXPECT_EQ(lines.Row(text, 2), "BBB");
    EXPECT_EQ(lines.Row(text, 3), "");
    EXPECT_EQ(lines.Row(text, 4), "CC");
    EXPECT_EQ(lines.Row(text, 0), "");
    EXPECT_EQ(lines.Row(text, 5), "");
    EXPECT_EQ(lines.LongestRow(), 3u);
    EXPECT_EQ(lines.LongestRowNumber(), 2);
    // Asked about another text, it gives nothing rather than a piece of it.
    EXPECT_EQ(lines.Row("A\r\nBBB", 2), "");

    cancel = true;
    EXPECT_FALSE(lines.Build(std::string(10u << 20, '\n'), cancel));
    EXPECT_EQ(lines.RowCount(), 1);
}

}  // namespace
}  // namespace tolvex
