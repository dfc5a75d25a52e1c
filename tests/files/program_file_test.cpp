// Reading a program file: its bytes whole, the reasons a file cannot be read, and the window's
// read, decoded, indexed and stamped away from the window, or called off.
#include "files/program_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "files/file_stamp.h"
#include "files/line_index.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

const fs::path kPrograms = fs::path(TOLVEX_TEST_DATA_DIR) / "programs";

TEST(readFileBytes, ReadsARegularFileWhole) {
    const FileBytes file = readFileBytes((kPrograms / "arc_extents.nc").string());
    ASSERT_TRUE(file) << file.error;
    EXPECT_EQ(file.error, "");
    EXPECT_TRUE(file.bytes.starts_with("G90G00X10.Y0\n"));
}

// Files under /proc are regular files whose size the system gives as 0; they are read to the end
// all the same.
TEST(readFileBytes, ReadsToTheEndOfAFileThatSaysItIsEmpty) {
    const std::string path = "/proc/self/status";
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    ASSERT_TRUE(S_ISREG(info.st_mode));
    ASSERT_EQ(info.st_size, 0);

    const FileBytes file = readFileBytes(path);
    ASSERT_TRUE(file) << file.error;
    EXPECT_TRUE(file.bytes.starts_with("Name:")) << file.bytes;
    EXPECT_NE(file.bytes.find("\nPid:"), std::string::npos);

    std::atomic<bool> cancel{false};
    const ProgramFile program = readProgramFile(path, cancel);
    EXPECT_TRUE(program.error.empty()) << program.error;
    EXPECT_GT(program.lines.LineCount(), 5);
}

// What cannot be read as a program, and the reason given for it. Paths starting with "@" are
// made in a scratch folder; only regular files are read, so a pipe never blocks the load.
struct ReadFailureCase {
    const char* name;
    std::string path;
    const char* reason;
};

void PrintTo(const ReadFailureCase& c, std::ostream* os) {
    *os << c.name;
}

const ReadFailureCase kReadFailureCases[] = {
    {"NoSuchFile", (kPrograms / "no such file.nc").string(), "No such file or directory"},
    {"MissingFolder", (kPrograms / "missing" / "a.nc").string(), "No such file or directory"},
    {"EmptyPath", "", "No such file or directory"},
    {"BelowAFile", (kPrograms / "arc_extents.nc" / "a.nc").string(), "Not a directory"},
    {"Folder", kPrograms.string(), "Is a directory"},
    {"Device", "/dev/zero", "Not a regular file"},
    {"NullDevice", "/dev/null", "Not a regular file"},
    {"Pipe", "@pipe", "Not a regular file"},
    {"DanglingLink", "@dangling", "No such file or directory"},
    {"LinkLoop", "@loop", "Too many levels of symbolic links"},
    {"Unreadable", "@unreadable", "Permission denied"},
};

class ReadFailureTest : public ::testing::TestWithParam<ReadFailureCase> {
  protected:
    void SetUp() override {
        ASSERT_EQ(::mkfifo(scratch.at("pipe").c_str(), 0600), 0);
        fs::create_symlink("nowhere", scratch.at("dangling"));
        fs::create_symlink("loop", scratch.at("loop"));
        std::ofstream(scratch.at("unreadable")) << "G01X1.\n";
        fs::permissions(scratch.at("unreadable"), fs::perms::none);
    }

    std::string Path() const {
        const std::string& path = GetParam().path;
        return path.starts_with('@') ? scratch.at(path.substr(1)) : path;
    }

    testing::ScratchFolder scratch{"read"};
};

TEST_P(ReadFailureTest, SaysWhy) {
    const ReadFailureCase& c = GetParam();
    if (c.path == "@unreadable" && ::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const FileBytes file = readFileBytes(Path());
    EXPECT_FALSE(file);
    EXPECT_EQ(file.error, c.reason);
    EXPECT_EQ(file.bytes, "");

    std::atomic<bool> cancel{false};
    const ProgramFile program = readProgramFile(Path(), cancel);
    EXPECT_EQ(program.error, c.reason);
    EXPECT_FALSE(program.cancelled);
    EXPECT_TRUE(program.decoded.text.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadFailureTest, ::testing::ValuesIn(kReadFailureCases),
                         CaseName());

class ProgramFileTest : public ::testing::Test {
  protected:
    testing::ScratchFolder dir{"program-file"};
    std::atomic<bool> cancel{false};
};

TEST_F(ProgramFileTest, DecodesIndexesAndStampsTheFile) {
    // "(加工)" in Shift-JIS, with CRLF line ends.
    const std::string bytes = "G01X1.\r\n(\x89\xC1\x8D\x48)\r\nG00X0.\r\n";
    const std::string path = dir.at("PART.NC");
    testing::writeBytes(path, bytes);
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

TEST_F(ProgramFileTest, ACancelledReadKeepsNothing) {
    const std::string path = dir.at("PART.NC");
    testing::writeBytes(path, "G01X1.\n");
    cancel = true;
    const ProgramFile file = readProgramFile(path, cancel);
    EXPECT_TRUE(file.cancelled);
    EXPECT_TRUE(file.error.empty());
    EXPECT_EQ(file.lines.RowCount(), 1);
}

}  // namespace
}  // namespace tolvex
