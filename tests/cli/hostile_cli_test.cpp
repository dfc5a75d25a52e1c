/*
 * Runs the built executable through the shell on input meant to provoke it, and checks its exit
 * status, stdout and stderr. Each test gets a scratch folder named from the test and the process
 * id. The folder is emptied in SetUp and removed in TearDown. Run changes into it, quotes every
 * argument, gives stdin from /dev/null and redirects both outputs into files there, which it then
 * reads back. The tests tell apart status 0, status 1 for --check with findings, and status 2 for
 * usage and file errors.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

// The real executable on hostile input: a program that asks for more moves than a run makes,
// lines and names that would reach the terminal, a run without the folders Qt looks for.
namespace tolvex {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

constexpr const char* kSevenLines =
    "%\nO1000\nG90 G54 G17\nS1000 M03\nG00 X0 Y0 Z10\n"
    "G83 X0 Y0 Z-1000 R1 Q0.000001 K9999 F100\nM30\n";

// Wraps text in single quotes for the shell and turns each embedded quote into '\'' (close,
// escaped quote, reopen). So it's becomes 'it'\''s', and no character of the text is interpreted.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class HostileCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = "tolvex_hostile_";
        name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
        name += "_";
        name += std::to_string(::getpid());
        scratch = fs::temp_directory_path() / name;
        // Removing first clears a folder left by an earlier run that did not reach TearDown.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Runs tolvex in the scratch folder; `environment` goes before it ("env -u NAME").
    RunResult Run(const std::vector<std::string>& args, const std::string& environment = "") {
        // Appended piece by piece, as GCC 12's Release build needs.
        std::string command = "cd ";
        command += quoted(scratch.string());
        command += " && ";
        command += environment;
        command += " ";
        command += quoted(TOLVEX_EXECUTABLE);
        for (const std::string& arg : args) {
            command += " ";
            command += quoted(arg);
        }
        command += " >stdout 2>stderr </dev/null";
        const int raw = std::system(command.c_str());
        RunResult result;
        // A shell reports a child killed by a signal as 128 plus the signal number. Such exits,
        // and a failed system call, therefore leave status at -1 instead of passing for a normal
        // exit code.
        if (raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) < 128) {
            result.status = WEXITSTATUS(raw);
        }
        // The shell creates both files for the redirection, so they exist even when the program
        // wrote nothing.
        result.out = readBytes(scratch / "stdout");
        result.err = readBytes(scratch / "stderr");
        return result;
    }

    fs::path scratch;
};

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Thirty million moves asked for by one line: every action finishes with the run stopped there.
TEST_F(HostileCliTest, SevenLinesOfThirtyMillionMovesEndEveryActionWithAFinding) {
    writeBytes(scratch / "seven.nc", kSevenLines);

    RunResult result = Run({"--check", "--stats", "seven.nc"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_TRUE(holds(result.out, "seven.nc:6: the machine path stops here:")) << result.out;
    EXPECT_TRUE(holds(result.out, "seven.nc:6: G83: Q0.000001 would make more than 1000 pecks"))
        << result.out;

    result = Run({"--path", "seven.nc"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(holds(result.out, "\n6\t")) << result.out;

    result = Run({"--explain", "seven.nc:6"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(holds(result.out, "Not as written: Q0.000001 would make more than 1000 pecks"))
        << result.out;

    result = Run({"--render", "seven.png", "seven.nc"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Rendering also completes and writes its image despite the stopped path.
    EXPECT_TRUE(fs::is_regular_file(scratch / "seven.png"));
}

TEST_F(HostileCliTest, MaxMovesSetsTheBudget) {
    writeBytes(scratch / "p.nc", "G01 X1 F100\nX2\nX3\n");
    // With a budget of two moves the X3 feed is left out, and the path report still exits 0.
    RunResult result = Run({"--path", "--max-moves=2", "p.nc"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "line\tkind\tx\ty\tz\tcx\tcy\tcz\n"
              "1\tfeed\t1.0000\t0.0000\t500.0000\t\t\t\n"
              "2\tfeed\t2.0000\t0.0000\t500.0000\t\t\t\n");
    result = Run({"--check", "--max-moves", "2", "p.nc"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(holds(result.out,
                      "p.nc:3: the machine path stops here: its moves would pass the 2 "
                      "a run makes at most (--max-moves)\n"))
        << result.out;
}

TEST_F(HostileCliTest, ThroughALinePastTheEndIsAUsageError) {
    writeBytes(scratch / "p.nc", "G01 X1 F100\nX2\nX3");
    const RunResult result = Run({"--render", "p.png", "--through=4", "p.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "tolvex: line 4 is outside p.nc (lines 1 to 3)\n"
              "Try 'tolvex --help' for more information.\n");
    // The usage error comes before any image is written.
    EXPECT_FALSE(fs::exists(scratch / "p.png"));
}

// Qt's own notes (a runtime folder it had to choose) are not the outcome of a render.
TEST_F(HostileCliTest, RenderSaysNothingWithoutARuntimeFolder) {
    writeBytes(scratch / "p.nc", "G01 X1 F100\n");
    // env -u runs the executable with XDG_RUNTIME_DIR removed from its environment, and stderr
    // must then stay empty.
    const RunResult result = Run({"--render", "p.png", "p.nc"}, "env -u XDG_RUNTIME_DIR");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

TEST_F(HostileCliTest, ATableNameIsQuotedInItsError) {
    writeBytes(scratch / "p.nc", "G01 X1 F100\n");
    const RunResult result = Run({"--check", "--tools", "a\nb.tbl", "p.nc"});
    EXPECT_EQ(result.status, 2);
    // The newline in the name is shown in the shell's $'...' quoting, so the message stays on one
    // line.
    EXPECT_EQ(result.err, "tolvex: 'a'$'\\n''b.tbl': No such file or directory\n");
}

// A comment's escape sequences reach the terminal escaped, in --check and --explain alike.
TEST_F(HostileCliTest, AProgramsEscapeSequencesNeverReachTheTerminal) {
    writeBytes(scratch / "p.nc",
               "(TOLVEX STOCK TOP Z\x1b[3A\x1b[0J)\n(\x1b]0;owned\x07)G01 X1 F100\n");
    RunResult result = Run({"--check", "p.nc"});
    // The stock comment's control bytes must appear as \e text in the findings, never as raw ESC
    // bytes.
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
    EXPECT_TRUE(holds(result.out, "\\e[3A\\e[0J")) << result.out;
    result = Run({"--explain", "p.nc:2"});
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find('\x07'), std::string::npos) << result.out;
    // --explain echoes the line with ESC written as \e and BEL as \x07.
    EXPECT_TRUE(result.out.starts_with("p.nc:2: (\\e]0;owned\\x07)G01 X1 F100\n")) << result.out;
}

}  // namespace
}  // namespace tolvex
