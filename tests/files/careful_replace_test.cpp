// Writing a file that is made again whenever it is wanted (a picture) by the program save's
// rules, without keeping a backup: what is at the name decides whether it is written at all.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "files/careful_save.h"
#include "files/save_file_ops.h"
#include "tests/files/save_sandbox.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// One picture written at work/PART.png.
struct ReplaceScenario {
    const char* name;
    std::function<void(const Sandbox&)> arrange = [](const Sandbox&) {};
    std::function<void(const Sandbox&, SaveFileOps&)> inject = nullptr;
    bool written = false;
    const char* says = "";  // part of the failure when not written
    // What the write does to the sandbox; nothing else may change. No backup is ever left.
    std::function<void(Tree&, const Sandbox&)> changes = [](Tree&, const Sandbox&) {};
    bool needsRoot = false;
    bool picture = false;  // only a PNG picture (or an empty file) may be written over
};

void PrintTo(const ReplaceScenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

const std::string kPicture = "work/PART.png";
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "an earlier picture";
const std::string kLeftover = "work/.PART.png.tolvex-0123456789abcdef";

void oldPicture(const Sandbox& box) {
    box.file(kPicture, kOld);
}

void pictureBecomesNew(Tree& t, const Sandbox&) {
    becomesNew(t, kPicture);
}

// A file the user could not have written: for root, who may write anything, only the seam can
// say so.
void notWritableByTheUser(const Sandbox& box, SaveFileOps& ops) {
    ops.mayWrite = [target = box.at(kPicture), real = ops.mayWrite](const std::string& path) {
        return path != target && real(path);
    };
}

// Opening a device can act on it; the write must refuse it without opening it.
void deviceNeverOpened(const Sandbox&, SaveFileOps& ops) {
    ops.open = [real = ops.open](const std::string& path, int flags, mode_t mode) {
        if (path.starts_with("/dev/")) {
            ADD_FAILURE() << path << " was opened";
        }
        return real(path, flags, mode);
    };
}

const ReplaceScenario kScenarios[] = {
    {.name = "NewFile",
     .written = true,
     .changes =
         [](Tree& t, const Sandbox&) {
             t[kPicture] = Entry{Entry::File, kNew, static_cast<mode_t>(0666 & ~currentUmask()),
                                 ::geteuid(), ::getegid()};
         }},
    {.name = "ReplacedKeepingItsMode",
     .arrange = [](const Sandbox& box) { box.file(kPicture, kOld, 0604); },
     .written = true,
     .changes = pictureBecomesNew},
    {.name = "LinkFollowedAndItsTargetWritten",
     .arrange =
         [](const Sandbox& box) {
             box.file("work/REAL.png", kOld);
             box.link(kPicture, "REAL.png");
         },
     .written = true,
     .changes = [](Tree& t, const Sandbox&) { becomesNew(t, "work/REAL.png"); }},
    {.name = "DanglingLinkRefused",
     .arrange = [](const Sandbox& box) { box.link(kPicture, "GONE.png"); },
     .says = "which does not exist. Nothing was written."},
    {.name = "FifoRefused",
     .arrange = [](const Sandbox& box) { ASSERT_EQ(::mkfifo(box.at(kPicture).c_str(), 0644), 0); },
     .says = "is a FIFO, not a regular file. Nothing was written."},
    {.name = "LinkToADeviceInAnotherFolderRefused",
     .arrange = [](const Sandbox& box) { box.link(kPicture, "/dev/null"); },
     .inject = deviceNeverOpened,
     .says = "/dev/null (through the link "},
    {.name = "FolderRefused",
     .arrange = [](const Sandbox& box) { std::filesystem::create_directory(box.at(kPicture)); },
     .says = "is a folder, not a regular file. Nothing was written."},
    {.name = "ReadOnlyFileRefused",
     .arrange = [](const Sandbox& box) { box.file(kPicture, kOld, 0444); },
     .says = "is read-only. Nothing was written; the original file is unchanged."},
    {.name = "FileTheUserCouldNotHaveWrittenRefused",
     .arrange = oldPicture,
     .inject = notWritableByTheUser,
     .says = "is read-only. Nothing was written; the original file is unchanged."},
    {.name = "AnotherUsersFileKeepsItsOwner",
     .arrange =
         [](const Sandbox& box) {
             box.file(kPicture, kOld, 0664);
             ASSERT_EQ(::chown(box.at(kPicture).c_str(), 12345, 12345), 0);
         },
     .written = true,
     .changes = pictureBecomesNew,
     .needsRoot = true},
    // Written in place, a reader or a kill could meet half of it: refused, with the reason.
    {.name = "HardLinkedFileRefused",
     .arrange =
         [](const Sandbox& box) {
             oldPicture(box);
             box.hardLink("work/OTHER.png", kPicture);
         },
     .says = "has other hard links, which only a write in place would keep, where a reader or an "
             "interrupted write could meet half of it. Nothing was written; write to a new name "
             "instead."},
    {.name = "FileInAFolderThatCannotBeWrittenRefused",
     .arrange = oldPicture,
     .inject = workFolderReadOnly,
     .says = "is in a folder this user cannot write, so it could only be written in place"},
    {.name = "DiskFull",
     .arrange = oldPicture,
     .inject = diskFull,
     .says = "There is not enough space on the disk to save "},
    // Root replaces another user's file whole, as its own: no backup to speak of when the disk
    // is full.
    {.name = "DiskFullOverAnotherUsersFile",
     .arrange =
         [](const Sandbox& box) {
             box.file(kPicture, kOld, 0664);
             ASSERT_EQ(::chown(box.at(kPicture).c_str(), 12345, 12345), 0);
         },
     .inject = diskFull,
     .says = "There is not enough space on the disk to save ",
     .needsRoot = true},
    {.name = "WriteFailingHalfWay",
     .arrange = oldPicture,
     .inject = writeStopsHalfWay,
     .says = "could not be written (Input/output error). Nothing was written; the original file "
             "is unchanged."},
    {.name = "LinkPlantedAtTheNameBetweenSteps",
     .arrange = oldPicture,
     .inject = plantAt(SaveStep::Written, kPicture),
     .says = "was replaced by another program during the save, so nothing was written over it.",
     .changes = [](Tree& t, const Sandbox& box) { linkedToVictim(t, kPicture, box); }},
    // The file finally written is judged, not the name given: a link named .png to notes leaves
    // the notes as they are.
    {.name = "LinkToAFileOfAnotherKindRefused",
     .arrange =
         [](const Sandbox& box) {
             box.file("work/notes.txt", kOld);
             box.link(kPicture, "notes.txt");
         },
     .says = "work/notes.txt (through the link ",
     .picture = true},
    {.name = "PictureThroughALinkReplaced",
     .arrange =
         [](const Sandbox& box) {
             box.file("work/REAL.png", kPng);
             box.link(kPicture, "REAL.png");
         },
     .written = true,
     .changes = [](Tree& t, const Sandbox&) { becomesNew(t, "work/REAL.png"); },
     .picture = true},
    {.name = "EmptyFileReplacedByAPicture",
     .arrange = [](const Sandbox& box) { box.file(kPicture, ""); },
     .written = true,
     .changes = pictureBecomesNew,
     .picture = true},
    // What a write killed half-way left beside the name goes with the next write.
    {.name = "LeftoverOfAKilledWriteRemoved",
     .arrange =
         [](const Sandbox& box) {
             box.file(kPicture, kPng);
             box.file(kLeftover, "half a picture", 0600);
         },
     .written = true,
     .changes =
         [](Tree& t, const Sandbox& box) {
             pictureBecomesNew(t, box);
             t.erase(kLeftover);
         },
     .picture = true},
};

class CarefulReplaceTest : public ::testing::TestWithParam<ReplaceScenario> {};

TEST_P(CarefulReplaceTest, WritesOnlyWhereTheProgramSaveWould) {
    const ReplaceScenario& scenario = GetParam();
    if (scenario.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another owner";
    }
    Sandbox box;
    scenario.arrange(box);
    SaveFileOps ops = box.ops();
    if (scenario.inject) {
        scenario.inject(box, ops);
    }
    Tree expected = box.snapshot();
    scenario.changes(expected, box);

    const SaveResult result = replaceCarefully(
        ops, box.at(kPicture), kNew, nullptr,
        scenario.picture ? ReplacedKind{std::string_view(kPng).substr(0, 8), "a PNG picture"}
                         : ReplacedKind{});

    EXPECT_EQ(result.saved, scenario.written) << result.failure;
    EXPECT_EQ(result.backupPath, "");
    if (!result.saved) {
        EXPECT_NE(result.failure.find(scenario.says), std::string::npos) << result.failure;
        // No backup is kept, so none is spoken of.
        EXPECT_EQ(result.failure.find("kept"), std::string::npos) << result.failure;
        EXPECT_EQ(result.failure.find("_old"), std::string::npos) << result.failure;
        EXPECT_EQ(result.failure.find("Save As"), std::string::npos) << result.failure;
    }
    const Tree after = box.snapshot();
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

INSTANTIATE_TEST_SUITE_P(Scenarios, CarefulReplaceTest, ::testing::ValuesIn(kScenarios),
                         CaseName());

TEST(CarefulReplace, NamesFilesInTheStyleAsked) {
    Sandbox box;
    const std::string name = box.at("work/x.png\nforged.png");
    ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
    const SaveResult result = replaceCarefully(
        box.ops(), name, kNew, [](std::string_view n) { return "<" + std::string(n) + ">"; });
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.failure, "<" + name + "> is a FIFO, not a regular file. Nothing was written.");
}

}  // namespace
}  // namespace tolvex
