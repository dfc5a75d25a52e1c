/*
 * Checks how the window's command line becomes a file to open and a line to show. Each case's
 * arguments, with "@" swapped for a fresh temporary folder, go through ParseWindowArguments, and
 * the returned path, line and error are compared with the case. The folder holds real files, so a
 * trailing ":12" can be told apart from a file whose own name ends that way. A last test checks
 * that --line alone keeps the window run, while adding --check turns it into a command-line run.
 */
#include "cli/window_arguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// A folder with "part.nc" and a file whose own name ends like a line, "odd.nc:12".
class WindowArgumentsFolder {
  public:
    // Each case builds its own folder, so cases never share files.
    WindowArgumentsFolder() {
        // mkdtemp fills the six X's in place and makes the folder, which is why the pattern is a
        // writable local array and not a string literal.
        char pattern[] = "/tmp/tolvex-window-args-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::ofstream(dir_ + "/part.nc") << "G01X1.\n";
        std::ofstream(dir_ + "/odd.nc:12") << "G01X1.\n";
    }
    // Removes the folder and both files when the case ends.
    ~WindowArgumentsFolder() { std::filesystem::remove_all(dir_); }
    const std::string& Dir() const { return dir_; }

  private:
    std::string dir_;
};

struct WindowCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the folder
    std::string path;
    int line;
    // Empty when parsing must succeed; otherwise the exact message expected, and path and line go
    // unchecked.
    std::string error;
};

class WindowArgumentsTest : public ::testing::TestWithParam<WindowCase> {
  protected:
    // Only the first "@" is replaced, which is enough because each argument names the folder at
    // most once.
    static std::string Expand(const std::string& text, const std::string& dir) {
        std::string out = text;
        if (const std::size_t at = out.find('@'); at != std::string::npos) {
            out.replace(at, 1, dir);
        }
        return out;
    }
};

TEST_P(WindowArgumentsTest, FileAndLine) {
    const WindowArgumentsFolder folder;
    std::vector<std::string> texts;
    for (const std::string& arg : GetParam().args) {
        texts.push_back(Expand(arg, folder.Dir()));
    }
    // The views point into texts, which lives until the test ends, so they stay valid for the
    // whole call.
    const WindowTarget target =
        ParseWindowArguments(std::vector<std::string_view>(texts.begin(), texts.end()));
    EXPECT_EQ(target.error, GetParam().error);
    if (GetParam().error.empty()) {
        EXPECT_EQ(target.path, Expand(GetParam().path, folder.Dir()));
        EXPECT_EQ(target.line, GetParam().line);
    }
}

// The cases show the rules: ":N" is split off only for a positive N and only when the whole
// argument is not itself an existing file; --line, in either form and on either side of the file,
// overrides such a suffix; --line with no number, zero or a negative number is an error.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WindowArgumentsTest,
    ::testing::Values(
        WindowCase{"Nothing", {}, "", 0, ""}, WindowCase{"File", {"@/part.nc"}, "@/part.nc", 0, ""},
        WindowCase{"FileColonLine", {"@/part.nc:120"}, "@/part.nc", 120, ""},
        // The form --check prints for a file that has gone still opens at that line.
        WindowCase{"MissingFileColonLine", {"@/gone.nc:7"}, "@/gone.nc", 7, ""},
        WindowCase{"NameThatLooksLikeALine", {"@/odd.nc:12"}, "@/odd.nc:12", 0, ""},
        WindowCase{"ColonWithoutNumber", {"@/part.nc:"}, "@/part.nc:", 0, ""},
        WindowCase{"ColonWithWord", {"@/part.nc:abc"}, "@/part.nc:abc", 0, ""},
        WindowCase{"ColonZero", {"@/part.nc:0"}, "@/part.nc:0", 0, ""},
        WindowCase{"LineOption", {"--line", "40", "@/part.nc"}, "@/part.nc", 40, ""},
        WindowCase{"LineOptionWithEquals", {"--line=40", "@/part.nc"}, "@/part.nc", 40, ""},
        WindowCase{"LineOptionAfterTheFile", {"@/part.nc", "--line", "3"}, "@/part.nc", 3, ""},
        WindowCase{"LineOptionWins", {"--line=5", "@/part.nc:9"}, "@/part.nc", 5, ""},
        WindowCase{"LineOptionWithoutNumber",
                   {"@/part.nc", "--line"},
                   "",
                   0,
                   "option '--line' needs a line number"},
        WindowCase{"LineOptionZero",
                   {"--line=0", "@/part.nc"},
                   "",
                   0,
                   "invalid line number '0' for --line"},
        WindowCase{"LineOptionNegative",
                   {"--line", "-4", "@/part.nc"},
                   "",
                   0,
                   "invalid line number '-4' for --line"}),
    CaseName());

// With only --line the program still opens the window; --check is what makes it a command-line
// run.
TEST(WindowArgumentsTest, TheLineOptionLeavesTheRunToTheWindow) {
    EXPECT_FALSE(IsCommandLineMode({"--line", "4", "part.nc"}));
    EXPECT_FALSE(IsCommandLineMode({"--line=4", "part.nc"}));
    EXPECT_TRUE(IsCommandLineMode({"--line=4", "--check", "part.nc"}));
}

}  // namespace
}  // namespace tolvex
