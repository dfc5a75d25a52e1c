// Saving the editor's text: encoded as the file was, through the careful save, and the report
// of what was done.
#include "files/program_saver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace tolvex {
namespace {

using testing::readBytes;
using testing::writeBytes;
using Names = std::set<std::string>;

// Each test gets its own scratch folder, and files() lists only that folder's own entries, not
// those of subfolders, so a test can check that a save left no stray backup or temporary file.
class ProgramSaverTest : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return dir.at(name); }
    // Hidden files too: a temporary file left behind would show.
    Names files() const {
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    testing::ScratchFolder dir{"program-saver"};
    // A default-built format, used wherever the tests expect the text to be written out byte for
    // byte.
    const TextFormat utf8Lf{};
};

TEST_F(ProgramSaverTest, SavingTwiceKeepsBothOldVersions) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    const ProgramSaver saver;

    // The first save moves the old contents to PART_old.NC, with the suffix put before the
    // extension.
    const SaveResult first = saver.SaveOver(part, "G01X1.\n", utf8Lf);
    EXPECT_TRUE(first.saved) << first.failure;
    EXPECT_EQ(first.backupPath, path("PART_old.NC"));

    // PART_old.NC is taken by then, so the second backup becomes PART_old-01.NC and the first
    // backup stays as it was.
    const SaveResult second = saver.SaveOver(part, "G01X2.\n", utf8Lf);
    EXPECT_TRUE(second.saved) << second.failure;
    EXPECT_EQ(second.backupPath, path("PART_old-01.NC"));

    EXPECT_EQ(readBytes(part), "G01X2.\n");
    EXPECT_EQ(readBytes(path("PART_old.NC")), "G00X0.\n");
    EXPECT_EQ(readBytes(path("PART_old-01.NC")), "G01X1.\n");
    EXPECT_EQ(files(), Names({"PART.NC", "PART_old-01.NC", "PART_old.NC"}));
}

TEST_F(ProgramSaverTest, FileWithoutExtension) {
    const std::string prog = path("PROG");
    writeBytes(prog, "OLD");
    // With no extension, the suffix goes at the end, so PROG is backed up as PROG_old.
    const SaveResult result = ProgramSaver().SaveOver(prog, "NEW", utf8Lf);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(readBytes(prog), "NEW");
    EXPECT_EQ(readBytes(path("PROG_old")), "OLD");
}

TEST_F(ProgramSaverTest, NewFileKeepsThePermissionsOfTheOld) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    ::chmod(part.c_str(), 0600);
    ASSERT_TRUE(ProgramSaver().SaveOver(part, "NEW", utf8Lf).saved);
    EXPECT_EQ(std::filesystem::status(part).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ProgramSaverTest, TextTheEncodingCannotHoldIsNotSaved) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G01\r\n");
    const TextFormat shiftJis{TextEncoding::ShiftJis, LineEnding::CrLf};
    // Shift-JIS cannot encode the escaped bytes, so the save stops before touching the disk: no
    // backup and no temporary file appear.
    const SaveResult result = ProgramSaver().SaveOver(part, "G01(\xF0\x9F\x98\x80)\n", shiftJis);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.failure.find("Shift-JIS"), std::string::npos);
    EXPECT_EQ(readBytes(part), "G01\r\n");
    EXPECT_EQ(files(), Names({"PART.NC"}));
}

TEST_F(ProgramSaverTest, FullDiskLeavesTheOriginalAndSaysSo) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    SaveFileOps ops = SaveFileOps::system();
    // Every write fails as a full disk would, including the backup's. The exact message and the
    // lone PART.NC show that whatever was made before the failure is gone again.
    ops.pwrite = [](int, const char*, std::size_t, off_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };

    const SaveResult result = ProgramSaver(ops).SaveOver(part, "NEW", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.failure, "There is not enough space on the disk to save " + part +
                                  ". Nothing was saved; the original file is unchanged.");
    EXPECT_EQ(readBytes(part), "OLD");
    EXPECT_EQ(files(), Names({"PART.NC"}));
}

// Written in place (it has a second hard link), the file takes a failed write, and putting the
// old contents back fails too: the message says where they are.
TEST_F(ProgramSaverTest, FailingWriteAndRestoreSaysWhereTheOriginalIs) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    // The second hard link makes the saver write into PART.NC itself rather than replace it.
    ASSERT_EQ(::link(part.c_str(), path("OTHER.NC").c_str()), 0);
    SaveFileOps ops = SaveFileOps::system();
    // Held in a shared_ptr because both lambdas are copied into ops and must see the same
    // descriptor; -1 matches nothing until open records one.
    auto programFd = std::make_shared<int>(-1);
    ops.open = [part, programFd, realOpen = ops.open](const std::string& name, int flags,
                                                      mode_t mode) {
        const int fd = realOpen(name, flags, mode);
        // Only a write-only open of the program is recorded, so opening it to read for the backup,
        // and writing the backup file, go through untouched.
        if (name == part && (flags & O_ACCMODE) == O_WRONLY) {
            *programFd = fd;
        }
        return fd;
    };
    ops.pwrite = [programFd, realWrite = ops.pwrite](int fd, const char* data, std::size_t size,
                                                     off_t offset) -> ssize_t {
        // Both the write of the new text and the restore of the old one go to this descriptor, so
        // both fail with EIO.
        if (fd == *programFd) {
            errno = EIO;
            return -1;
        }
        return realWrite(fd, data, size, offset);
    };

    const SaveResult result = ProgramSaver(ops).SaveOver(part, "NEW", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.failure.find("Its old contents are kept as " + path("PART_old.NC")),
              std::string::npos)
        << result.failure;
    EXPECT_EQ(result.backupPath, path("PART_old.NC"));
    EXPECT_EQ(readBytes(path("PART_old.NC")), "OLD");
}

TEST_F(ProgramSaverTest, NewFileIsUtf8WithoutBackup) {
    const std::string chosen = path("new.nc");
    // There is no old file here, so nothing is backed up and the text is written as given.
    const SaveResult result = ProgramSaver().SaveOver(chosen, "(加工)\nG01X1.\n", utf8Lf);
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.backupPath.empty());
    EXPECT_EQ(readBytes(chosen), "(加工)\nG01X1.\n");
    EXPECT_EQ(files(), Names({"new.nc"}));
}

TEST_F(ProgramSaverTest, WriteIntoAMissingFolderFails) {
    // The folder does not exist, so the file cannot be created and the message says nothing was
    // saved.
    const SaveResult result = ProgramSaver().SaveOver(path("no/such/new.nc"), "G01\n", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.failure.find("Nothing was saved."), std::string::npos);
}

TEST_F(ProgramSaverTest, SuccessWithoutAnOldFileClaimsNoBackup) {
    // Built by hand with no backupPath, as a save with no earlier file would report it.
    SaveResult saved;
    saved.saved = true;
    saved.writtenPath = "/work/PART.NC";
    EXPECT_EQ(savedReportLines("/work/PART.NC", saved),
              (std::vector<std::string>{"File saved successfully.",
                                        "There was no old file, so no backup was needed."}));
}

}  // namespace
}  // namespace tolvex
