#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_bytes.h"

// Runs the real executable on the programs in tests/data/cli and compares what it prints with
// the expected files beside them.
namespace tolvex {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

const fs::path kDataDir = fs::path(TOLVEX_TEST_DATA_DIR) / "cli";

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::string usageError(const std::string& message) {
    return "tolvex: " + message + "\nTry 'tolvex --help' for more information.\n";
}

struct RunResult {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        scratch =
            fs::temp_directory_path() / ("tolvex_cli_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }

    void TearDown() override { fs::remove_all(scratch); }

    // Runs tolvex with `args` in the data folder, so file names in its output are relative.
    RunResult Run(const std::vector<std::string>& args) const {
        std::string command =
            "cd " + quoted(kDataDir.string()) + " && " + quoted(TOLVEX_EXECUTABLE);
        for (const std::string& arg : args) {
            command += " " + quoted(arg);
        }
        const fs::path out = scratch / "stdout";
        const fs::path err = scratch / "stderr";
        command += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        RunResult result;
        if (raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) < 128) {
            result.status = WEXITSTATUS(raw);
        }
        result.out = readBytes(out);
        result.err = readBytes(err);
        return result;
    }

    fs::path scratch;
};

// The programs and what --check finds in them; NAME.dump and NAME.check hold the output.
struct GoldenCase {
    const char* name;
    int checkStatus;
};

const GoldenCase kGoldenCases[] = {
    {"clean", 0},          // lines, rapids, G91, a good arc, comments, tool change
    {"arcs", 1},           // good arcs, a full circle, an arc off its radius, an arc without centre
    {"pens", 1},           // every pen kind: rapid, feed, compensation, $FAST_FEED, failed arc
    {"comment_error", 1},  // a failed arc, then a closing comment marker with nothing open
    {"empty", 0},          // no blocks at all: the extents keep their initial values
};

class GoldenTest : public CliTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenTest, DumpMatchesTheExpectedTable) {
    const std::string name = GetParam().name;
    const RunResult result = Run({"--dump", name + ".nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, readBytes(kDataDir / (name + ".dump")));
    EXPECT_EQ(result.err, "");
}

TEST_P(GoldenTest, CheckMatchesTheExpectedLines) {
    const std::string name = GetParam().name;
    const RunResult result = Run({"--check", name + ".nc"});
    EXPECT_EQ(result.status, GetParam().checkStatus);
    EXPECT_EQ(result.out, readBytes(kDataDir / (name + ".check")));
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, GoldenTest, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, CheckReportsEveryFileAndTheWorstStatus) {
    const std::string clean = readBytes(kDataDir / "clean.check");
    const std::string arcs = readBytes(kDataDir / "arcs.check");

    RunResult result = Run({"--check", "clean.nc", "clean.nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, clean + clean);

    result = Run({"--check", "clean.nc", "arcs.nc"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, clean + arcs);

    // An unreadable file is named on standard error; the others are still checked.
    result = Run({"--check", "arcs.nc", "missing.nc", "clean.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, arcs + clean);
    EXPECT_EQ(result.err, "tolvex: missing.nc: No such file or directory\n");
}

TEST_F(CliTest, AFolderMeansItsNcFile) {
    RunResult result = Run({"--check", "folder"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "folder/NcFile.NC: 2 blocks, X [-5.0000, 5.0000], Y [5.0000, 5.0000]\n");

    const std::string emptyFolder = scratch.string();
    result = Run({"--dump", emptyFolder});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tolvex: " + emptyFolder + "/NcFile.NC: No such file or directory\n");
}

TEST_F(CliTest, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
        {{"--check", "-x", "clean.nc"}, "invalid option -- 'x'"},
        {{"--check=yes", "clean.nc"}, "option '--check' doesn't allow an argument"},
        {{"--check"}, "missing file operand"},
        {{"--dump", "clean.nc", "arcs.nc"}, "extra operand 'arcs.nc'"},
        {{"--check", "--dump", "clean.nc"},
         "only one of --check, --dump and --render can be given"},
        {{"--render"}, "option '--render' requires an argument"},
        {{"--render=", "clean.nc"}, "option '--render' needs an image file name"},
        {{"--render", "x.png", "--size", "0x10", "clean.nc"},
         "invalid size '0x10' (WxH, each 1 to 16384)"},
        {{"--render", "x.png", "--size=640", "clean.nc"},
         "invalid size '640' (WxH, each 1 to 16384)"},
        {{"--render", "x.png", "--size=99999x10", "clean.nc"},
         "invalid size '99999x10' (WxH, each 1 to 16384)"},
        {{"--render", "x.png", "--through", "-3", "clean.nc"}, "invalid line number '-3'"},
        {{"--render", "x.png", "--through=0", "clean.nc"}, "invalid line number '0'"},
        {{"--check", "--size=10x10", "clean.nc"}, "option '--size' needs --render"},
        {{"--dump", "--through=3", "clean.nc"}, "option '--through' needs --render"},
        {{"--size=10x10", "clean.nc"}, "missing --check, --dump or --render"},
    };
    for (const auto& c : cases) {
        const RunResult result = Run(c.args);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        EXPECT_EQ(result.err, usageError(c.message));
    }
}

TEST_F(CliTest, HelpAndVersion) {
    RunResult result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out.starts_with("Usage: tolvex [FILE]\n")) << result.out;
    EXPECT_NE(result.out.find("--render=OUT"), std::string::npos);
    EXPECT_EQ(result.err, "");

    // As in other GNU tools, --help wins over the options before it.
    EXPECT_EQ(Run({"--check", "--help"}).out, result.out);

    result = Run({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out.starts_with("tolvex (Tolvex) ")) << result.out;
    EXPECT_EQ(result.out.back(), '\n');
}

// Width and height from a PNG file's header chunk; {0, 0} when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return {word(16), word(20)};
}

TEST_F(CliTest, RenderWritesAPngOfTheAskedSize) {
    const std::string image = (scratch / "pens.png").string();
    RunResult result = Run({"--render", image, "pens.nc"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(pngSize(readBytes(image)), std::make_pair(1024u, 768u));

    result = Run({"--render=" + image, "--size=320x200", "--through", "4", "pens.nc"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(pngSize(readBytes(image)), std::make_pair(320u, 200u));
}

TEST_F(CliTest, RenderFailures) {
    const std::string unwritable = (scratch / "no-such-folder" / "out.png").string();
    RunResult result = Run({"--render", unwritable, "pens.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("tolvex: " + unwritable + ": cannot write the image\n"),
              std::string::npos)
        << result.err;

    const std::string image = (scratch / "out.png").string();
    result = Run({"--render", image, "missing.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tolvex: missing.nc: No such file or directory\n");
    EXPECT_FALSE(fs::exists(image));
}

// Files that are not programs at all are read, interpreted and drawn like any other.
TEST_F(CliTest, HostileFilesNeitherCrashNorHang) {
    std::string binary;
    for (int i = 0; i < 64 * 1024; ++i) {
        binary += static_cast<char>((i * 7919) % 256);
    }
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"binary.nc", binary},
        {"long_line.nc", "G01 X" + std::string(2'000'000, '9') + "\n"},
        {"open_comments.nc", std::string(100'000, '(') + "\n" + std::string(50'000, ')')},
        {"invalid_utf8.nc", "G01 X1.\xff\xfe Y2.\n\xc3(\xe3\x81\n"},
        {"line_ends.nc", std::string(10'000, '\r') + std::string(10'000, '\n')},
    };
    for (const auto& c : cases) {
        const std::string path = (scratch / c.name).string();
        writeBytes(path, c.bytes);
        RunResult result = Run({"--check", path});
        EXPECT_TRUE(result.status == 0 || result.status == 1) << c.name << ": " << result.err;
        EXPECT_TRUE(result.out.starts_with(path + ": ")) << c.name;

        result = Run({"--dump", path});
        EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;

        result = Run({"--render", (scratch / "out.png").string(), "--size=64x48", path});
        EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
    }
}

}  // namespace
}  // namespace tolvex
