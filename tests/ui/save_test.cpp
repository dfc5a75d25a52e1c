/*
 * Tests saving a program to disk, from the low-level writer up to the editor's save commands.
 * ProgramSaver::SaveOver writes text in a given TextFormat and returns a SaveResult; before
 * overwriting, it keeps the old contents under a "_old" backup name. SaveFileOps holds the open,
 * link and pwrite calls the saver uses, so a test can swap one to force a failure. showSaveResult
 * and savedReportLines turn a result into the dialog the user sees. saveEditorText and
 * saveEditorTextAs add the save dialog, a check against the FileStamp taken at load, and a
 * question when the file changed; each modal is answered by a handler registered with
 * handleNextModal before the call that opens it.
 */
#include <fcntl.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "modal_helper.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/file_dialog_helper.h"
#include "tests/ui/save_dialog_helper.h"
#include "ui/file_stamp.h"
#include "ui/message_dialog.h"
#include "ui/program_saver.h"
#include "ui/working_copy.h"
#include "util/encoding.h"

namespace tolvex {
namespace {

using tolvex::testing::chooseFile;
using tolvex::testing::chooseInNextSaveDialog;
using tolvex::testing::handleNextModal;
using tolvex::testing::readBytes;
using tolvex::testing::writeBytes;

// Each test gets its own temporary folder; files() lets a test check that no backup or temporary
// file is left in it beyond what it expects.
class SaveTest : public ::testing::Test {
  protected:
    // Full path of `name` inside the test's folder, as the std::string the saver's functions take.
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Hidden files too: a temporary file left behind would show.
    QStringList files() const {
        // Sorted by name so the lists compare equal to the literals in the tests; for example
        // "PART_old-01.NC" comes before "PART_old.NC" because '-' sorts before '.'.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed, so
    // tests never see each other's files.
    QTemporaryDir dir;
    // Value-initialised format that the tests use as UTF-8 with LF endings: text saved with it
    // comes back byte for byte, as NewFileIsUtf8WithoutBackup checks.
    const TextFormat utf8Lf{};
};

// The first save takes the plain "_old" backup name; the second save finds that name taken and
// uses "_old-01", so both earlier versions survive.
TEST_F(SaveTest, SavingTwiceKeepsBothOldVersions) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    const ProgramSaver saver;

    const SaveResult first = saver.SaveOver(part, "G01X1.\n", utf8Lf);
    EXPECT_TRUE(first.saved) << first.failure;
    EXPECT_EQ(first.backupPath, path("PART_old.NC"));

    const SaveResult second = saver.SaveOver(part, "G01X2.\n", utf8Lf);
    EXPECT_TRUE(second.saved) << second.failure;
    EXPECT_EQ(second.backupPath, path("PART_old-01.NC"));

    EXPECT_EQ(readBytes(part), "G01X2.\n");
    EXPECT_EQ(readBytes(path("PART_old.NC")), "G00X0.\n");
    EXPECT_EQ(readBytes(path("PART_old-01.NC")), "G01X1.\n");
    // Exactly three files: the two backups and the program, with no temporary file left over from
    // either write.
    EXPECT_EQ(files(), QStringList({"PART.NC", "PART_old-01.NC", "PART_old.NC"}));
}

// With no extension, "_old" goes at the end of the whole name: PROG becomes PROG_old.
TEST_F(SaveTest, FileWithoutExtension) {
    const std::string prog = path("PROG");
    writeBytes(prog, "OLD");
    const SaveResult result = ProgramSaver().SaveOver(prog, "NEW", utf8Lf);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(readBytes(prog), "NEW");
    EXPECT_EQ(readBytes(path("PROG_old")), "OLD");
}

// The old file is set to owner read and write only; after the save, the file at that path must
// have exactly these bits and no others.
TEST_F(SaveTest, NewFileKeepsThePermissionsOfTheOld) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    QFile::setPermissions(QString::fromStdString(part), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(ProgramSaver().SaveOver(part, "NEW", utf8Lf).saved);
    EXPECT_EQ(std::filesystem::status(part).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Unedited text must go through decode, editor and save and come back byte-identical, in the file
// and in its backup alike.
TEST_F(SaveTest, ShiftJisCrLfFileIsSavedBackByteIdenticalWhenUnedited) {
    // "G01X1.", "(加工)" in Shift-JIS with CRLF line ends.
    const std::string original = "G01X1.\r\n(\x89\xC1\x8D\x48)\r\n";
    const std::string part = path("PART.NC");
    writeBytes(part, original);

    // The rest of the test relies on this format, so the ASSERTs stop it if detection picks
    // something else.
    const DecodedText decoded = decodeText(original);
    ASSERT_EQ(decoded.format.encoding, TextEncoding::ShiftJis);
    ASSERT_EQ(decoded.format.lineEnding, LineEnding::CrLf);
    // Through an editor, as the window does.
    QPlainTextEdit editor;
    // The text is read back from the widget rather than taken from decoded.text, so what the
    // editor hands back is what must re-encode to the original bytes.
    editor.setPlainText(QString::fromStdString(decoded.text));
    const std::string edited = editor.toPlainText().toStdString();

    const SaveResult result = ProgramSaver().SaveOver(part, edited, decoded.format);
    EXPECT_TRUE(result.saved) << result.failure;
    EXPECT_EQ(readBytes(part), original);
    EXPECT_EQ(readBytes(path("PART_old.NC")), original);
}

// The text holds a character Shift-JIS cannot encode. The save is refused, the failure names the
// encoding, the file keeps its CRLF bytes, and no backup is created.
TEST_F(SaveTest, TextTheEncodingCannotHoldIsNotSaved) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G01\r\n");
    const TextFormat shiftJis{TextEncoding::ShiftJis, LineEnding::CrLf};
    const SaveResult result = ProgramSaver().SaveOver(part, "G01(\xF0\x9F\x98\x80)\n", shiftJis);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.failure.find("Shift-JIS"), std::string::npos);
    EXPECT_EQ(readBytes(part), "G01\r\n");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

// Both ways tried here to make the backup fail with EIO: hard links and opening the backup name.
// The saver must then stop before any write, which the pwrite stub records.
TEST_F(SaveTest, FailingBackupLeavesTheFileUntouchedAndWritesNothing) {
    const std::string part = path("PART.NC");
    const std::string backup = path("PART_old.NC");
    writeBytes(part, "OLD");
    SaveFileOps ops = SaveFileOps::system();
    // Every hard link fails, so the backup cannot be made by linking.
    ops.link = [](const std::string&, const std::string&) {
        errno = EIO;
        return -1;
    };
    // Only opens of the backup path fail; every other open goes to the real call captured in
    // realOpen, so the program file can still be opened.
    ops.open = [backup, realOpen = ops.open](const std::string& name, int flags, mode_t mode) {
        if (name == backup) {
            errno = EIO;
            return -1;
        }
        return realOpen(name, flags, mode);
    };
    bool wrote = false;
    // Any write sets `wrote`, and it also fails, so a write that got this far still could not
    // change the file.
    ops.pwrite = [&wrote](int, const char*, std::size_t, off_t) -> ssize_t {
        wrote = true;
        errno = EIO;
        return -1;
    };

    const SaveResult result = ProgramSaver(ops).SaveOver(part, "NEW", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(readBytes(part), "OLD");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));

    // The user is told, in a message box.
    QString caption;
    QString text;
    // Registered before showSaveResult because the message box is modal; the handler reads its
    // caption and text.
    handleNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        text = qobject_cast<QMessageBox*>(modal)->text();
    });
    showSaveResult(nullptr, part, result);
    EXPECT_EQ(caption, "Message");
    // The part in parentheses is the system's text for EIO; the message names both the program
    // file and the backup it could not create.
    EXPECT_EQ(text.toStdString(), "The file " + part + " could not be kept as " + backup +
                                      " (Input/output error). Nothing was saved; the original "
                                      "file is unchanged.");
}

// Every write fails with ENOSPC. The failure text must be the disk-space wording, the original
// must keep "OLD", and no backup or temporary file may remain.
TEST_F(SaveTest, FullDiskLeavesTheOriginalAndSaysSo) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    SaveFileOps ops = SaveFileOps::system();
    ops.pwrite = [](int, const char*, std::size_t, off_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };

    const SaveResult result = ProgramSaver(ops).SaveOver(part, "NEW", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.failure, "There is not enough space on the disk to save " + part +
                                  ". Nothing was saved; the original file is unchanged.");
    EXPECT_EQ(readBytes(part), "OLD");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

// Written in place (it has a second hard link), the file takes a failed write, and putting the
// old contents back fails too: the message says where they are.
TEST_F(SaveTest, FailingWriteAndRestoreSaysWhereTheOriginalIs) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    // OTHER.NC becomes a second name for the same file, which is what makes the saver write into
    // PART.NC in place.
    ASSERT_EQ(::link(part.c_str(), path("OTHER.NC").c_str()), 0);
    SaveFileOps ops = SaveFileOps::system();
    // Shared by both lambdas; it stays -1 until PART.NC is opened write-only.
    auto programFd = std::make_shared<int>(-1);
    ops.open = [part, programFd, realOpen = ops.open](const std::string& name, int flags,
                                                      mode_t mode) {
        const int fd = realOpen(name, flags, mode);
        // O_ACCMODE isolates the access mode, so only the write-only open of PART.NC is
        // remembered; opening it for reading, to copy the old contents, is not.
        if (name == part && (flags & O_ACCMODE) == O_WRONLY) {
            *programFd = fd;
        }
        return fd;
    };
    ops.pwrite = [programFd, realWrite = ops.pwrite](int fd, const char* data, std::size_t size,
                                                     off_t offset) -> ssize_t {
        // Every write to that descriptor fails, including the attempt to put "OLD" back, while
        // writes to the backup still go through. The backup therefore holds "OLD", and the failure
        // text must point to it.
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

// Nothing exists at the chosen path. The text is written as given, no backup path is returned, and
// the folder holds only the new file.
TEST_F(SaveTest, NewFileIsUtf8WithoutBackup) {
    const std::string chosen = path("new.nc");
    const SaveResult result = ProgramSaver().SaveOver(chosen, "(加工)\nG01X1.\n", utf8Lf);
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.backupPath.empty());
    EXPECT_EQ(readBytes(chosen), "(加工)\nG01X1.\n");
    EXPECT_EQ(files(), QStringList({"new.nc"}));
}

// The folders on the path do not exist; the failure text must still say that nothing was saved.
TEST_F(SaveTest, WriteIntoAMissingFolderFails) {
    const SaveResult result = ProgramSaver().SaveOver(path("no/such/new.nc"), "G01\n", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.failure.find("Nothing was saved."), std::string::npos);
}

// The report after a successful save: three lines, the last naming the backup, shown in a dialog
// 510 wide.
TEST_F(SaveTest, SuccessNamesTheBackup) {
    std::vector<std::string> lines;
    int width = 0;
    handleNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TMessageDlg_Form*>(modal);
        ASSERT_NE(dialog, nullptr);
        lines = dialog->lines;
        width = dialog->width();
    });
    // Built by hand: showSaveResult only reports a result and touches no file.
    SaveResult saved;
    saved.saved = true;
    saved.writtenPath = "/work/PART.NC";
    saved.backupPath = "/work/PART_old-03.NC";
    showSaveResult(nullptr, "/work/PART.NC", saved);
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "The original file was saved with \"old\" added.",
                                               "Backup file: /work/PART_old-03.NC"}));
    EXPECT_EQ(width, 510);
}

// With an empty backupPath, the second line says no backup was needed instead of naming one.
TEST_F(SaveTest, SuccessWithoutAnOldFileClaimsNoBackup) {
    SaveResult saved;
    saved.saved = true;
    saved.writtenPath = "/work/PART.NC";
    EXPECT_EQ(savedReportLines("/work/PART.NC", saved),
              (std::vector<std::string>{"File saved successfully.",
                                        "There was no old file, so no backup was needed."}));
}

// With a file in view whose stamp still matches the disk, the save goes ahead without asking. The
// "\n" of the text is written as "\r\n" per the format, and the returned stamp is the new file's,
// ready for the next comparison.
TEST_F(SaveTest, SaveButtonWritesTheFileInViewAndReports) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD\r\n");
    // Stamp of the file as loaded; saveEditorText compares the disk against it to detect changes
    // made by another program.
    const FileStamp loaded = stampFile(part);
    std::vector<std::string> lines;
    handleNextModal([&](QWidget* modal) { lines = qobject_cast<TMessageDlg_Form*>(modal)->lines; });
    const TextFormat crlf{TextEncoding::Utf8, LineEnding::CrLf};
    const EditorSaveOutcome outcome = saveEditorText(nullptr, part, "NEW\n", crlf, loaded);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, part);
    EXPECT_EQ(outcome.stamp, stampFile(part));
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "The original file was saved with \"old\" added.",
                                               "Backup file: " + path("PART_old.NC")}));
    EXPECT_EQ(readBytes(part), "NEW\r\n");
    EXPECT_EQ(readBytes(path("PART_old.NC")), "OLD\r\n");
}

// An empty path means no file is in view, so the save dialog picks the name; an empty stamp is
// passed since nothing was loaded.
TEST_F(SaveTest, WithoutAFileTheSaveDialogChoosesTheName) {
    const std::string chosen = path("typed.nc");
    std::vector<std::string> lines;
    chooseInNextSaveDialog(chosen, lines);
    const EditorSaveOutcome outcome = saveEditorText(nullptr, "", "g01x1.\n", utf8Lf, {});
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, chosen);
    EXPECT_EQ(outcome.stamp, stampFile(chosen));
    EXPECT_EQ(readBytes(chosen), "g01x1.\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "There was no old file, so no backup was needed."}));
    EXPECT_EQ(files(), QStringList({"typed.nc"}));
}

// The next modal, the save dialog, gets no action here. The outcome must report nothing saved with
// an empty path, and the folder must stay empty.
TEST_F(SaveTest, CancelledSaveDialogWritesNothing) {
    handleNextModal();
    const EditorSaveOutcome outcome = saveEditorText(nullptr, "", "G01\n", utf8Lf, {});
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.path, "");
    EXPECT_TRUE(files().isEmpty());
}

// The lines of the next modal, the report after a save, go to `lines`.
void readNextReport(std::vector<std::string>& lines) {
    handleNextModal([&lines](QWidget* report) {
        auto* dialog = qobject_cast<TMessageDlg_Form*>(report);
        ASSERT_NE(dialog, nullptr);
        lines = dialog->lines;
    });
}

// Answers the next modal, a question box, with `answer`; its text goes to `question`. After a
// Yes the save's report follows, and its lines go to `lines` (both must outlive the save).
void answerNextQuestion(QMessageBox::StandardButton answer, QString& question,
                        std::vector<std::string>& lines) {
    // The report handler is queued before Yes is clicked, because the click lets the save go on
    // and open the report as the next modal.
    handleNextModal([answer, &question, &lines](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->text();
        if (answer == QMessageBox::Yes) {
            readNextReport(lines);
        }
        box->button(answer)->click();
    });
}

// Chooses `existing` in the next save dialog and lets it replace the file when it asks;
// `next` then prepares for what follows.
void chooseExistingInNextSaveDialog(const std::string& existing, std::function<void()> next) {
    // Inside the dialog's handler, the confirmation handler is queued before accept(), since
    // accepting an existing name opens the replace question at once.
    handleNextModal([existing, next](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        handleNextModal([next](QWidget* confirmation) {
            auto* box = qobject_cast<QMessageBox*>(confirmation);
            ASSERT_NE(box, nullptr);
            // next() runs before Yes so that whatever modal follows the replacement already has
            // its handler.
            next();
            box->button(QMessageBox::Yes)->click();
        });
        chooseFile(dialog, existing);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept()
    });
}

// A file changed by another program after loading: the stamp is taken from the first contents,
// then the file is rewritten, so the disk no longer matches `loaded`.
class ChangedOnDiskTest : public SaveTest {
  protected:
    void SetUp() override {
        writeBytes(part, "G00X0.\n");
        loaded = stampFile(part);
        writeBytes(part, "(ANOTHER PROGRAM)\n");
    }

    // Base-class members, dir included, are constructed before this one, so path() can be called
    // in its initializer.
    const std::string part = path("PART.NC");
    FileStamp loaded;
    QString question;
    std::vector<std::string> lines;
};

// No leaves the other program's contents in place, makes no backup and keeps `loaded` as the
// stamp, so a later save still asks.
TEST_F(ChangedOnDiskTest, AsksAndNoLeavesTheOtherProgramsFile) {
    answerNextQuestion(QMessageBox::No, question, lines);
    const EditorSaveOutcome outcome = saveEditorText(nullptr, part, "G01X1.\n", utf8Lf, loaded);
    EXPECT_EQ(
        question.toStdString(),
        "The file " + part + " was changed by another program since it was loaded. Overwrite it?");
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.path, part);
    EXPECT_EQ(outcome.stamp, loaded);
    EXPECT_EQ(readBytes(part), "(ANOTHER PROGRAM)\n");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

// After Yes, the other program's contents become the backup rather than being lost, and the
// report's last line names that backup.
TEST_F(ChangedOnDiskTest, YesSavesKeepingTheOtherProgramsFileAsTheBackup) {
    answerNextQuestion(QMessageBox::Yes, question, lines);
    const EditorSaveOutcome outcome = saveEditorText(nullptr, part, "G01X1.\n", utf8Lf, loaded);
    EXPECT_FALSE(question.isEmpty());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.stamp, stampFile(part));
    EXPECT_EQ(readBytes(part), "G01X1.\n");
    EXPECT_EQ(readBytes(path("PART_old.NC")), "(ANOTHER PROGRAM)\n");
    EXPECT_EQ(lines.back(), "Backup file: " + path("PART_old.NC"));
}

// The file was deleted after loading: the save goes ahead without a question, writes the file as
// new, and the report says there was no backup.
TEST_F(SaveTest, FileDeletedSinceTheLoadIsSavedAsNewWithoutClaimingABackup) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    const FileStamp loaded = stampFile(part);
    QFile::remove(QString::fromStdString(part));
    std::vector<std::string> lines;
    handleNextModal([&](QWidget* modal) { lines = qobject_cast<TMessageDlg_Form*>(modal)->lines; });

    const EditorSaveOutcome outcome = saveEditorText(nullptr, part, "G01X1.\n", utf8Lf, loaded);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(readBytes(part), "G01X1.\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "There was no old file, so no backup was needed."}));
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

// Only read bits are set. The save is refused before anything is written, the stamp stays
// `loaded`, and the message points to Save As.
TEST_F(SaveTest, ReadOnlyFileIsRefusedAndTheEditsStay) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    QFile::setPermissions(QString::fromStdString(part), QFile::ReadOwner | QFile::ReadGroup);
    const FileStamp loaded = stampFile(part);
    QString text;
    handleNextModal([&](QWidget* modal) { text = qobject_cast<QMessageBox*>(modal)->text(); });

    const EditorSaveOutcome outcome = saveEditorText(nullptr, part, "G01X1.\n", utf8Lf, loaded);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.stamp, loaded);
    EXPECT_EQ(text.toStdString(), "The file " + part +
                                      " is read-only. Nothing was saved; the original file is "
                                      "unchanged. Use Save As to keep the edits in another file.");
    EXPECT_EQ(readBytes(part), "G00X0.\n");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

// Save As writes the chosen new file in the format of the file in view, leaves PART.NC as it was,
// and returns the new path and stamp so the new file becomes the file in view.
TEST_F(SaveTest, SaveAsWritesANewFileAndMakesItTheFileInView) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\r\n");
    const FileStamp loaded = stampFile(part);
    const std::string chosen = path("COPY.NC");
    std::vector<std::string> lines;
    chooseInNextSaveDialog(chosen, lines);

    const TextFormat crlf{TextEncoding::Utf8, LineEnding::CrLf};
    const EditorSaveOutcome outcome = saveEditorTextAs(nullptr, part, "G01X1.\n", crlf, loaded);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, chosen);
    EXPECT_EQ(outcome.stamp, stampFile(chosen));
    EXPECT_EQ(readBytes(chosen), "G01X1.\r\n");  // in the format of the file in view
    EXPECT_EQ(readBytes(part), "G00X0.\r\n");
    EXPECT_EQ(lines.back(), "There was no old file, so no backup was needed.");
    EXPECT_EQ(files(), QStringList({"COPY.NC", "PART.NC"}));
}

// Choosing the existing OTHER.NC goes through the replace question; OTHER.NC's old contents are
// then kept as OTHER_old.NC, and PART.NC is left alone.
TEST_F(SaveTest, SaveAsOverAnotherFileKeepsItAsTheBackup) {
    const std::string part = path("PART.NC");
    const std::string other = path("OTHER.NC");
    writeBytes(part, "G00X0.\n");
    writeBytes(other, "(OTHER)\n");
    std::vector<std::string> lines;
    // The report handler is queued only when the replace question is answered, so it waits for the
    // modal that comes after that question.
    chooseExistingInNextSaveDialog(other, [&lines] { readNextReport(lines); });

    const EditorSaveOutcome outcome =
        saveEditorTextAs(nullptr, part, "G01X1.\n", utf8Lf, stampFile(part));
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, other);
    EXPECT_EQ(readBytes(other), "G01X1.\n");
    EXPECT_EQ(readBytes(path("OTHER_old.NC")), "(OTHER)\n");
    EXPECT_EQ(readBytes(part), "G00X0.\n");
    EXPECT_EQ(lines.back(), "Backup file: " + path("OTHER_old.NC"));
}

// Chosen again, the file in view is saved as the save button does: checked against the load.
TEST_F(ChangedOnDiskTest, SaveAsOfTheFileInViewAsksToo) {
    chooseExistingInNextSaveDialog(
        part, [this] { answerNextQuestion(QMessageBox::No, question, lines); });
    const EditorSaveOutcome outcome = saveEditorTextAs(nullptr, part, "G01X1.\n", utf8Lf, loaded);
    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(question.toStdString().find("was changed by another program"), std::string::npos);
    EXPECT_EQ(readBytes(part), "(ANOTHER PROGRAM)\n");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

// A cancelled Save As keeps the path and stamp of the file in view and leaves the file as it was.
TEST_F(SaveTest, CancelledSaveAsKeepsTheFileInView) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    const FileStamp loaded = stampFile(part);
    handleNextModal();
    const EditorSaveOutcome outcome = saveEditorTextAs(nullptr, part, "G01X1.\n", utf8Lf, loaded);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.path, part);
    EXPECT_EQ(outcome.stamp, loaded);
    EXPECT_EQ(readBytes(part), "G00X0.\n");
}

// Each WorkingCopy gets its own folder with owner-only access, holding a file of fixed name.
// create empties an existing file, remove deletes the file only, and the folder goes when the
// object is destroyed.
TEST(WorkingCopyTest, PrivateFolderPerInstanceRemovedAtTheEnd) {
    QString folder;
    {
        WorkingCopy copy;
        WorkingCopy other;
        ASSERT_FALSE(copy.path().empty());
        EXPECT_EQ(copy.fileName(), "TolvexTemp.txt");
        EXPECT_EQ(QFileInfo(QString::fromStdString(copy.path())).fileName(), "TolvexTemp.txt");
        EXPECT_NE(copy.path(), other.path());
        folder = QFileInfo(QString::fromStdString(copy.path())).path();
        const auto permissions = std::filesystem::status(folder.toStdString()).permissions();
        EXPECT_EQ(permissions, std::filesystem::perms::owner_all);

        ASSERT_TRUE(copy.create(nullptr));
        EXPECT_TRUE(copy.write("G01X1.\n"));
        EXPECT_EQ(readBytes(copy.path()), "G01X1.\n");
        // A second create on a file that already has contents leaves it empty.
        ASSERT_TRUE(copy.create(nullptr));
        EXPECT_EQ(readBytes(copy.path()), "");
        copy.remove();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(copy.path())));
        // create works again after remove, because the folder lasts as long as the object does.
        EXPECT_TRUE(copy.create(nullptr));
    }
    // Checked after the scope has closed: destroying the object removed the folder even though its
    // file existed.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
}  // namespace tolvex
