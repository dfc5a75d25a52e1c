/*
 * Tests ProgramSaver::SaveOver on real files in a temporary sandbox. Faults are brought in by
 * replacing function members of SaveFileOps, and a hook runs between the save's steps. Each
 * Scenario sets up the sandbox, may wrap the file operations, and may change the file after its
 * stamp was taken. The test then checks the result's fields and the report text, and that the
 * sandbox differs from its snapshot before the save by exactly what the scenario's changes
 * describe. Two scenarios instead run several saving threads against one file.
 * SpareBackupFolderTest checks where the spare backup folder is placed, given XDG_STATE_HOME and
 * HOME, and that every folder made for it has mode 0700.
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
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "ui/careful_save.h"
#include "ui/file_stamp.h"
#include "ui/program_saver.h"
#include "ui/save_file_ops.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using tolvex::testing::readBytes;
using tolvex::testing::writeBytes;

// Seven bytes; the changed-on-disk scenario that keeps size and time writes another seven-byte
// text.
const std::string kOld = "G00X0.\n";
// Longer than the old text, so that a write stopped half-way has already grown the file.
const std::string kNew = "G01X1.\nG01X2.\nG01X3.\n";
// Contents of the file a planted link points to; any write through such a link shows as a change
// in the snapshot.
const std::string kSecret = "SECRET\n";

// One thing in the sandbox, as the user would care about it.
struct Entry {
    enum Kind { File, Folder, Link } kind = File;
    std::string contents;  // of a file; the target of a link
    // Permission, setuid, setgid and sticky bits only, as the snapshot masks with 07777.
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    // Filled in only for regular files; folders and links keep the default 1.
    nlink_t links = 1;  // of a file: its hard links

    // Compares every field, so a changed mode, owner, group or link count fails just as changed
    // contents do.
    friend bool operator==(const Entry&, const Entry&) = default;
};

using Tree = std::map<std::string, Entry>;  // by path below the sandbox

// Used for failure messages; kinds is indexed by the enum value, and the mode is printed in octal
// before the stream is set back to decimal.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    static const char* const kinds[] = {"file", "folder", "link"};
    return out << kinds[e.kind] << " \"" << e.contents << "\" mode " << std::oct << e.mode
               << std::dec << " owner " << e.owner << ":" << e.group << " links " << e.links;
}

// The umask can only be read by setting it, so it is set to 0 and put straight back.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// root/work holds the user's program, root/spare takes backups when work cannot be written,
// root/victim/SECRET is another file of the user that a planted link points to.
class Sandbox {
  public:
    // mkdtemp fills in the XXXXXX of the local array and creates the folder; root keeps a copy of
    // the resulting path.
    Sandbox() {
        char pattern[] = "/tmp/tolvex-save-XXXXXX";
        root = ::mkdtemp(pattern);
        for (const char* folder : {"work", "spare", "victim"}) {
            fs::create_directory(root + "/" + folder);
        }
        // The file that must stay the same in every scenario.
        file("victim/SECRET", kSecret, 0600);
    }
    // The error_code overload of remove_all keeps the destructor from throwing if removal fails.
    ~Sandbox() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    std::string at(const std::string& name) const { return root + "/" + name; }
    std::string work() const { return at("work"); }
    std::string target() const { return at("work/PART.NC"); }

    // The mode is set after writing, so the umask does not decide it.
    void file(const std::string& name, const std::string& bytes, mode_t mode = 0640) const {
        writeBytes(at(name), bytes);
        ::chmod(at(name).c_str(), mode);
    }
    void link(const std::string& name, const std::string& to) const {
        // `to` is stored as given, so a relative target such as "REAL.NC" resolves against the
        // link's own folder.
        ASSERT_EQ(::symlink(to.c_str(), at(name).c_str()), 0);
    }
    void hardLink(const std::string& name, const std::string& existing) const {
        ASSERT_EQ(::link(at(existing).c_str(), at(name).c_str()), 0);
    }
    // Another program puts a link at `name` in one step, as an attacker racing a save would.
    void plantLink(const std::string& name, const std::string& to) const {
        // The link is made under a side name and renamed over the real one, so the name goes
        // straight from file to link and is never missing while the save runs.
        const std::string planted = at(name) + ".planted";
        ASSERT_EQ(::symlink(to.c_str(), planted.c_str()), 0);
        ASSERT_EQ(::rename(planted.c_str(), at(name).c_str()), 0);
    }

    // Keys are paths relative to the root, such as "work/PART.NC". lstat describes a link itself
    // rather than its target, and the iterator does not go into linked folders.
    Tree snapshot() const {
        Tree tree;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            struct stat info {};
            const std::string path = item.path().string();
            EXPECT_EQ(::lstat(path.c_str(), &info), 0);
            Entry entry;
            entry.mode = info.st_mode & 07777;
            entry.owner = info.st_uid;
            entry.group = info.st_gid;
            if (S_ISLNK(info.st_mode)) {
                // A link is reduced to its kind and target; its mode, owner and group keep their
                // defaults, so they never take part in the comparison.
                entry = Entry{Entry::Link, fs::read_symlink(path).string()};
            } else if (S_ISDIR(info.st_mode)) {
                entry.kind = Entry::Folder;
            } else {
                entry.contents = readBytes(path);
                // The hard link count is what shows whether a save broke a link between two names.
                entry.links = info.st_nlink;
            }
            tree[path.substr(root.size() + 1)] = entry;
        }
        return tree;
    }

    // The system's calls, with backups for an unwritable folder kept inside the sandbox.
    SaveFileOps ops() const {
        // The real system calls, except that backups which cannot go beside the file go to the
        // sandbox's spare folder.
        SaveFileOps ops = SaveFileOps::system();
        ops.spareBackupFolder = [spare = at("spare")] { return spare; };
        return ops;
    }

    std::string root;
};

// One save of the user's program: how the sandbox is set up and what disturbs the save, then the
// result expected and what the sandbox holds afterwards.
struct Scenario {
    const char* name;
    // Builds the sandbox before the save; every scenario has one.
    std::function<void(const Sandbox&)> arrange;
    // Faults and hooks; the sandbox's own calls otherwise.
    std::function<void(const Sandbox&, SaveFileOps&)> inject = nullptr;
    // Another program, after the load took its stamp. With it, the save checks the stamp.
    std::function<void(const Sandbox&)> meanwhile = nullptr;

    bool saved = false;
    bool changedOnDisk = false;
    // Expected result.backupPath, given as a path below the sandbox.
    const char* backup = "";  // below the sandbox; "" when none is made or kept
    // An empty text is found in any report, so scenarios that leave it empty check no wording.
    const char* says = "";    // part of the report when saved, of the failure when not
    // What the save does to the sandbox as it was just before it; nothing else may change.
    std::function<void(Tree&, const Sandbox&)> changes = [](Tree&, const Sandbox&) {};
    bool needsRoot = false;
    // When set, the scenario's other expectations are not used.
    int concurrentSavers = 0;  // > 0: that many threads save at once instead
};

// Editing helpers for `changes`.
void becomesNew(Tree& t, const std::string& name) {
    // Only the contents change, so the expected entry keeps the old mode, owner, group and link
    // count.
    t[name].contents = kNew;
}
// The backup: the old file's contents, mode, owner and group, one link of its own.
void keptAs(Tree& t, const std::string& name, const std::string& backup) {
    // In HardLinkKept, for example, PART.NC has 2 links while its backup is a file of its own with
    // 1.
    t[backup] = t[name];
    t[backup].links = 1;
}

// Behaves like a failing system call: errno is EACCES and the result is -1.
int refused() {
    errno = EACCES;
    return -1;
}

// Makes the folder work/ unwritable, as it would be for a user other than root.
void workFolderReadOnly(const Sandbox& box, SaveFileOps& ops) {
    // inWork matches only names directly inside work: "work/PART.NC" matches, but "work" itself
    // and "work/a/b" do not.
    const std::string work = box.work();
    const auto inWork = [work](const std::string& path) {
        return path.starts_with(work + "/") && path.find('/', work.size() + 1) == std::string::npos;
    };
    // Each real operation is captured before it is replaced, so the wrappers pass every other path
    // through to it.
    const auto realMayWrite = ops.mayWrite;
    ops.mayWrite = [=](const std::string& path) {
        // The folder is reported unwritable with or without a trailing slash.
        return path != work && path != work + "/" && realMayWrite(path);
    };
    const auto realOpen = ops.open;
    ops.open = [=](const std::string& path, int flags, mode_t mode) {
        // Only opens that may create a file in work are refused; the existing program can still be
        // opened for writing in place.
        return (flags & O_CREAT) != 0 && inWork(path) ? refused() : realOpen(path, flags, mode);
    };
    // link, renameOver and renameNoReplace are wrapped alike. Each init-capture copies the old
    // function before the assignment replaces it, and the call is refused if either name is in
    // work.
    for (auto* twoNames : {&ops.link, &ops.renameOver, &ops.renameNoReplace}) {
        *twoNames = [=, real = *twoNames](const std::string& from, const std::string& to) {
            return inWork(from) || inWork(to) ? refused() : real(from, to);
        };
    }
    ops.unlink = [=, real = ops.unlink](const std::string& path) {
        return inWork(path) ? refused() : real(path);
    };
}

void diskFull(const Sandbox&, SaveFileOps& ops) {
    // Every write fails, backups included, so a save that must first write a backup fails with the
    // "keep" wording.
    ops.pwrite = [](int, const char*, std::size_t, off_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
}

// The first write to the new contents (the temporary file, or the program itself when written
// in place) stops half-way and the next one fails; backups are written normally.
void writeStopsHalfWay(const Sandbox&, SaveFileOps& ops) {
    // Shared by the open and pwrite wrappers, which are copied separately into their std::function
    // members.
    auto state = std::make_shared<std::map<int, int>>();  // fd -> writes so far
    ops.open = [state, real = ops.open](const std::string& path, int flags, mode_t mode) {
        const int fd = real(path, flags, mode);
        // Only descriptors opened for writing on a path without "_old" are tracked. Any other open
        // erases its number, because descriptor numbers are reused after a close.
        if (fd >= 0 && (flags & O_ACCMODE) != O_RDONLY && path.find("_old") == std::string::npos) {
            (*state)[fd] = 0;
        } else {
            state->erase(fd);
        }
        return fd;
    };
    ops.pwrite = [state, real = ops.pwrite](int fd, const char* data, std::size_t size,
                                            off_t offset) -> ssize_t {
        const auto writes = state->find(fd);
        // For kNew's 21 bytes, the first write puts 10 bytes at the offset, the second fails with
        // EIO, and any later write goes through unchanged.
        if (writes != state->end() && ++writes->second <= 2) {
            if (writes->second == 1) {
                return real(fd, data, size / 2, offset);
            }
            errno = EIO;
            return -1;
        }
        return real(fd, data, size, offset);
    };
}

// Installs a between-steps hook that swaps `name` for a link to victim/SECRET when the save
// reaches `step`. The hook keeps a reference to the sandbox, which must live through the save.
std::function<void(const Sandbox&, SaveFileOps&)> plantAt(SaveStep step, std::string name) {
    return [step, name](const Sandbox& box, SaveFileOps& ops) {
        ops.between = [&box, step, name](SaveStep now) {
            if (now == step) {
                box.plantLink(name, box.at("victim/SECRET"));
            }
        };
    };
}

void linkedToVictim(Tree& t, const std::string& name, const Sandbox& box) {
    t[name] = Entry{Entry::Link, box.at("victim/SECRET")};
}

void oldProgram(const Sandbox& box) {
    box.file("work/PART.NC", kOld);
}
// PART.NC and OTHER.NC name one file, so each has a link count of 2.
void hardLinkedProgram(const Sandbox& box) {
    oldProgram(box);
    box.hardLink("work/OTHER.NC", "work/PART.NC");
}

// Fields a scenario does not set keep their defaults: not saved, no change on disk, no backup, and
// no change to the sandbox.
const Scenario kScenarios[] = {
    {.name = "PlainSave",
     .arrange = oldProgram,
     .saved = true,
     .backup = "work/PART_old.NC",
     .says = "Backup file: ",
     .changes =
         [](Tree& t, const Sandbox&) {
             // The backup name puts _old before the extension: PART.NC is kept as PART_old.NC.
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             becomesNew(t, "work/PART.NC");
         }},
    {.name = "BackupNameTakenByAFile",
     .arrange =
         [](const Sandbox& box) {
             oldProgram(box);
             // The taken name gets the suffix -01; KEEP is not among the changes, so it must stay
             // as it was.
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
             // GONE.NC is not among the expected entries, so a backup written through the link
             // would appear as a new entry and fail the test.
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
             box.file("work/REAL.NC", kOld);
             box.link("work/PART.NC", "REAL.NC");
         },
     .saved = true,
     .backup = "work/REAL_old.NC",
     .says = "The link ",
     .changes =
         [](Tree& t, const Sandbox&) {
             // The backup is named after the link's target, and PART.NC is left out of the
             // changes, so it must still be the same link.
             keptAs(t, "work/REAL.NC", "work/REAL_old.NC");
             becomesNew(t, "work/REAL.NC");
         }},
    {.name = "HardLinkKept",
     .arrange = hardLinkedProgram,
     .saved = true,
     .backup = "work/PART_old.NC",
     .changes =
         [](Tree& t, const Sandbox&) {
             keptAs(t, "work/PART.NC", "work/PART_old.NC");
             becomesNew(t, "work/PART.NC");
             // PART.NC keeps its link count of 2, so both names must still share one file holding
             // the new text.
             becomesNew(t, "work/OTHER.NC");
         }},
    {.name = "ForeignOwnerKept",
     .arrange =
         [](const Sandbox& box) {
             box.file("work/PART.NC", kOld, 0660);
             // Only root can hand the file to another owner; the expected tree keeps that owner
             // and group.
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
             // The new text has the old one's length and the old times are put back, so the stamp
             // must notice the change by more than size and modification time.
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
             // A new file made by the save gets 0666 less the umask, for example 0644 under 022,
             // and belongs to the effective user and group.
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
             // After the backup, the name turns into a link. The save must fail without writing
             // through it, leaving the link and victim/SECRET as they are.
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
             // The rename of the planted link takes PART.NC's name from the shared file, leaving
             // OTHER.NC with one link and its old text.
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
             keptAs(t, "work/PART.NC", "work/PART_old-01.NC");
             becomesNew(t, "work/PART.NC");
             // The backup name turns into a link before the backup is made, so the backup moves to
             // the -01 name and the link stays.
             linkedToVictim(t, "work/PART_old.NC", box);
         }},
    {.name = "TwoSavesAtOnce", .arrange = oldProgram, .concurrentSavers = 2},
    {.name = "TwoSavesAtOnceInPlace", .arrange = hardLinkedProgram, .concurrentSavers = 2},
};

// Threads save different texts over the same file, again and again. Each save keeps what it
// replaced, so the folder ends holding the old text and every text reported as saved, each
// exactly once: no save is lost.
void runConcurrentSaves(const Sandbox& box, int savers) {
    constexpr int kSavesEach = 40;
    std::mutex mutex;
    std::multiset<std::string> saved{kOld};
    std::vector<std::string> failures;
    std::vector<std::thread> threads;
    for (int saver = 0; saver < savers; ++saver) {
        // Each thread has its own ProgramSaver; texts are unique per saver and save, and the mutex
        // guards both shared containers.
        threads.emplace_back([&, saver] {
            const ProgramSaver programSaver(box.ops());
            for (int i = 0; i < kSavesEach; ++i) {
                const std::string text =
                    "(SAVER " + std::to_string(saver) + " SAVE " + std::to_string(i) + ")\n";
                const SaveResult result = programSaver.SaveOver(box.target(), text, TextFormat{});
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
    // The streamed message is evaluated only when the check fails, so front() is never reached on
    // an empty vector.
    EXPECT_TRUE(failures.empty()) << failures.front();

    std::multiset<std::string> inFolder;
    const Tree after = box.snapshot();
    for (const auto& [path, entry] : after) {
        if (path == "work/OTHER.NC") {
            // Equal entries, link count included, show the two names still share one file.
            EXPECT_EQ(entry, after.at("work/PART.NC")) << "still a hard link of the program";
        } else if (path.starts_with("work/")) {
            EXPECT_EQ(entry.kind, Entry::File) << path;
            // Everything else in work must be the program or one of its backups.
            EXPECT_TRUE(path == "work/PART.NC" || path.starts_with("work/PART_old")) << path;
            inFolder.insert(entry.contents);
        }
    }
    EXPECT_EQ(inFolder, saved);
    // With 2 savers that is 1 + 2 * 40 = 81 texts: the old one and each one saved.
    EXPECT_EQ(saved.size(), 1u + savers * kSavesEach);
}

// Lets gtest print a parameter by its name alone, since a Scenario holds std::function members.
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
    if (scenario.concurrentSavers > 0) {
        runConcurrentSaves(box, scenario.concurrentSavers);
        // Concurrent scenarios are judged only by runConcurrentSaves.
        return;
    }
    SaveFileOps ops = box.ops();
    if (scenario.inject) {
        scenario.inject(box, ops);
    }
    // Stays empty unless another program acts meanwhile; then the save gets no stamp to check
    // against.
    std::optional<FileStamp> loaded;
    if (scenario.meanwhile) {
        loaded = stampFile(box.target());
        ASSERT_TRUE(loaded->exists);
        scenario.meanwhile(box);
    }
    // Taken after arrange and meanwhile, so only the save's own effects can differ from it.
    Tree expected = box.snapshot();
    scenario.changes(expected, box);

    const SaveResult result = ProgramSaver(ops).SaveOver(box.target(), kNew, TextFormat{}, loaded);

    EXPECT_EQ(result.saved, scenario.saved) << result.failure;
    EXPECT_EQ(result.changedOnDisk, scenario.changedOnDisk);
    // An empty scenario backup means an empty result path.
    EXPECT_EQ(result.backupPath, *scenario.backup ? box.at(scenario.backup) : "");
    // The failure text, or, for a save that worked, its report lines joined by newlines.
    std::string told = result.failure;
    if (result.saved) {
        told.clear();
        for (const std::string& line : savedReportLines(box.target(), result)) {
            told += line + "\n";
        }
        // The returned stamp must describe the file as the save left it.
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
    // The first loop finds entries changed or removed; the second finds entries that appeared,
    // such as leftover temporary files.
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
    // The old value is copied into a string, since the pointer from getenv may not stay valid
    // after setenv.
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
    // Puts back the old value, or removes the variable if it was not set before.
    ~ScopedEnvironment() {
        if (before_) {
            ::setenv(name_, before_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Copying is deleted so that a copy cannot restore the variable a second time.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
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

// A relative XDG_STATE_HOME is ignored like a missing one, and the folder falls back to
// HOME/.local/state. Without either variable the folder is empty.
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
    // An empty case text stands for the relative path "relative/state"; otherwise the folder is
    // placed in the sandbox.
    const std::string stateHome =
        c.stateHome == nullptr ? ""
                               : (c.stateHome[0] == '\0' ? "relative/state" : box.at(c.stateHome));
    const ScopedEnvironment state("XDG_STATE_HOME",
                                  c.stateHome == nullptr ? nullptr : stateHome.c_str());
    const std::string home = c.home == nullptr ? "" : box.at(c.home);
    const ScopedEnvironment homeVariable("HOME", c.home == nullptr ? nullptr : home.c_str());
    // With umask 022 a folder made with mode 0777 would end up 0755, so 0700 must come from the
    // folder code itself.
    const mode_t before = ::umask(022);  // the usual one, which would let 0755 through

    const std::string folder = SaveFileOps::system().spareBackupFolder();
    ::umask(before);
    EXPECT_EQ(folder, c.folder[0] == '\0' ? std::string() : box.at(c.folder));
    // Every folder made on the way is checked, HOME itself included, since none of them exists
    // before the call.
    for (const std::string& made : c.made) {
        struct stat info {};
        ASSERT_EQ(::stat(box.at(made).c_str(), &info), 0) << made;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
        EXPECT_EQ(info.st_mode & 07777, 0700u)
            << made << " is " << std::oct << (info.st_mode & 07777);
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, SpareBackupFolderTest, ::testing::ValuesIn(kSpareFolders),
                         CaseName());

}  // namespace
}  // namespace tolvex
