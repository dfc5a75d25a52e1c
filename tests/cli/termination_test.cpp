#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"

extern char** environ;

// Starts the real program with a file, as a user would, and ends it with a signal: the working
// copy's private folder must go with it.
namespace tolvex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::readBytes;
using testing::writeBytes;

const fs::path kDataDir = fs::path(TOLVEX_TEST_DATA_DIR) / "cli";

// Generous: a sanitized build starts slowly on a busy machine.
constexpr auto kPatience = 60s;

struct TerminationCase {
    const char* name;
    int signal;
    bool tmpdirMissing;  // TMPDIR names no folder; the runtime folder is used instead
    int programLines;    // 0: a small program from the data folder
};

void PrintTo(const TerminationCase& c, std::ostream* os) {
    *os << c.name;
}

const TerminationCase kTerminationCases[] = {
    {"Terminate", SIGTERM, false, 0},
    {"Interrupt", SIGINT, false, 0},
    {"HangUp", SIGHUP, false, 0},
    {"TerminateWhileLoading", SIGTERM, false, 400'000},
    {"TerminateWithTmpdirMissing", SIGTERM, true, 0},
};

// The program started in a scratch folder of its own, ended when the test ends.
class WindowProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        scratch =
            fs::temp_directory_path() / ("tolvex_end_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "tmp");
        fs::create_directories(scratch / "runtime");
        fs::permissions(scratch / "runtime", fs::perms::owner_all);
    }

    void TearDown() override {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        fs::remove_all(scratch);
    }

    // The program on the offscreen platform with `environment` added, its standard error kept.
    void Start(const std::string& program, const std::vector<std::string>& environment) {
        std::vector<std::string> variables = environment;
        variables.push_back("QT_QPA_PLATFORM=offscreen");
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable = *entry;
            if (!variable.starts_with("TMPDIR=") && !variable.starts_with("XDG_RUNTIME_DIR=") &&
                !variable.starts_with("QT_QPA_PLATFORM=")) {
                variables.push_back(variable);
            }
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        std::string executable = TOLVEX_EXECUTABLE;
        std::string file = program;
        char* argv[] = {executable.data(), file.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, (scratch / "stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(error, 0) << std::strerror(error);
    }

    // The working copy's private folders in `folder`.
    static std::vector<fs::path> WorkingFolders(const fs::path& folder) {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("tolvex-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    std::optional<fs::path> WaitForWorkingFolder(const fs::path& folder) const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<fs::path> found = WorkingFolders(folder);
            if (!found.empty()) {
                return found.front();
            }
            if (::waitpid(child, nullptr, WNOHANG) != 0) {
                return std::nullopt;  // it ended before making one
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    // The raw wait status, or nullopt when the program is still running after the patience.
    std::optional<int> WaitForEnd() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return status;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    fs::path scratch;
    pid_t child = -1;
};

class TerminationTest : public WindowProcessTest,
                        public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(TerminationTest, RemovesTheWorkingCopyFolder) {
    const TerminationCase& c = GetParam();
    std::string program = (kDataDir / "clean.nc").string();
    if (c.programLines > 0) {
        program = (scratch / "long.nc").string();
        std::ofstream out(program);
        for (int i = 0; i < c.programLines; ++i) {
            out << "G01 X" << (i % 100) << ". Y" << (i % 37) << ". F100.\n";
        }
    }
    const fs::path tmpdir = c.tmpdirMissing ? scratch / "no-such-folder" : scratch / "tmp";
    const fs::path expectedHome = c.tmpdirMissing ? scratch / "runtime" : scratch / "tmp";
    Start(program,
          {"TMPDIR=" + tmpdir.string(), "XDG_RUNTIME_DIR=" + (scratch / "runtime").string()});

    const std::optional<fs::path> folder = WaitForWorkingFolder(expectedHome);
    ASSERT_TRUE(folder.has_value()) << readBytes(scratch / "stderr");
    // What an update in edit mode leaves there: the user's edited text.
    writeBytes((*folder / "TolvexTemp.txt").string(), "G01 X1. (edited)\n");
    if (c.programLines > 0) {
        std::this_thread::sleep_for(500ms);  // well into the load
    }

    ASSERT_EQ(::kill(child, c.signal), 0);
    const std::optional<int> status = WaitForEnd();
    ASSERT_TRUE(status.has_value()) << "still running after " << c.name;
    // It ends as the signal asks, so whoever started it sees why.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal) << *status;
    EXPECT_FALSE(fs::exists(*folder));
    EXPECT_TRUE(WorkingFolders(expectedHome).empty());

    const std::string err = readBytes(scratch / "stderr");
    const std::string notice = "tolvex: TMPDIR=" + tmpdir.string() + " does not exist; using " +
                               expectedHome.string() + " for the working copy\n";
    EXPECT_EQ(err.find(notice) != std::string::npos, c.tmpdirMissing) << err;
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::ValuesIn(kTerminationCases),
                         CaseName());

// Killed, the program leaves its empty working folder, and a save killed half-way its hidden
// file beside the program. The next start removes both, and leaves the folder in use alone.
TEST_F(WindowProcessTest, TheNextStartRemovesWhatAKilledRunLeft) {
    const fs::path tmpdir = scratch / "tmp";
    fs::create_directories(scratch / "job");
    const fs::path program = scratch / "job" / "PART.NC";
    writeBytes(program.string(), readBytes(kDataDir / "clean.nc"));
    const std::vector<std::string> environment = {
        "TMPDIR=" + tmpdir.string(), "XDG_RUNTIME_DIR=" + (scratch / "runtime").string()};

    Start(program.string(), environment);
    const std::optional<fs::path> killedFolder = WaitForWorkingFolder(tmpdir);
    ASSERT_TRUE(killedFolder.has_value()) << readBytes(scratch / "stderr");
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ASSERT_TRUE(WaitForEnd().has_value());
    ASSERT_TRUE(fs::is_directory(*killedFolder));
    const fs::path killedSave = scratch / "job" / ".PART.NC.tolvex-0123456789abcdef";
    writeBytes(killedSave.string(), "G01 X1. (half a save)\n");

    Start(program.string(), environment);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (
        (fs::exists(*killedFolder) || fs::exists(killedSave) || WorkingFolders(tmpdir).empty()) &&
        std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(fs::exists(*killedFolder));
    EXPECT_FALSE(fs::exists(killedSave));
    EXPECT_EQ(readBytes(program), readBytes(kDataDir / "clean.nc"));
    const std::vector<fs::path> running = WorkingFolders(tmpdir);
    ASSERT_EQ(running.size(), 1u) << readBytes(scratch / "stderr");
    EXPECT_NE(running.front(), *killedFolder);

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    ASSERT_TRUE(WaitForEnd().has_value());
    EXPECT_TRUE(WorkingFolders(tmpdir).empty());
}

}  // namespace
}  // namespace tolvex
