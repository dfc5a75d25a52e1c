/*
 * Drives the program save, ProgramSaver::SaveOver, inside a Sandbox and checks that it keeps every
 * file of the user and reports truly. Each Scenario arranges files, may swap the sandbox's file
 * calls for faulty or racing ones, may change the file after a stamp is taken as a load would, and
 * lists what the save itself must change. The test snapshots the whole sandbox before and after,
 * so any entry that appears, vanishes or differs beyond those changes fails, and it checks that
 * the report or failure names the file and any backup. Two scenarios instead save from several
 * threads at once, and a separate test checks the spare backup folder's location and permissions.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/careful_save.h"
#include "files/file_stamp.h"
#include "files/leftovers.h"
#include "files/program_saver.h"
#include "tests/files/save_sandbox.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using tolvex::testing::writeBytes;

// One save of the user's program: how the sandbox is set up and what disturbs the save, then the
// result expected and what the sandbox holds afterwards.
struct Scenario {
    // Printed by PrintTo, so failures name the scenario.
    const char* name;
    // No default, so every scenario sets it; calling an empty std::function would throw.
    std::function<void(const Sandbox&)> arrange;
    // Faults and hooks; the sandbox's own calls otherwise.
    std::function<void(const Sandbox&, SaveFileOps&)> inject = nullptr;
    // Another program, after the load took its stamp. With it, the save checks the stamp.
    std::function<void(const Sandbox&)> meanwhile = nullptr;

    // False by default, so a scenario that gives only a message describes a refused save.
    bool saved = false;
    // True only where meanwhile changes the file's contents, whether or not its size and time
    // change too.
    bool changedOnDisk = false;
    const char* backup = "";  // below the sandbox; "" when none is made or kept
    const char* says = "";    // part of the report when saved, of the failure when not
    // What the save does to the sandbox as it was just before it; nothing else may change.
    std::function<void(Tree&, const Sandbox&)> changes = [](Tree&, const Sandbox&) {};
    // Such scenarios are skipped unless the test runs as root, since only root can chown a file to
    // another user.
    bool needsRoot = false;
    int concurrentSavers = 0;  // > 0: that many threads save at once instead
};

// The usual start: one program at work/PART.NC holding kOld.
void oldProgram(const Sandbox& box) {
    box.file("work/PART.NC", kOld);
}
// A second name for the same file; HardLinkKept expects the new text under both names afterwards.
void hardLinkedProgram(const Sandbox& box) {
    oldProgram(box);
    box.hardLink("work/OTHER.NC", "work/PART.NC");
}

// Another start cleans up beside the program just after the save made its temporary file, before
// the save locked it: the clean-up may take it, and the save then makes another.
void cleanUpRightAfterTheTemporaryIsMade(const Sandbox& box, SaveFileOps& ops) {
    // Shared between copies of the lambda, so the clean-up runs only once, on the first temporary
    // opened.
    auto done = std::make_shared<bool>(false);
    ops.open = [done, target = box.target(), real = ops.open](const std::string& path, int flags,
                                                              mode_t mode) {
        // The real open runs first, so the temporary exists on disk for the clean-up to find.
        const int fd = real(path, flags, mode);
        // kSaveTemporaryMark picks out the save's temporary file among everything the save opens.
        if (fd >= 0 && !*done && path.find(kSaveTemporaryMark) != std::string::npos) {
            *done = true;
            // Uses the system calls, not the wrapped ones, so this hook is not re-entered; exactly
            // one leftover, the not yet locked temporary, must be removed.
            EXPECT_EQ(removeLeftoverSaveFiles(SaveFileOps::system(), target), 1);
        }
        // The descriptor now belongs to a removed name; the scenario expects the save to make
        // another temporary and still end like a plain save.
        return fd;
    };
}

// Another start cleans up while the new contents wait in the locked temporary file.
void cleanUpWhileTheTemporaryWaits(const Sandbox& box, SaveFileOps& ops) {
    // At SaveStep::Written the new contents wait in the temporary, which the comment above says is
    // locked.
    ops.between = [target = box.target()](SaveStep step) {
        if (step == SaveStep::Written) {
            // Nothing may be removed: a temporary a save holds locked is not a leftover.
            EXPECT_EQ(removeLeftoverSaveFiles(SaveFileOps::system(), target), 0);
        }
    };
}

// Each changes function edits a snapshot taken after arrange, inject and meanwhile, so it lists
// only what the save itself does.
const Scenario kScenarios[] = {
    {.name = "PlainSave",
     .arrange = oldProgram,
     .saved = true,
     .backup = "work/PART_old.NC",
     .says = "Backup file: ",
     .changes =
         [](Tree& t, const Sandbox&) {
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             becomesNew(t, "work/PART.NC");
         }},
    {.name = "BackupNameTakenByAFile",
     .arrange =
         [](const Sandbox& box) {
             oldProgram(box);
             // A file already at the first backup name keeps its KEEP text; the backup takes the
             // next free name, PART_old-01.NC.
             box.file("work/PART_old.NC", "KEEP\n");
         },
     .saved = true,
     .backup = "work/PART_old-01.NC",
     .says = "work/PART_old-01.NC",
     .changes =
         [](Tree& t, const Sandbox&) {
             keptAs(t, "work/PART.NC", "work/PART_old-01.NC");
             becomesNew(t, "work/PART.NC");
         }},
    {.name = "BackupNameTakenByAFolder",
     .arrange =
         [](const Sandbox& box) {
             oldProgram(box);
             // A folder at the backup name is skipped the same way, and stays.
             fs::create_directory(box.at("work/PART_old.NC"));
         },
     .saved = true,
     .backup = "work/PART_old-01.NC",
     .changes =
         [](Tree& t, const Sandbox&) {
             keptAs(t, "work/PART.NC", "work/PART_old-01.NC");
             becomesNew(t, "work/PART.NC");
         }},
    {.name = "BackupNameTakenByADanglingLink",
     .arrange =
         [](const Sandbox& box) {
             oldProgram(box);
             box.link("work/PART_old.NC", "GONE.NC");
         },
     .saved = true,
     .backup = "work/PART_old-01.NC",
     // GONE.NC is not created through the link.
     .changes =
         [](Tree& t, const Sandbox&) {
             keptAs(t, "work/PART.NC", "work/PART_old-01.NC");
             becomesNew(t, "work/PART.NC");
         }},
    {.name = "SymbolicLinkKept",
     .arrange =
         [](const Sandbox& box) {
             // The expected changes fall on REAL.NC: the backup is named after the link's target,
             // and the link itself stays as it was.
             box.file("work/REAL.NC", kOld);
             box.link("work/PART.NC", "REAL.NC");
         },
     .saved = true,
     .backup = "work/REAL_old.NC",
     .says = "The link ",
     .changes =
         [](Tree& t, const Sandbox&) {
             keptAs(t, "work/REAL.NC", "work/REAL_old.NC");
             becomesNew(t, "work/REAL.NC");
         }},
    {.name = "HardLinkKept",
     .arrange = hardLinkedProgram,
     .saved = true,
     .backup = "work/PART_old.NC",
     .changes =
         [](Tree& t, const Sandbox&) {
             // The new text appears under both names while the backup is its own copy, the
             // expected result of writing the shared file in place.
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             becomesNew(t, "work/PART.NC");
             becomesNew(t, "work/OTHER.NC");
         }},
    {.name = "ForeignOwnerKept",
     .arrange =
         [](const Sandbox& box) {
             box.file("work/PART.NC", kOld, 0660);
             // Another owner's file; the expected tree comes from the snapshot, so that owner must
             // survive the save.
             ASSERT_EQ(::chown(box.target().c_str(), 12345, 12345), 0);
         },
     .saved = true,
     .backup = "work/PART_old.NC",
     .changes =
         [](Tree& t, const Sandbox&) {
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             becomesNew(t, "work/PART.NC");
         },
     .needsRoot = true},
    {.name = "ReadOnlyFileRefused",
     .arrange = [](const Sandbox& box) { box.file("work/PART.NC", kOld, 0444); },
     .says = "is read-only. Nothing was saved; the original file is unchanged."},
    {.name = "ReadOnlyFolderWithAWritableFile",
     .arrange = oldProgram,
     .inject = workFolderReadOnly,
     .saved = true,
     .backup = "spare/PART_old.NC",
     .says = "The folder of the file cannot be written, so the backup is elsewhere.",
     .changes =
         [](Tree& t, const Sandbox&) {
             // The work folder cannot be written, so the backup is expected in the sandbox's spare
             // folder while PART.NC still gets the new text.
             keptAs(t, "work/PART.NC", "spare/PART_old.NC");
             becomesNew(t, "work/PART.NC");
         }},
    {.name = "DiskFull",
     .arrange = oldProgram,
     .inject = diskFull,
     .says = "There is not enough space on the disk to save "},
    {.name = "DiskFullWhileKeepingTheOldFile",
     .arrange = hardLinkedProgram,
     .inject = diskFull,
     .says = "There is not enough space on the disk to keep "},
    {.name = "WriteFailingHalfWay",
     .arrange = oldProgram,
     .inject = writeStopsHalfWay,
     .says = "could not be written (Input/output error). Nothing was saved; the original file "
             "is unchanged."},
    {.name = "WriteInPlaceFailingHalfWay",
     .arrange = hardLinkedProgram,
     .inject = writeStopsHalfWay,
     .says = "could not be written (Input/output error). Nothing was saved; the original file "
             "is unchanged."},
    {.name = "FileChangedOnDisk",
     .arrange = oldProgram,
     .meanwhile = [](const Sandbox& box) { writeBytes(box.target(), "G00X9.\nG00Y9.\n"); },
     .changedOnDisk = true,
     .says = "was changed by another program since it was loaded."},
    {.name = "FileChangedOnDiskKeepingSizeAndTime",
     .arrange = oldProgram,
     .meanwhile =
         [](const Sandbox& box) {
             // The old times are read first and put back after the write, so only the contents
             // show the change, and the stamp must still catch it.
             struct stat before {};
             ::stat(box.target().c_str(), &before);
             writeBytes(box.target(), "G00X9.\n");
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, box.target().c_str(), times, 0);
         },
     .changedOnDisk = true,
     .says = "was changed by another program since it was loaded."},
    {.name = "FileDeletedOnDisk",
     .arrange = oldProgram,
     .meanwhile = [](const Sandbox& box) { ::unlink(box.target().c_str()); },
     .saved = true,
     .says = "There was no old file, so no backup was needed.",
     .changes =
         [](Tree& t, const Sandbox&) {
             // With no old file the save makes a new one: mode 0666 less the umask, owned by the
             // test's user, and no backup.
             t["work/PART.NC"] =
                 Entry{Entry::File, kNew, static_cast<mode_t>(0666 & ~currentUmask()), ::geteuid(),
                       ::getegid()};
         }},
    {.name = "LinkPlantedAtTheNameBetweenSteps",
     .arrange = oldProgram,
     .inject = plantAt(SaveStep::Written, "work/PART.NC"),
     .backup = "work/PART_old.NC",
     .says = "was replaced by another program during the save, so nothing was written over it. "
             "The old file is kept as ",
     .changes =
         [](Tree& t, const Sandbox& box) {
             // The backup is made before the swap is found, so it stays and the failure names it,
             // while the name ends as the planted link.
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             linkedToVictim(t, "work/PART.NC", box);
         }},
    {.name = "LinkPlantedAtTheNameBeforeWritingInPlace",
     .arrange = hardLinkedProgram,
     .inject = plantAt(SaveStep::BackedUp, "work/PART.NC"),
     .backup = "work/PART_old.NC",
     .says = "was replaced by another program during the save",
     .changes =
         [](Tree& t, const Sandbox& box) {
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             // OTHER.NC now has one link: PART.NC's name belongs to the planted link, not to the
             // shared file.
             t["work/OTHER.NC"].links = 1;
             linkedToVictim(t, "work/PART.NC", box);
         }},
    {.name = "LinkPlantedAtTheBackupName",
     .arrange = oldProgram,
     .inject = plantAt(SaveStep::Checked, "work/PART_old.NC"),
     .saved = true,
     .backup = "work/PART_old-01.NC",
     .changes =
         [](Tree& t, const Sandbox& box) {
             // A link planted at the first backup name is passed over like any taken name, and the
             // next free name is used.
             keptAs(t, "work/PART.NC", "work/PART_old-01.NC");
             becomesNew(t, "work/PART.NC");
             linkedToVictim(t, "work/PART_old.NC", box);
         }},
    {.name = "CleanUpTakesTheTemporaryBeforeItIsLocked",
     .arrange = oldProgram,
     .inject = cleanUpRightAfterTheTemporaryIsMade,
     .saved = true,
     .backup = "work/PART_old.NC",
     .changes =
         [](Tree& t, const Sandbox&) {
             // The removed temporary is replaced, so the end state matches a plain save.
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             becomesNew(t, "work/PART.NC");
         }},
    {.name = "CleanUpLeavesTheLockedTemporary",
     .arrange = oldProgram,
     .inject = cleanUpWhileTheTemporaryWaits,
     .saved = true,
     .backup = "work/PART_old.NC",
     .changes =
         [](Tree& t, const Sandbox&) {
             // Here too the end state matches a plain save.
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             becomesNew(t, "work/PART.NC");
         }},
    {.name = "TwoSavesAtOnce", .arrange = oldProgram, .concurrentSavers = 2},
    {.name = "TwoSavesAtOnceInPlace", .arrange = hardLinkedProgram, .concurrentSavers = 2},
};

// Threads save different texts over the same file, again and again. Each save keeps what it
// replaced, so the folder ends holding the old text and every text reported as saved, each
// exactly once: no save is lost.
void runConcurrentSaves(const Sandbox& box, int savers) {
    // With two threads that is 80 saved texts plus kOld, checked at the end.
    constexpr int kSavesEach = 40;
    std::mutex mutex;
    // Starts with kOld, since the first save's backup keeps it.
    std::multiset<std::string> saved{kOld};
    std::vector<std::string> failures;
    std::vector<std::thread> threads;
    for (int saver = 0; saver < savers; ++saver) {
        // Captures by reference are sound because every thread is joined before this function
        // returns.
        threads.emplace_back([&, saver] {
            // Each thread has its own saver, all over the same files.
            const ProgramSaver programSaver(box.ops());
            for (int i = 0; i < kSavesEach; ++i) {
                // Each text differs by saver and index, so a lost or doubled save shows in the
                // multiset.
                const std::string text =
                    "(SAVER " + std::to_string(saver) + " SAVE " + std::to_string(i) + ")\n";
                const SaveResult result = programSaver.SaveOver(box.target(), text, TextFormat{});
                // The lock guards only the shared records, not the save, so the saves themselves
                // overlap.
                const std::lock_guard lock(mutex);
                if (result.saved) {
                    saved.insert(text);
                } else {
                    failures.push_back(result.failure);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // No save may fail, even when others run at the same time.
    EXPECT_TRUE(failures.empty()) << failures.front();

    std::multiset<std::string> inFolder;
    const Tree after = box.snapshot();
    for (const auto& [path, entry] : after) {
        // In the hard-linked case OTHER.NC must still be the same file as PART.NC, so it is
        // compared, not counted.
        if (path == "work/OTHER.NC") {
            EXPECT_EQ(entry, after.at("work/PART.NC")) << "still a hard link of the program";
        } else if (path.starts_with("work/")) {
            EXPECT_EQ(entry.kind, Entry::File) << path;
            // Only the program and its backups may remain; a stray temporary would fail here.
            EXPECT_TRUE(path == "work/PART.NC" || path.starts_with("work/PART_old")) << path;
            inFolder.insert(entry.contents);
        }
    }
    // kOld and every reported text appear exactly once across the program and its backups.
    EXPECT_EQ(inFolder, saved);
    // For two savers: 1 + 2 × 40 = 81 entries.
    EXPECT_EQ(saved.size(), 1u + savers * kSavesEach);
}

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

class CarefulSaveTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(CarefulSaveTest, KeepsEveryFileOfTheUserAndTellsWhatHappened) {
    const Scenario& scenario = GetParam();
    if (scenario.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another owner";
    }
    Sandbox box;
    scenario.arrange(box);
    // Concurrent cases check their own way and skip the single save and comparison below.
    if (scenario.concurrentSavers > 0) {
        runConcurrentSaves(box, scenario.concurrentSavers);
        return;
    }
    SaveFileOps ops = box.ops();
    if (scenario.inject) {
        scenario.inject(box, ops);
    }
    // Left empty without meanwhile, so the save then has no stamp to check.
    std::optional<FileStamp> loaded;
    if (scenario.meanwhile) {
        // Taken before the other program's change, as a load would take it.
        loaded = stampFile(box.target());
        ASSERT_TRUE(loaded->exists);
        scenario.meanwhile(box);
    }
    // Taken after meanwhile, so the expected changes describe only the save.
    Tree expected = box.snapshot();
    scenario.changes(expected, box);

    const SaveResult result = ProgramSaver(ops).SaveOver(box.target(), kNew, TextFormat{}, loaded);

    EXPECT_EQ(result.saved, scenario.saved) << result.failure;
    EXPECT_EQ(result.changedOnDisk, scenario.changedOnDisk);
    // Scenarios give the backup relative to the sandbox; the result holds the full path.
    EXPECT_EQ(result.backupPath, *scenario.backup ? box.at(scenario.backup) : "");
    std::string told = result.failure;
    // A saved result is judged by the report lines built from it, and its stamp must match the
    // file now on disk, so a later save can check against it.
    if (result.saved) {
        told.clear();
        for (const std::string& line : savedReportLines(box.target(), result)) {
            told += line + "\n";
        }
        EXPECT_EQ(result.stamp, stampFile(box.target()));
    }
    EXPECT_NE(told.find(scenario.says), std::string::npos) << told;
    if (!result.saved) {
        EXPECT_NE(told.find(box.target()), std::string::npos) << "names the file: " << told;
    }
    if (!result.backupPath.empty()) {
        EXPECT_NE(told.find(result.backupPath), std::string::npos) << "names the backup: " << told;
    }

    const Tree after = box.snapshot();
    // Checked both ways: each expected entry must be present and equal, and the loop below fails
    // any entry that was not expected.
    for (const auto& [path, entry] : expected) {
        const auto found = after.find(path);
        if (found == after.end()) {
            ADD_FAILURE() << path << " is gone";
        } else {
            EXPECT_EQ(found->second, entry) << path;
        }
    }
    for (const auto& [path, entry] : after) {
        EXPECT_TRUE(expected.contains(path)) << path << " appeared: " << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CarefulSaveTest, ::testing::ValuesIn(kScenarios), CaseName());

// Sets an environment variable (unsets it for null) for as long as it lives.
class ScopedEnvironment {
  public:
    // The old value is kept so the destructor can restore it; a variable unset before is unset
    // again afterwards.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name)) {
            before_ = before;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (before_) {
            ::setenv(name_, before_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable twice.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // Points at the caller's string, which must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> before_;
};

struct SpareFolderCase {
    const char* name;
    const char*
        stateHome;       // XDG_STATE_HOME below the sandbox; "" for a relative one, null for none
    const char* home;    // HOME below the sandbox; null for none
    const char* folder;  // the spare backup folder below the sandbox; "" for none
    // The folders the spare folder's own code makes, below the sandbox.
    std::vector<std::string> made;
};

// The cases show the rules: an absolute XDG_STATE_HOME holds the folder, a relative or missing one
// falls back to HOME/.local/state, and with neither there is no folder.
const SpareFolderCase kSpareFolders[] = {
    {"InTheStateHome",
     "state",
     "home",
     "state/tolvex/backups",
     {"state", "state/tolvex", "state/tolvex/backups"}},
    {"UnderHomeWithoutAStateHome",
     nullptr,
     "home",
     "home/.local/state/tolvex/backups",
     {"home", "home/.local", "home/.local/state", "home/.local/state/tolvex",
      "home/.local/state/tolvex/backups"}},
    {"UnderHomeWhenTheStateHomeIsRelative",
     "",
     "home",
     "home/.local/state/tolvex/backups",
     {"home", "home/.local", "home/.local/state", "home/.local/state/tolvex",
      "home/.local/state/tolvex/backups"}},
    {"NoneWithoutEither", nullptr, nullptr, "", {}},
};

class SpareBackupFolderTest : public ::testing::TestWithParam<SpareFolderCase> {};

// The real folder code, on folders of the test's own: the backups may hold programs the user
// keeps private, so every folder it makes is the owner's alone.
TEST_P(SpareBackupFolderTest, IsMadeForTheOwnerAlone) {
    const SpareFolderCase& c = GetParam();
    Sandbox box;
    // The "" case becomes the relative path relative/state; a null stateHome leaves the variable
    // unset.
    const std::string stateHome =
        c.stateHome == nullptr ? ""
                               : (c.stateHome[0] == '\0' ? "relative/state" : box.at(c.stateHome));
    const ScopedEnvironment state("XDG_STATE_HOME",
                                  c.stateHome == nullptr ? nullptr : stateHome.c_str());
    const std::string home = c.home == nullptr ? "" : box.at(c.home);
    const ScopedEnvironment homeVariable("HOME", c.home == nullptr ? nullptr : home.c_str());
    // The mask 022 leaves 0755 on folders made with 0777, so a 0700 result shows that the folder
    // code sets the mode itself.
    const mode_t before = ::umask(022);  // the usual one, which would let 0755 through

    const std::string folder = SaveFileOps::system().spareBackupFolder();
    ::umask(before);
    // An empty string means no spare folder could be found.
    EXPECT_EQ(folder, c.folder[0] == '\0' ? std::string() : box.at(c.folder));
    for (const std::string& made : c.made) {
        struct stat info {};
        ASSERT_EQ(::stat(box.at(made).c_str(), &info), 0) << made;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
        // 07777 keeps the permission and special bits, so each folder must be exactly 0700, with
        // nothing for group or others.
        EXPECT_EQ(info.st_mode & 07777, 0700u)
            << made << " is " << std::oct << (info.st_mode & 07777);
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, SpareBackupFolderTest, ::testing::ValuesIn(kSpareFolders),
                         CaseName());

}  // namespace
}  // namespace tolvex
