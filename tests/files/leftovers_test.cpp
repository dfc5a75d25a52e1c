// What a killed Tolvex leaves, removed at the next start: only the user's own leftovers, and
// never what a running Tolvex still holds.
#include "files/leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "files/work_folder.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Holds a lock on a file or folder for as long as it lives, as a running Tolvex does.
class HeldLock {
  public:
    // Opening read-only works for a folder as well as a file; LOCK_NB makes a lock someone else
    // already holds fail the expectation at once instead of blocking the test.
    explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    // Closing the descriptor drops the flock, so the lock lasts exactly as long as this object.
    ~HeldLock() { ::close(fd_); }

  private:
    int fd_;
};

// The cases treat this shape as a save's own leftover: a dot, the program's name, ".tolvex-", then
// sixteen lowercase hex digits; uppercase digits or only eight of them are not removed.
const std::string kLeftover = ".PART.NC.tolvex-0123456789abcdef";

// A leftover beside the program job/PART.NC, and whether the next start removes it.
struct SaveLeftoverCase {
    const char* name;
    // Makes what lies beside the program; may return a lock to hold while the clean-up runs.
    std::function<std::unique_ptr<HeldLock>(const testing::ScratchFolder&)> arrange;
    // Checked with symlink_status afterwards, so a link is looked at itself and not at what it
    // leads to.
    const char* entry;  // below the scratch folder
    // Sets both the expected count (1 or 0) and whether the entry is gone afterwards.
    bool removed;
    // Defaults to false, so only cases that give a file to another owner list it; those skip
    // unless run as root.
    bool needsRoot = false;
};

void PrintTo(const SaveLeftoverCase& c, std::ostream* os) {
    *os << c.name;
}

// Plants a plain leftover beside job/PART.NC and holds no lock, so nothing marks it as in use.
std::unique_ptr<HeldLock> leftover(const testing::ScratchFolder& scratch) {
    testing::writeBytes(scratch.at("job/" + kLeftover), "G01 X1.\n");
    return nullptr;
}

const SaveLeftoverCase kSaveLeftoverCases[] = {
    {"KilledSave", leftover, "job/.PART.NC.tolvex-0123456789abcdef", true},
    {"SaveStillRunning",
     [](const testing::ScratchFolder& scratch) {
         leftover(scratch);
         // The same file as the killed save, but locked for the whole clean-up, as a save still
         // running would hold it.
         return std::make_unique<HeldLock>(scratch.at("job/" + kLeftover));
     },
     "job/.PART.NC.tolvex-0123456789abcdef", false},
    {"AnotherProgramsSave",
     [](const testing::ScratchFolder& scratch) {
         testing::writeBytes(scratch.at("job/.OTHER.NC.tolvex-0123456789abcdef"), "G01\n");
         return nullptr;
     },
     "job/.OTHER.NC.tolvex-0123456789abcdef", false},
    {"NotTheSavesName",
     [](const testing::ScratchFolder& scratch) {
         testing::writeBytes(scratch.at("job/.PART.NC.tolvex-0123456789ABCDEF"), "G01\n");
         // Neither name matches, so the expected count of 0 means neither file is removed.
         testing::writeBytes(scratch.at("job/.PART.NC.tolvex-01234567"), "G01\n");
         return nullptr;
     },
     "job/.PART.NC.tolvex-0123456789ABCDEF", false},
    {"ALinkNamedLikeIt",
     [](const testing::ScratchFolder& scratch) {
         fs::create_symlink("PART.NC", scratch.at("job/" + kLeftover));
         return nullptr;
     },
     "job/.PART.NC.tolvex-0123456789abcdef", false},
    {"AFolderNamedLikeIt",
     [](const testing::ScratchFolder& scratch) {
         fs::create_directory(scratch.at("job/" + kLeftover));
         return nullptr;
     },
     "job/.PART.NC.tolvex-0123456789abcdef", false},
    {"HardLinkedElsewhere",
     [](const testing::ScratchFolder& scratch) {
         leftover(scratch);
         // The leftover gets a second name outside job, so removing it would lose data that lives
         // on under kept.nc.
         fs::create_hard_link(scratch.at("job/" + kLeftover), scratch.at("kept.nc"));
         return nullptr;
     },
     "job/.PART.NC.tolvex-0123456789abcdef", false},
    {"AnotherUsers",
     [](const testing::ScratchFolder& scratch) {
         leftover(scratch);
         // The content is the same as in KilledSave; only the owner differs, and that alone keeps
         // it.
         EXPECT_EQ(::chown(scratch.at("job/" + kLeftover).c_str(), 12345, 12345), 0);
         return nullptr;
     },
     "job/.PART.NC.tolvex-0123456789abcdef", false, true},
    // A save writes beside the file a link leads to.
    {"BesideTheLinksTarget",
     [](const testing::ScratchFolder& scratch) {
         fs::create_directory(scratch.at("real"));
         testing::writeBytes(scratch.at("real/PART.NC"), "G01\n");
         fs::remove(scratch.at("job/PART.NC"));
         // job/PART.NC becomes a link to real/PART.NC, so the clean-up must look beside the link's
         // target, where the leftover is, and not in job.
         fs::create_symlink("../real/PART.NC", scratch.at("job/PART.NC"));
         testing::writeBytes(scratch.at("real/" + kLeftover), "G01\n");
         return nullptr;
     },
     "real/.PART.NC.tolvex-0123456789abcdef", true},
};

class SaveLeftoverTest : public ::testing::TestWithParam<SaveLeftoverCase> {};

TEST_P(SaveLeftoverTest, RemovesOnlyWhatAKilledSaveOfThisUserLeft) {
    const SaveLeftoverCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another owner";
    }
    testing::ScratchFolder scratch("leftovers");
    fs::create_directory(scratch.at("job"));
    testing::writeBytes(scratch.at("job/PART.NC"), "G01 X1.\n");
    // Held until the test ends, so a lock taken by arrange is in force while
    // removeLeftoverSaveFiles runs.
    const std::unique_ptr<HeldLock> lock = c.arrange(scratch);

    const int removed = removeLeftoverSaveFiles(SaveFileOps::system(), scratch.at("job/PART.NC"));

    EXPECT_EQ(removed, c.removed ? 1 : 0);
    EXPECT_EQ(fs::exists(fs::symlink_status(scratch.at(c.entry))), !c.removed);
    // The program file itself must survive every case.
    EXPECT_TRUE(fs::exists(scratch.at("job/PART.NC")));
}

INSTANTIATE_TEST_SUITE_P(Leftovers, SaveLeftoverTest, ::testing::ValuesIn(kSaveLeftoverCases),
                         CaseName());

// A folder in the temporary folder, and whether the next start removes it.
struct WorkFolderCase {
    const char* name;
    const char* folder;
    std::function<void(const std::string& path)> arrange;
    bool removed;
    bool needsRoot = false;
};

void PrintTo(const WorkFolderCase& c, std::ostream* os) {
    *os << c.name;
}

// 0700 makes the folder private to this user; an ASSERT failing here only leaves this helper, and
// the test goes on.
void emptyPrivateFolder(const std::string& path) {
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
}

const WorkFolderCase kWorkFolderCases[] = {
    {"LeftEmpty", "tolvex-Ab3xY9", emptyPrivateFolder, true},
    {"HoldingTheWorkingCopy", "tolvex-Ab3xY9",
     [](const std::string& path) {
         emptyPrivateFolder(path);
         testing::writeBytes(path + "/TolvexTemp.txt", "G01 X1. (edited)\n");
     },
     false},
    {"OpenToOthers", "tolvex-Ab3xY9", [](const std::string& path) { ::mkdir(path.c_str(), 0755); },
     false},
    {"AnotherProgramsFolder", "tolvex-save-Ab3xY9", emptyPrivateFolder, false},
    {"ShorterName", "tolvex-Ab3", emptyPrivateFolder, false},
    {"ALinkToAnEmptyFolder", "tolvex-Ab3xY9",
     [](const std::string& path) {
         emptyPrivateFolder(path + "-target");
         // The entry with the work-folder name is a link; only the link is checked, and the
         // private folder it leads to stays in any case.
         fs::create_directory_symlink(path + "-target", path);
     },
     false},
    {"AnotherUsers", "tolvex-Ab3xY9",
     [](const std::string& path) {
         emptyPrivateFolder(path);
         EXPECT_EQ(::chown(path.c_str(), 12345, 12345), 0);
     },
     false, true},
};

class WorkFolderLeftoverTest : public ::testing::TestWithParam<WorkFolderCase> {};

TEST_P(WorkFolderLeftoverTest, RemovesOnlyEmptyFoldersThisUsersKilledRunsLeft) {
    const WorkFolderCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another owner";
    }
    testing::ScratchFolder temp("work-folders");
    const std::string path = temp.at(c.folder);
    c.arrange(path);

    // The count is of folders removed, so each case expects 1 or 0 for its single folder.
    EXPECT_EQ(removeLeftoverWorkFolders(SaveFileOps::system(), temp.path()), c.removed ? 1 : 0);
    EXPECT_EQ(fs::exists(fs::symlink_status(path)), !c.removed);
}

INSTANTIATE_TEST_SUITE_P(Folders, WorkFolderLeftoverTest, ::testing::ValuesIn(kWorkFolderCases),
                         CaseName());

TEST(WorkFolder, IsPrivateLockedWhileItLivesAndGoesWithItsContents) {
    testing::ScratchFolder temp("work-folder");
    std::string path;
    {
        // Two work folders in the same temporary folder must get distinct names, each private
        // (owner_all, 0700).
        const WorkFolder running(temp.path());
        const WorkFolder another(temp.path());
        path = running.path();
        ASSERT_FALSE(path.empty());
        EXPECT_NE(path, another.path());
        EXPECT_TRUE(isWorkFolderName(fs::path(path).filename().string()));
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
        // Empty, yet in use: another start leaves it.
        EXPECT_EQ(removeLeftoverWorkFolders(SaveFileOps::system(), temp.path()), 0);
        EXPECT_TRUE(fs::is_directory(path));
        testing::writeBytes(path + "/TolvexTemp.txt", "G01\n");
    }
    // Leaving the scope removes the folder with the file written into it, so the temporary folder
    // is empty again.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST(WorkFolder, NoFolderInAFolderThatCannotHoldOne) {
    // A parent that does not exist gives an empty path rather than a failure.
    const WorkFolder folder("/nonexistent/folder");
    EXPECT_EQ(folder.path(), "");
}

TEST(WorkFolder, TheTemporaryFolderComesFromTmpdir) {
    // A null or empty TMPDIR value falls back to /tmp; any other value is used as given.
    EXPECT_EQ(tempFolderOf(nullptr), "/tmp");
    EXPECT_EQ(tempFolderOf(""), "/tmp");
    EXPECT_EQ(tempFolderOf("/var/tmp"), "/var/tmp");
}

}  // namespace
}  // namespace tolvex
