#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/options.h"
#include "tests/support/case_name.h"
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

// The programs and what --check finds in them. NAME.dump, NAME.check, NAME.stats (--check
// --stats) and NAME.json (--check --format=json) hold the output; README.md in the folder works
// out the statistics of statistics.nc by hand.
struct GoldenCase {
    const char* name;
    int checkStatus;
};

const GoldenCase kGoldenCases[] = {
    {"clean", 0},          // lines, rapids, G91, a good arc, comments, tool change
    {"arcs", 1},           // good arcs, a full circle, an arc off its radius, an arc without centre
    {"pens", 1},           // every pen kind: rapid, feed, compensation, $FAST_FEED, failed arc
    {"comment_error", 1},  // a failed arc, then a closing comment marker with nothing open
    {"empty", 0},          // no blocks at all: no moves
    {"statistics", 0},     // a rectangle with one arc, two feed rates, a dwell and rapids
    {"unclosed_comment", 1},     // a comment opened and never closed
    {"cr_line_ends", 0},         // lines ended by carriage returns alone
    {"utf16le", 0},              // UTF-16 little endian with its mark, CRLF, a Japanese comment
    {"utf16be", 0},              // UTF-16 big endian with its mark
    {"no_moves", 0},             // blocks, but nothing moves
    {"arc_radius", 1},           // an arc given by R, an arc without a centre
    {"number_out_of_range", 1},  // twenty digits, an exponent, four hundred digits
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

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

TEST_P(GoldenTest, CheckWithStatisticsMatchesTheExpectedLines) {
    const std::string name = GetParam().name;
    const RunResult result = Run({"--check", "--stats", name + ".nc"});
    EXPECT_EQ(result.status, GetParam().checkStatus);
    EXPECT_EQ(result.out, readBytes(kDataDir / (name + ".stats")));
    EXPECT_EQ(result.err, "");
}

TEST_P(GoldenTest, JsonCheckMatchesTheExpectedDocument) {
    const std::string name = GetParam().name;
    const RunResult result = Run({"--check", "--format=json", name + ".nc"});
    EXPECT_EQ(result.status, GetParam().checkStatus);
    EXPECT_EQ(result.out, readBytes(kDataDir / (name + ".json")));
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, GoldenTest, ::testing::ValuesIn(kGoldenCases), CaseName());

// Every golden program at once, also with one that cannot be read, in each format: any number
// of jobs prints the same bytes, in the order the files were named.
TEST_F(CliTest, ParallelChecksPrintWhatOneJobPrints) {
    std::vector<std::string> files;
    for (const GoldenCase& c : kGoldenCases) {
        files.push_back(std::string(c.name) + ".nc");
    }
    files.insert(files.begin() + 3, "missing.nc");
    for (const std::vector<std::string>& format : {std::vector<std::string>{"--check"},
                                                   {"--check", "--stats"},
                                                   {"--check", "--format=json"}}) {
        std::vector<std::string> oneJob = format;
        oneJob.push_back("-j1");
        oneJob.insert(oneJob.end(), files.begin(), files.end());
        const RunResult expected = Run(oneJob);
        EXPECT_EQ(expected.status, 2);
        EXPECT_EQ(expected.err, "tolvex: missing.nc: No such file or directory\n");
        for (const char* jobs : {"-j2", "-j4", "--jobs=13"}) {
            std::vector<std::string> args = format;
            args.push_back(jobs);
            args.insert(args.end(), files.begin(), files.end());
            const RunResult result = Run(args);
            EXPECT_EQ(result.status, expected.status) << jobs;
            EXPECT_EQ(result.out, expected.out) << format.back() << " " << jobs;
            EXPECT_EQ(result.err, expected.err) << jobs;
        }
    }
}

// One document whatever the number of programs: the entries of the single-program documents,
// separated by commas.
TEST_F(CliTest, JsonCheckOfSeveralProgramsIsOneDocument) {
    const std::string start = "{\n  \"files\": [\n";
    const std::string end = "\n  ]\n}\n";
    const auto entryOf = [&](const std::string& name) {
        const std::string document = readBytes(kDataDir / (name + ".json"));
        return document.substr(start.size(), document.size() - start.size() - end.size());
    };
    const RunResult result = Run({"--check", "--format=json", "clean.nc", "missing.nc", "arcs.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, start + entryOf("clean") + ",\n" +
                              "    {\n      \"name\": \"missing.nc\",\n"
                              "      \"error\": \"No such file or directory\"\n    },\n" +
                              entryOf("arcs") + end);
}

// statistics.nc's rapids are 501 long (README.md): 0.1002 minutes at the default rate.
TEST_F(CliTest, RapidRateSetsTheRapidsTime) {
    const RunResult result = Run({"--check", "--stats", "--rapid-rate", "1002", "statistics.nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("  time 0.7207 min: feed 0.1957, rapid 0.5000, dwell 0.0250\n"),
              std::string::npos)
        << result.out;
}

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

// Each file that cannot be read is named with the reason; the others are still checked.
TEST_F(CliTest, CheckSaysWhyAFileCannotBeRead) {
    const std::string folder = scratch.string();
    const std::string pipe = folder + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(scratch / "nested" / "NcFile.NC");
    const std::string unreadable = folder + "/unreadable.nc";
    writeBytes(unreadable, "G01X1.\n");
    fs::permissions(unreadable, fs::perms::none);
    struct Case {
        std::string named;
        std::string shown;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"missing.nc", "missing.nc", "No such file or directory"},
        {folder, folder + "/NcFile.NC", "No such file or directory"},
        {"clean.nc/NcFile.NC", "clean.nc/NcFile.NC", "Not a directory"},
        {folder + "/nested", folder + "/nested/NcFile.NC", "Is a directory"},
        {"/dev/null", "/dev/null", "Not a regular file"},
        {pipe, pipe, "Not a regular file"},
    };
    // Permissions do not stop root.
    if (::geteuid() != 0) {
        cases.push_back({unreadable, unreadable, "Permission denied"});
    }
    const std::string clean = readBytes(kDataDir / "clean.check");
    for (const Case& c : cases) {
        const RunResult result = Run({"--check", c.named, "clean.nc"});
        EXPECT_EQ(result.status, 2) << c.named;
        EXPECT_EQ(result.out, clean) << c.named;
        EXPECT_EQ(result.err, "tolvex: " + c.shown + ": " + c.reason + "\n");
    }
}

// What --explain prints for a line: NAME_LINE.explain beside the program.
struct ExplainGolden {
    const char* name;
    const char* program;
    int line;
};

void PrintTo(const ExplainGolden& c, std::ostream* os) {
    *os << c.name;
}

const ExplainGolden kExplainGoldens[] = {
    {"ToolChange", "teach", 4},                // M06: a move to the change position
    {"CompensationOn", "teach", 8},            // G41 with D1, a feed declared by VAR
    {"ClockwiseArc", "teach", 9},              // G02 under compensation
    {"Incremental", "teach", 11},              // G91
    {"PeckDrilling", "teach", 12},             // G83 hole by hole, with its moves
    {"DwellAndCycleOff", "teach", 13},         // G80 G04
    {"CounterClockwiseArc", "statistics", 7},  // G03 at F$FAST_FEED
    {"CommentSyntaxError", "comment_error", 3},
    {"NotReadAfterTheError", "comment_error", 4},
};

class ExplainGoldenTest : public CliTest, public ::testing::WithParamInterface<ExplainGolden> {};

TEST_P(ExplainGoldenTest, MatchesTheExpectedText) {
    const ExplainGolden& c = GetParam();
    const std::string line = std::to_string(c.line);
    const std::string expected =
        readBytes(kDataDir / (std::string(c.program) + "_" + line + ".explain"));
    RunResult result = Run({"--explain", std::string(c.program) + ".nc:" + line});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    result = Run({"--explain", "--line", line, std::string(c.program) + ".nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, ExplainGoldenTest, ::testing::ValuesIn(kExplainGoldens),
                         CaseName());

TEST_F(CliTest, ExplainTakesTheRapidRate) {
    const RunResult result = Run({"--explain", "--rapid-rate=495", "teach.nc:4"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("length 495 at the rapid rate 495: 1 min 0 s."), std::string::npos)
        << result.out;
}

TEST_F(CliTest, ExplainSaysWhyAFileCannotBeRead) {
    const RunResult result = Run({"--explain", "missing.nc:3"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tolvex: missing.nc: No such file or directory\n");
}

// What --diff prints for teach.nc against a version of it: teach_NAME.diff beside
// teach_NAME.nc.
struct DiffGolden {
    const char* name;
    int status;
};

void PrintTo(const DiffGolden& c, std::ostream* os) {
    *os << c.name;
}

const DiffGolden kDiffGoldens[] = {
    {"comments", 0},  // comments, blanks and a block number changed
    {"format", 0},    // an arc written G2X40.000Y0I10.0J0: the same numbers
    {"arc", 1},       // an arc's end moved: that line, and the blocks it moved
    {"inserted", 1},  // a block inserted: that block only, and what it moved
    {"removed", 1},   // a block removed: where it was
    {"g91", 1},       // G91 inserted: no move of its own, every block after it moved
};

class DiffGoldenTest : public CliTest, public ::testing::WithParamInterface<DiffGolden> {};

TEST_P(DiffGoldenTest, MatchesTheExpectedLines) {
    const std::string name = std::string("teach_") + GetParam().name;
    const RunResult result = Run({"--diff", "teach.nc", name + ".nc"});
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.out, readBytes(kDataDir / (name + ".diff")));
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Versions, DiffGoldenTest, ::testing::ValuesIn(kDiffGoldens), CaseName());

TEST_F(CliTest, DiffOfAProgramWithItselfIsTheSamePath) {
    const RunResult result = Run({"--diff", "statistics.nc", "statistics.nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "statistics.nc -> statistics.nc: same path\n");
}

TEST_F(CliTest, DiffSaysWhichFileCannotBeRead) {
    RunResult result = Run({"--diff", "teach.nc", "missing.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tolvex: missing.nc: No such file or directory\n");
    result = Run({"--diff", "gone.nc", "teach.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tolvex: gone.nc: No such file or directory\n");
}

// The options are read in process (options_test.cpp); these rows prove that main reports a
// usage error on standard error with status 2 and does nothing else.
struct UsageErrorCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const UsageErrorCase& c, std::ostream* os) {
    *os << c.name;
}

const UsageErrorCase kUsageErrorCases[] = {
    {"UnknownOption", {"--frobnicate", "clean.nc"}, "unrecognized option '--frobnicate'"},
    {"DiffWithOneFile", {"--diff", "teach.nc"}, "missing NEW file operand after 'teach.nc'"},
    {"ExplainLineAfterTheLastLine",
     {"--explain", "teach.nc:16"},
     "line 16 is outside teach.nc (lines 1 to 15)"},
    {"ExplainLineFarOutside",
     {"--explain", "--line", "1000000000", "teach.nc"},
     "line 1000000000 is outside teach.nc (lines 1 to 15)"},
    {"SizeOverTheBound",
     {"--render", "out.png", "--size", "16385x1", "clean.nc"},
     "invalid size '16385x1' (WxH, each 1 to 16384)"},
};

class UsageErrorRunTest : public CliTest, public ::testing::WithParamInterface<UsageErrorCase> {};

TEST_P(UsageErrorRunTest, ExitsWithTwoAndTheMessage) {
    const UsageErrorCase& c = GetParam();
    const RunResult result = Run(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, UsageErrorText(c.message));
}

INSTANTIATE_TEST_SUITE_P(Arguments, UsageErrorRunTest, ::testing::ValuesIn(kUsageErrorCases),
                         CaseName());

TEST_F(CliTest, HelpAndVersion) {
    RunResult result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, UsageText());
    EXPECT_EQ(result.err, "");

    result = Run({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, VersionText());
    EXPECT_EQ(result.err, "");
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

    // The largest side the options allow is drawn, not refused.
    result = Run({"--render", image, "--size", "16384x1", "pens.nc"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(pngSize(readBytes(image)), std::make_pair(16384u, 1u));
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

TEST_F(CliTest, RenderTakesAnyCaseOfPng) {
    const std::string image = (scratch / "PENS.PNG").string();
    const RunResult result = Run({"--render", image, "--size=32x24", "pens.nc"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(pngSize(readBytes(image)), std::make_pair(32u, 24u));
}

// --render refuses to write over its own program, however the two are named, and an image name
// that is not a PNG's: then nothing at all is written.
struct RenderRefusalCase {
    const char* name;
    const char* image;    // in the scratch folder
    const char* program;  // in the scratch folder
    bool usage;           // a usage error rather than the same-file message
};

void PrintTo(const RenderRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

const RenderRefusalCase kRenderRefusalCases[] = {
    {"SameFile", "part.png", "part.png", false},
    {"SameFileThroughASymbolicLink", "link.png", "part.png", false},
    {"ProgramThroughASymbolicLink", "part.png", "link.png", false},
    {"SameFileThroughDotDot", "sub/../part.png", "part.png", false},
    {"SameFileThroughDotSlash", "./sub/.././part.png", "sub/../part.png", false},
    {"SameFileThroughAHardLink", "hard.png", "part.png", false},
    {"WrongExtension", "part.jpg", "part.nc", true},
    {"NoExtension", "part", "part.nc", true},
    {"PngInTheFolderNameOnly", "part.png/image", "part.nc", true},
    {"ImageAndProgramSwapped", "part.nc", "part.png", true},
    {"SwappedWithAnExistingImage", "part.nc", "old.png", true},
};

class RenderRefusalTest : public CliTest, public ::testing::WithParamInterface<RenderRefusalCase> {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        program = readBytes(kDataDir / "pens.nc");
        writeBytes((scratch / "part.png").string(), program);
        writeBytes((scratch / "part.nc").string(), program);
        writeBytes((scratch / "old.png").string(), "an earlier image");
        fs::create_directory(scratch / "sub");
        fs::create_symlink("part.png", scratch / "link.png");
        fs::create_hard_link(scratch / "part.png", scratch / "hard.png");
    }

    // Every file in the scratch folder with its bytes, links as their targets.
    std::vector<std::pair<std::string, std::string>> Contents() const {
        std::vector<std::pair<std::string, std::string>> contents;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch)) {
            const std::string name = entry.path().lexically_relative(scratch).string();
            if (name == "stdout" || name == "stderr") {
                continue;
            }
            contents.emplace_back(name, entry.is_symlink() ? fs::read_symlink(entry.path()).string()
                                        : entry.is_directory() ? "/"
                                                               : readBytes(entry.path()));
        }
        std::sort(contents.begin(), contents.end());
        return contents;
    }

    std::string program;
};

TEST_P(RenderRefusalTest, ExitsWithAMessageAndWritesNothing) {
    const RenderRefusalCase& c = GetParam();
    const std::string image = (scratch / c.image).string();
    const std::string path = (scratch / c.program).string();
    const auto before = Contents();

    const RunResult result = Run({"--render", image, path});

    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              c.usage ? UsageErrorText("image file name '" + image + "' does not end in .png")
                      : "tolvex: the image '" + image + "' and the program '" + path +
                            "' are the same file; nothing written\n");
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(readBytes(scratch / "part.png"), program);
}

INSTANTIATE_TEST_SUITE_P(Names, RenderRefusalTest, ::testing::ValuesIn(kRenderRefusalCases),
                         CaseName());

TEST_F(CliTest, RenderReplacesAnImageWholeAndLeavesNothingBeside) {
    const std::string image = (scratch / "out.png").string();
    writeBytes(image, "an earlier image");
    fs::create_symlink("out.png", scratch / "shown.png");
    const RunResult result = Run({"--render", (scratch / "shown.png").string(), "pens.nc"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The link stays a link; its target holds the new image.
    EXPECT_TRUE(fs::is_symlink(scratch / "shown.png"));
    EXPECT_EQ(pngSize(readBytes(image)), std::make_pair(1024u, 768u));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"out.png", "shown.png", "stderr", "stdout"}));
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

        result = Run({"--explain", path + ":1"});
        EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
        EXPECT_TRUE(result.out.starts_with(path + ":1:")) << c.name;

        result = Run({"--diff", path, "clean.nc"});
        EXPECT_EQ(result.status, 1) << c.name << ": " << result.err;
        result = Run({"--diff", path, path});
        EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
    }
}

}  // namespace
}  // namespace tolvex
