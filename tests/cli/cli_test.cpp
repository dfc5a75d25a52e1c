#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
        std::string command = "cd ";
        command.append(quoted(kDataDir.string())).append(" && ").append(quoted(TOLVEX_EXECUTABLE));
        for (const std::string& arg : args) {
            command.append(" ").append(quoted(arg));
        }
        const fs::path out = scratch / "stdout";
        const fs::path err = scratch / "stderr";
        command.append(" >").append(quoted(out.string()));
        command.append(" 2>").append(quoted(err.string())).append(" </dev/null");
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
    // Lines, rapids, G91, a good arc, comments; it cuts without starting the spindle.
    {"clean", 1},
    // Good arcs, a full circle, an arc off its radius, an arc without centre; no F at all.
    {"arcs", 1},
    {"pens", 1},           // every pen kind: rapid, feed, compensation, $FAST_FEED, failed arc
    {"comment_error", 1},  // a failed arc, then a closing comment marker with nothing open
    {"empty", 0},          // no blocks at all: no moves
    // A rectangle with one arc, two feed rates, a dwell and rapids; the spindle never started.
    {"statistics", 1},
    {"unclosed_comment", 1},     // a comment opened and never closed
    {"cr_line_ends", 1},         // lines ended by carriage returns alone
    {"utf16le", 1},              // UTF-16 little endian with its mark, CRLF, a Japanese comment
    {"utf16be", 1},              // UTF-16 big endian with its mark
    {"no_moves", 0},             // blocks, but nothing moves
    {"arc_radius", 1},           // an arc given by R, an arc without a centre
    {"number_out_of_range", 1},  // twenty digits, an exponent, four hundred digits
    {"far_extents", 0},          // points and an arc beyond ±9999 on both sides of both axes
    {"cycles_g90", 0},           // canned cycles counted move by move, dwells in milliseconds
    {"cycles_g91", 0},           // incremental cycles with repeats
    {"cycles_fanuc", 0},         // tapping, boring, a tool change
    {"cycles_findings", 1},      // every cycle finding
    // A rapid into the stock and one across it, a cut before any F, after M05 and after M06,
    // and a tool change in the stock, each beside its safe neighbour.
    {"machine", 1},
    // A pocket, a cut down beside the stock it declares, a drilling cycle: nothing wrong.
    {"safe_cut", 0},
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

// The machine path of programs with and without canned cycles: NAME.path holds what --path
// prints. The cycles of cycles_g90 and cycles_g91 move as rs274 -g moves them
// (bench/path_against_rs274.sh compares the two); cycles_fanuc holds the cycles and readings
// where the controls differ, cycles_findings the cycles the check reports.
struct PathCase {
    const char* name;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

const PathCase kPathCases[] = {
    {"cycles_g90"},       // every cycle both controls read alike, G98 and G99, L repeats
    {"cycles_g91"},       // incremental: R from the initial level, Z from R, repeats along X and Y
    {"cycles_fanuc"},     // tapping, fine and back boring, G88, K, G99 then G98, K0
    {"cycles_findings"},  // no Z, no R, R below the bottom, no Q, a tool below R, a G18 cycle
    {"clean"},            // no cycle: the interpreter's path, an arc with its centre
    {"arcs"},             // full circles, a helix, an arc without a centre drawn straight
    {"statistics"},       // a dwell
};

class PathTest : public CliTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathTest, PathMatchesTheExpectedRows) {
    const std::string name = GetParam().name;
    const RunResult result = Run({"--path", name + ".nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, readBytes(kDataDir / (name + ".path")));
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, PathTest, ::testing::ValuesIn(kPathCases), CaseName());

TEST_F(CliTest, JsonPathHoldsTheSameMoves) {
    const RunResult result = Run({"--path", "--format=json", "cycles_g91.nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, readBytes(kDataDir / "cycles_g91.path.json"));
    EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, PathOfAMissingFileSaysWhy) {
    const RunResult result = Run({"--path", "missing.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tolvex: missing.nc: No such file or directory\n");
}

TEST_F(CliTest, JsonPathOfAProgramWithoutMovesIsAnEmptyArray) {
    const RunResult result = Run({"--path", "--format=json", "empty.nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "[]\n");
}

// Programs under cutter compensation checked with the tool table tools.tbl (T1 radius 5, T2
// radius 2): NAME.tools.check, .stats, .json and .path hold what --check, --check --stats,
// --check --format=json and --path print with --tools tools.tbl.
const GoldenCase kCompensationCases[] = {
    {"comp_square_inside", 0},   // the 50 x 50 square inside: the centre through (45, 5) ...
    {"comp_square_outside", 0},  // ... and outside, 5 off every edge, round every corner
    {"comp_pocket", 1},          // a corner arc of radius 2 in a pocket, too tight for T1
    {"comp_problems", 1},        // every problem compensation finds, each on its line
};

class CompensationGoldenTest : public CliTest, public ::testing::WithParamInterface<GoldenCase> {
  protected:
    void Expect(const std::vector<std::string>& action, const std::string& extension, int status) {
        const std::string name = GetParam().name;
        std::vector<std::string> args = action;
        args.insert(args.end(), {"--tools", "tools.tbl", name + ".nc"});
        const RunResult result = Run(args);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.out, readBytes(kDataDir / (name + ".tools." + extension)));
        EXPECT_EQ(result.err, "");
    }
};

TEST_P(CompensationGoldenTest, CheckMatchesTheExpectedLines) {
    Expect({"--check"}, "check", GetParam().checkStatus);
}

TEST_P(CompensationGoldenTest, CheckWithStatisticsMatchesTheExpectedLines) {
    Expect({"--check", "--stats"}, "stats", GetParam().checkStatus);
}

TEST_P(CompensationGoldenTest, JsonCheckMatchesTheExpectedDocument) {
    Expect({"--check", "--format=json"}, "json", GetParam().checkStatus);
}

TEST_P(CompensationGoldenTest, PathMatchesTheToolCentre) {
    Expect({"--path"}, "path", 0);
}

// Without a tool table the programs are checked as any other: no finding of compensation.
TEST_P(CompensationGoldenTest, WithoutToolsNothingIsCompensated) {
    const std::string name = GetParam().name;
    const RunResult result = Run({"--check", name + ".nc"});
    EXPECT_NE(result.status, 2);
    EXPECT_EQ(result.out.find("compensation"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("concave"), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Programs, CompensationGoldenTest, ::testing::ValuesIn(kCompensationCases),
                         CaseName());

// With a table that lacks the program's D, the one change is the finding that says so.
TEST_F(CliTest, AToolTableWithoutTheProgramsDAddsOneFinding) {
    const RunResult plain = Run({"--check", "--stats", "pens.nc"});
    const RunResult withTools = Run({"--check", "--stats", "--tools", "tools.tbl", "pens.nc"});
    EXPECT_EQ(withTools.status, 1);
    std::string expected = plain.out;
    const std::string finding = "pens.nc:4: no radius for D07\n";
    expected.insert(expected.find("pens.nc:8:"), finding);
    EXPECT_EQ(withTools.out, expected);
    EXPECT_EQ(Run({"--path", "--tools", "tools.tbl", "pens.nc"}).out,
              Run({"--path", "pens.nc"}).out);
}

// A table that cannot be read stops the run before any program, naming the file and the line.
TEST_F(CliTest, AToolTableThatCannotBeReadIsAnError) {
    const std::string bad = (scratch / "bad.tbl").string();
    writeBytes(bad, "T1 P1 D10\nT2 P2 R4\n");
    for (const std::string action : {"--check", "--path"}) {
        RunResult result = Run({action, "--tools", bad, "clean.nc"});
        EXPECT_EQ(result.status, 2) << action;
        EXPECT_EQ(result.out, "") << action;
        EXPECT_EQ(result.err, "tolvex: " + bad + ":2: unknown word 'R4'\n") << action;

        result = Run({action, "--tools", "missing.tbl", "clean.nc"});
        EXPECT_EQ(result.status, 2) << action;
        EXPECT_EQ(result.err, "tolvex: missing.tbl: No such file or directory\n") << action;
    }
    const std::string image = (scratch / "out.png").string();
    const RunResult result = Run({"--render", image, "--tools", bad, "clean.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tolvex: " + bad + ":2: unknown word 'R4'\n");
    EXPECT_FALSE(fs::exists(image));
}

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
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("  time 0.7207 min: feed 0.1957, rapid 0.5000, dwell 0.0250\n"),
              std::string::npos)
        << result.out;
}

TEST_F(CliTest, CheckReportsEveryFileAndTheWorstStatus) {
    const std::string clean = readBytes(kDataDir / "safe_cut.check");
    const std::string arcs = readBytes(kDataDir / "arcs.check");

    RunResult result = Run({"--check", "safe_cut.nc", "safe_cut.nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, clean + clean);

    result = Run({"--check", "safe_cut.nc", "arcs.nc"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, clean + arcs);

    // An unreadable file is named on standard error; the others are still checked.
    result = Run({"--check", "arcs.nc", "missing.nc", "safe_cut.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, arcs + clean);
    EXPECT_EQ(result.err, "tolvex: missing.nc: No such file or directory\n");
}

// The command line's stock and travel replace the program's own declarations; the findings of
// the kinds ignored are left out, and a program with none left is clean.
TEST_F(CliTest, StockLimitsAndIgnoredKindsShapeTheFindings) {
    const std::string summary =
        "safe_cut.nc: 29 blocks, X [-15.0000, 35.0000], Y [0.0000, 30.0000]\n";
    RunResult result = Run({"--check", "--stock=-100,-100,-10,100,100,0", "--limits",
                            "-20,-20,-10,40,40,600", "safe_cut.nc"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              summary +
                  "safe_cut.nc:16: rapid into the stock below its top Z0.0000, to X-15.0000 "
                  "Y15.0000 Z-3.0000\n"
                  "safe_cut.nc:18: rapid across the stock below its top Z0.0000, from X-8.0000 "
                  "Y15.0000 Z-3.0000 to X-15.0000 Y15.0000 Z-3.0000\n");

    result = Run({"--check", "--stock-top=-4", "--limits=-20,-20,-10,40,40,20", "safe_cut.nc"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, summary +
                              "safe_cut.nc:26: move outside the travel limits (Z 50.0000 above "
                              "20.0000), to X5.0000 Y25.0000 Z50.0000\n");

    result = Run({"--check", "--stock-top=-4", "--ignore=outside-travel-limits",
                  "--limits=-20,-20,-10,40,40,20", "safe_cut.nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, summary);

    result =
        Run({"--check", "--format=json", "--ignore=rapid-into-stock,rapid-across-stock", "--ignore",
             "feed-spindle-stopped,tool-change-in-stock,feed-without-rate", "machine.nc"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("\"findings\": []"), std::string::npos) << result.out;
}

TEST_F(CliTest, AFolderMeansItsNcFile) {
    RunResult result = Run({"--check", "folder"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "folder/NcFile.NC: 2 blocks, X [-5.0000, 5.0000], Y [5.0000, 5.0000]\n"
              "folder/NcFile.NC:1: feed move with no feed rate in force (no F yet), to X5.0000 "
              "Y5.0000 Z500.0000\n"
              "folder/NcFile.NC:2: feed move with no feed rate in force (no F yet), to X-5.0000 "
              "Y5.0000 Z500.0000\n");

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
    {"StockUpsideDown",
     {"--check", "--stock=0,0,0,100,80,-20", "clean.nc"},
     "invalid box '0,0,0,100,80,-20' for '--stock': minimum Z 0.0000 is above maximum Z "
     "-20.0000"},
    {"UnknownView",
     {"--render", "out.png", "--view=bottom", "clean.nc"},
     "invalid view 'bottom' (top, front, right, iso or rot:AZ,EL)"},
    {"UnknownKindIgnored",
     {"--check", "--ignore=rapids", "clean.nc"},
     "unknown finding kind 'rapids' for '--ignore' (see 'tolvex --help')"},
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

// What an image written earlier begins with: only such a file is written over.
const std::string kEarlierImage = std::string("\x89PNG\r\n\x1a\n", 8) + "an earlier image";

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

// The top view is the picture --render draws without a view, byte for byte.
TEST_F(CliTest, RenderTopViewIsThePictureWithoutAView) {
    const std::string plain = (scratch / "plain.png").string();
    const std::string top = (scratch / "top.png").string();
    RunResult result = Run({"--render", plain, "--size=320x200", "--through=6", "pens.nc"});
    ASSERT_EQ(result.status, 0) << result.err;
    result = Run({"--render", top, "--size=320x200", "--through=6", "--view=top", "pens.nc"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(top), readBytes(plain));
    EXPECT_FALSE(readBytes(top).empty());

    // Another view draws something else.
    const std::string front = (scratch / "front.png").string();
    result = Run({"--render", front, "--size=320x200", "--through=6", "--view=front", "pens.nc"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(pngSize(readBytes(front)), std::make_pair(320u, 200u));
    EXPECT_NE(readBytes(front), readBytes(plain));
}

TEST_F(CliTest, RenderFailures) {
    const std::string unwritable = (scratch / "no-such-folder" / "out.png").string();
    RunResult result = Run({"--render", unwritable, "pens.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("tolvex: The file " + unwritable +
                              " could not be created (No such file or directory). Nothing was "
                              "written.\n"),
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
    writeBytes(image, kEarlierImage);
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

// What is at the image's name decides whether --render writes it, as for a saved program: only
// over a regular file (through a link too), never over a FIFO, a device, a folder or a
// read-only file, and a file replaced keeps its mode.
struct RenderTargetCase {
    const char* name;
    std::function<void(const fs::path& image)> arrange;
    const char* says;  // the end of the message on standard error; "" when written
};

void PrintTo(const RenderTargetCase& c, std::ostream* os) {
    *os << c.name;
}

const RenderTargetCase kRenderTargetCases[] = {
    {"Fifo", [](const fs::path& image) { ASSERT_EQ(::mkfifo(image.c_str(), 0644), 0); },
     "out.png is a FIFO, not a regular file. Nothing was written.\n"},
    {"LinkToADevice", [](const fs::path& image) { fs::create_symlink("/dev/null", image); },
     "out.png) is a device, not a regular file. Nothing was written.\n"},
    {"Folder", [](const fs::path& image) { fs::create_directory(image); },
     "out.png is a folder, not a regular file. Nothing was written.\n"},
    {"ReadOnlyFile",
     [](const fs::path& image) {
         writeBytes(image.string(), "an earlier image");
         fs::permissions(image,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     "out.png is read-only. Nothing was written; the original file is unchanged.\n"},
    {"FileKeepsItsMode",
     [](const fs::path& image) {
         writeBytes(image.string(), kEarlierImage);
         fs::permissions(image,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
     },
     ""},
};

class RenderTargetTest : public CliTest, public ::testing::WithParamInterface<RenderTargetCase> {};

TEST_P(RenderTargetTest, WritesOnlyOverARegularFile) {
    const RenderTargetCase& c = GetParam();
    const fs::path image = scratch / "out.png";
    c.arrange(image);
    const fs::file_status before = fs::symlink_status(image);
    const std::string bytesBefore = fs::is_regular_file(before) ? readBytes(image) : "";

    const RunResult result = Run({"--render", image.string(), "--size=32x24", "pens.nc"});

    const fs::file_status after = fs::symlink_status(image);
    if (*c.says == '\0') {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(pngSize(readBytes(image)), std::make_pair(32u, 24u));
        EXPECT_EQ(after.permissions(), before.permissions());
    } else {
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("tolvex: "), std::string::npos) << result.err;
        EXPECT_TRUE(result.err.ends_with(c.says)) << result.err;
        EXPECT_EQ(after.type(), before.type());
        EXPECT_EQ(after.permissions(), before.permissions());
        if (fs::is_regular_file(after)) {
            EXPECT_EQ(readBytes(image), bytesBefore);
        }
    }
    // Nothing is left beside it.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"out.png", "stderr", "stdout"}));
}

INSTANTIATE_TEST_SUITE_P(Targets, RenderTargetTest, ::testing::ValuesIn(kRenderTargetCases),
                         CaseName());

// A name is printed as it is unless it holds control characters: then it is quoted as GNU tools
// quote it, so that it cannot forge a line or reach the terminal as a control sequence. JSON
// escapes such characters itself and keeps the name.
TEST_F(CliTest, NamesWithControlCharactersAreQuoted) {
    const std::string forged = "x.nc\nforged.nc:1: number out of range: X";
    const fs::path program = scratch / forged;
    writeBytes(program.string(), "G01 X1. F100.\n");
    const std::string folder = scratch.string() + "/";

    RunResult result = Run({"--check", program.string()});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "'" + folder +
                              "x.nc'$'\\n''forged.nc:1: number out of range: X': 1 blocks, "
                              "X [1.0000, 1.0000], Y none\n");

    result = Run({"--check", "--format=json", program.string()});
    EXPECT_NE(
        result.out.find("\"name\": \"" + folder + "x.nc\\nforged.nc:1: number out of range: X\""),
        std::string::npos)
        << result.out;

    result = Run({"--check", "\x1b]0;owned\x07.nc"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tolvex: ''$'\\033'']0;owned'$'\\a''.nc': No such file or directory\n");

    result = Run({"--dump", "\x1b[2J.nc"});
    EXPECT_EQ(result.err, "tolvex: ''$'\\033''[2J.nc': No such file or directory\n");
}

// Files under /proc give their size as 0 and hold lines all the same.
TEST_F(CliTest, ReadsToTheEndOfAFileThatSaysItIsEmpty) {
    const std::string path = "/proc/cpuinfo";
    ASSERT_EQ(fs::file_size(path), 0u);
    const RunResult result = Run({"--check", path});
    EXPECT_TRUE(result.status == 0 || result.status == 1) << result.err;
    EXPECT_TRUE(result.out.starts_with(path + ": ")) << result.out;
    EXPECT_EQ(result.out.find(": 0 blocks"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(": 1 blocks"), std::string::npos) << result.out;
}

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
