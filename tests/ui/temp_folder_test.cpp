/*
 * Checks how the folder for the working copy is chosen from TMPDIR and XDG_RUNTIME_DIR, and how
 * probeFolder classifies a real path. chooseTempFolder receives both values and a probe function.
 * Here the probe answers from a small made-up map, so the choice cases never touch the disk, and
 * any path not in the map reads as Missing. Each case also checks the notice printed when TMPDIR
 * is passed over. probeFolder itself is tested separately against a real temporary folder.
 */
#include "ui/document/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// TMPDIR and XDG_RUNTIME_DIR against a made-up file system, and the folder chosen.
struct ChoiceCase {
    // The case label handed to the test-name generator.
    const char* name;
    const char* tmpdir;
    const char* runtimeDir;
    // The folder expected back, followed by the notice expected; the notice is empty whenever
    // TMPDIR is kept.
    const char* folder;
    const char* notice;
};

// The cases show the order of fallback. A usable TMPDIR is kept, even a relative one. Otherwise
// XDG_RUNTIME_DIR is taken when it is usable, absolute and not the root, and /tmp is taken in
// every remaining case.
const ChoiceCase kChoiceCases[] = {
    {"Unset", "", "/run/user/1000", "/tmp", ""},
    {"Usable", "/work/tmp", "/run/user/1000", "/work/tmp", ""},
    {"RelativeAndUsable", "tmp", "", "tmp", ""},
    {"MissingUsesTheRuntimeFolder", "/nope", "/run/user/1000", "/run/user/1000",
     "tolvex: TMPDIR=/nope does not exist; using /run/user/1000 for the working copy"},
    {"MissingWithoutARuntimeFolder", "/nope", "", "/tmp",
     "tolvex: TMPDIR=/nope does not exist; using /tmp for the working copy"},
    {"MissingAndTheRuntimeFolderMissing", "/nope", "/run/user/0", "/tmp",
     "tolvex: TMPDIR=/nope does not exist; using /tmp for the working copy"},
    {"MissingAndTheRuntimeFolderRelative", "/nope", "tmp", "/tmp",
     "tolvex: TMPDIR=/nope does not exist; using /tmp for the working copy"},
    {"MissingAndTheRuntimeFolderTheRoot", "/nope", "/", "/tmp",
     "tolvex: TMPDIR=/nope does not exist; using /tmp for the working copy"},
    {"AFile", "/work/file", "/run/user/1000", "/run/user/1000",
     "tolvex: TMPDIR=/work/file is not a folder; using /run/user/1000 for the working copy"},
    {"ReadOnly", "/work/locked", "", "/tmp",
     "tolvex: TMPDIR=/work/locked is not writable; using /tmp for the working copy"},
    {"TheRoot", "/", "", "/tmp",
     "tolvex: TMPDIR=/ is the file system root; using /tmp for the working copy"},
    {"TheRootInSlashes", "//", "/run/user/1000", "/run/user/1000",
     "tolvex: TMPDIR=// is the file system root; using /run/user/1000 for the working copy"},
};

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, PicksAUsableFolderAndSaysWhenItPassesTmpdirOver) {
    // / and // are marked usable, so only the root rule, not the probe, can reject them. /nope and
    // /run/user/0 are absent and read as Missing.
    const std::map<std::string, FolderState> folders = {
        {"/", FolderState::Usable},
        {"//", FolderState::Usable},
        {"/tmp", FolderState::Usable},
        {"tmp", FolderState::Usable},
        {"/work/tmp", FolderState::Usable},
        {"/work/file", FolderState::NotAFolder},
        {"/work/locked", FolderState::NotWritable},
        {"/run/user/1000", FolderState::Usable},
    };
    // Captures the map by reference and answers Missing for any path it does not list.
    const auto probe = [&folders](const std::string& path) {
        const auto found = folders.find(path);
        return found == folders.end() ? FolderState::Missing : found->second;
    };
    const ChoiceCase& c = GetParam();
    const TempFolderChoice choice = chooseTempFolder(c.tmpdir, c.runtimeDir, probe);
    EXPECT_EQ(choice.folder, c.folder);
    EXPECT_EQ(choice.notice, c.notice);
}

INSTANTIATE_TEST_SUITE_P(Environments, ChoiceTest, ::testing::ValuesIn(kChoiceCases), CaseName());

TEST(ProbeFolderTest, TellsWhatAPathIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    // A plain file gives the NotAFolder case and, below it, a path whose parent is not a folder.
    std::ofstream(folder + "/file") << "x";
    EXPECT_EQ(probeFolder(folder), FolderState::Usable);
    EXPECT_EQ(probeFolder(folder + "/missing"), FolderState::Missing);
    EXPECT_EQ(probeFolder(folder + "/file"), FolderState::NotAFolder);
    // A path under a file is reported as Missing, not as NotAFolder.
    EXPECT_EQ(probeFolder(folder + "/file/below"), FolderState::Missing);
    EXPECT_EQ(probeFolder(""), FolderState::Missing);
    // Permissions do not stop root.
    if (::geteuid() != 0) {
        // Mode 0500 gives the owner read and search but no write, so for a non-root user the
        // folder is NotWritable.
        ASSERT_EQ(::mkdir((folder + "/locked").c_str(), 0500), 0);
        EXPECT_EQ(probeFolder(folder + "/locked"), FolderState::NotWritable);
    }
}

}  // namespace
}  // namespace tolvex
