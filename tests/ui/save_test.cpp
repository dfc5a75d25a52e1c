#include <QAbstractButton>
#include <QDir>
#include <QFile>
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

#include "files/file_stamp.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/file_answers.h"
#include "tests/ui/modal_helper.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/document/editor_save.h"
#include "ui/document/working_copy.h"
#include "util/encoding.h"

namespace tolvex {
namespace {

using tolvex::testing::ExpectedModals;
using tolvex::testing::FileAnswers;
using tolvex::testing::readBytes;
using tolvex::testing::writeBytes;

class SaveTest : public ::testing::Test {
  protected:
    void TearDown() override { modals.finish(); }

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Hidden files too: a temporary file left behind would show.
    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The lines of the next modal, the report after a save, go to `lines`.
    void readNextReport(std::vector<std::string>& lines) {
        modals.expect([&lines](QWidget* report) {
            auto* dialog = qobject_cast<TMessageDlg_Form*>(report);
            ASSERT_NE(dialog, nullptr);
            lines = dialog->lines;
        });
    }

    // Answers the next modal, a question box, with `answer`; its text goes to `question`.
    // After a Yes the save's report follows, and its lines go to `lines`.
    void answerNextQuestion(QMessageBox::StandardButton answer, QString& question,
                            std::vector<std::string>& lines) {
        modals.expect([this, answer, &question, &lines](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            question = box->text();
            if (answer == QMessageBox::Yes) {
                readNextReport(lines);
            }
            box->button(answer)->click();
        });
    }

    QTemporaryDir dir;
    const TextFormat utf8Lf{};
    ExpectedModals modals;
    // The save dialog's answers.
    FileAnswers saveDialog;
};

TEST_F(SaveTest, ShiftJisCrLfFileIsSavedBackByteIdenticalWhenUnedited) {
    // "G01X1.", "(加工)" in Shift-JIS with CRLF line ends.
    const std::string original = "G01X1.\r\n(\x89\xC1\x8D\x48)\r\n";
    const std::string part = path("PART.NC");
    writeBytes(part, original);

    const DecodedText decoded = decodeText(original);
    ASSERT_EQ(decoded.format.encoding, TextEncoding::ShiftJis);
    ASSERT_EQ(decoded.format.lineEnding, LineEnding::CrLf);
    // Through an editor, as the window does.
    QPlainTextEdit editor;
    editor.setPlainText(QString::fromStdString(decoded.text));
    const std::string edited = editor.toPlainText().toStdString();

    const SaveResult result = ProgramSaver().SaveOver(part, edited, decoded.format);
    EXPECT_TRUE(result.saved) << result.failure;
    EXPECT_EQ(readBytes(part), original);
    EXPECT_EQ(readBytes(path("PART_old.NC")), original);
}

TEST_F(SaveTest, FailingBackupLeavesTheFileUntouchedAndWritesNothing) {
    const std::string part = path("PART.NC");
    const std::string backup = path("PART_old.NC");
    writeBytes(part, "OLD");
    SaveFileOps ops = SaveFileOps::system();
    ops.link = [](const std::string&, const std::string&) {
        errno = EIO;
        return -1;
    };
    ops.open = [backup, realOpen = ops.open](const std::string& name, int flags, mode_t mode) {
        if (name == backup) {
            errno = EIO;
            return -1;
        }
        return realOpen(name, flags, mode);
    };
    bool wrote = false;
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
    modals.expect([&](QWidget* modal) {
        caption = modal->windowTitle();
        text = qobject_cast<QMessageBox*>(modal)->text();
    });
    showSaveResult(nullptr, part, result);
    EXPECT_EQ(caption, "Message");
    EXPECT_EQ(text.toStdString(), "The file " + part + " could not be kept as " + backup +
                                      " (Input/output error). Nothing was saved; the original "
                                      "file is unchanged.");
}

TEST_F(SaveTest, SuccessNamesTheBackup) {
    std::vector<std::string> lines;
    int width = 0;
    modals.expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<TMessageDlg_Form*>(modal);
        ASSERT_NE(dialog, nullptr);
        lines = dialog->lines;
        width = dialog->width();
    });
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

TEST_F(SaveTest, SaveButtonWritesTheFileInViewAndReports) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD\r\n");
    const FileStamp loaded = stampFile(part);
    std::vector<std::string> lines;
    readNextReport(lines);
    const TextFormat crlf{TextEncoding::Utf8, LineEnding::CrLf};
    const EditorSaveOutcome outcome =
        saveEditorText(nullptr, part, "NEW\n", crlf, loaded, saveDialog.chooser());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, part);
    EXPECT_EQ(outcome.stamp, stampFile(part));
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "The original file was saved with \"old\" added.",
                                               "Backup file: " + path("PART_old.NC")}));
    EXPECT_EQ(readBytes(part), "NEW\r\n");
    EXPECT_EQ(readBytes(path("PART_old.NC")), "OLD\r\n");
}

TEST_F(SaveTest, WithoutAFileTheSaveDialogChoosesTheName) {
    const std::string typed = path("typed.nc");
    saveDialog.answer(typed);
    std::vector<std::string> lines;
    readNextReport(lines);
    const EditorSaveOutcome outcome =
        saveEditorText(nullptr, "", "g01x1.\n", utf8Lf, {}, saveDialog.chooser());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, typed);
    EXPECT_EQ(outcome.stamp, stampFile(typed));
    EXPECT_EQ(readBytes(typed), "g01x1.\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "There was no old file, so no backup was needed."}));
    EXPECT_EQ(files(), QStringList({"typed.nc"}));
}

TEST_F(SaveTest, CancelledSaveDialogWritesNothing) {
    saveDialog.cancel();
    const EditorSaveOutcome outcome =
        saveEditorText(nullptr, "", "G01\n", utf8Lf, {}, saveDialog.chooser());
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.path, "");
    EXPECT_TRUE(files().isEmpty());
}

class ChangedOnDiskTest : public SaveTest {
  protected:
    void SetUp() override {
        writeBytes(part, "G00X0.\n");
        loaded = stampFile(part);
        writeBytes(part, "(ANOTHER PROGRAM)\n");
    }

    const std::string part = path("PART.NC");
    FileStamp loaded;
    QString question;
    std::vector<std::string> lines;
};

TEST_F(ChangedOnDiskTest, AsksAndNoLeavesTheOtherProgramsFile) {
    answerNextQuestion(QMessageBox::No, question, lines);
    const EditorSaveOutcome outcome =
        saveEditorText(nullptr, part, "G01X1.\n", utf8Lf, loaded, saveDialog.chooser());
    EXPECT_EQ(
        question.toStdString(),
        "The file " + part + " was changed by another program since it was loaded. Overwrite it?");
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.path, part);
    EXPECT_EQ(outcome.stamp, loaded);
    EXPECT_EQ(readBytes(part), "(ANOTHER PROGRAM)\n");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

TEST_F(ChangedOnDiskTest, YesSavesKeepingTheOtherProgramsFileAsTheBackup) {
    answerNextQuestion(QMessageBox::Yes, question, lines);
    const EditorSaveOutcome outcome =
        saveEditorText(nullptr, part, "G01X1.\n", utf8Lf, loaded, saveDialog.chooser());
    EXPECT_FALSE(question.isEmpty());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.stamp, stampFile(part));
    EXPECT_EQ(readBytes(part), "G01X1.\n");
    EXPECT_EQ(readBytes(path("PART_old.NC")), "(ANOTHER PROGRAM)\n");
    EXPECT_EQ(lines.back(), "Backup file: " + path("PART_old.NC"));
}

TEST_F(SaveTest, FileDeletedSinceTheLoadIsSavedAsNewWithoutClaimingABackup) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    const FileStamp loaded = stampFile(part);
    QFile::remove(QString::fromStdString(part));
    std::vector<std::string> lines;
    readNextReport(lines);

    const EditorSaveOutcome outcome =
        saveEditorText(nullptr, part, "G01X1.\n", utf8Lf, loaded, saveDialog.chooser());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(readBytes(part), "G01X1.\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "There was no old file, so no backup was needed."}));
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

TEST_F(SaveTest, ReadOnlyFileIsRefusedAndTheEditsStay) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    QFile::setPermissions(QString::fromStdString(part), QFile::ReadOwner | QFile::ReadGroup);
    const FileStamp loaded = stampFile(part);
    QString text;
    modals.expect([&](QWidget* modal) { text = qobject_cast<QMessageBox*>(modal)->text(); });

    const EditorSaveOutcome outcome =
        saveEditorText(nullptr, part, "G01X1.\n", utf8Lf, loaded, saveDialog.chooser());
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.stamp, loaded);
    EXPECT_EQ(text.toStdString(), "The file " + part +
                                      " is read-only. Nothing was saved; the original file is "
                                      "unchanged. Use Save As to keep the edits in another file.");
    EXPECT_EQ(readBytes(part), "G00X0.\n");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

TEST_F(SaveTest, SaveAsWritesANewFileAndMakesItTheFileInView) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\r\n");
    const FileStamp loaded = stampFile(part);
    const std::string copy = path("COPY.NC");
    saveDialog.answer(copy);
    std::vector<std::string> lines;
    readNextReport(lines);

    const TextFormat crlf{TextEncoding::Utf8, LineEnding::CrLf};
    const EditorSaveOutcome outcome =
        saveEditorTextAs(nullptr, part, "G01X1.\n", crlf, loaded, saveDialog.chooser());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, copy);
    EXPECT_EQ(outcome.stamp, stampFile(copy));
    EXPECT_EQ(readBytes(copy), "G01X1.\r\n");  // in the format of the file in view
    EXPECT_EQ(readBytes(part), "G00X0.\r\n");
    EXPECT_EQ(lines.back(), "There was no old file, so no backup was needed.");
    EXPECT_EQ(files(), QStringList({"COPY.NC", "PART.NC"}));
}

TEST_F(SaveTest, SaveAsOverAnotherFileKeepsItAsTheBackup) {
    const std::string part = path("PART.NC");
    const std::string other = path("OTHER.NC");
    writeBytes(part, "G00X0.\n");
    writeBytes(other, "(OTHER)\n");
    // The dialog has asked before it let the user choose a file that exists.
    saveDialog.answer(other);
    std::vector<std::string> lines;
    readNextReport(lines);

    const EditorSaveOutcome outcome =
        saveEditorTextAs(nullptr, part, "G01X1.\n", utf8Lf, stampFile(part), saveDialog.chooser());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, other);
    EXPECT_EQ(readBytes(other), "G01X1.\n");
    EXPECT_EQ(readBytes(path("OTHER_old.NC")), "(OTHER)\n");
    EXPECT_EQ(readBytes(part), "G00X0.\n");
    EXPECT_EQ(lines.back(), "Backup file: " + path("OTHER_old.NC"));
}

// Chosen again, the file in view is saved as the save button does: checked against the load.
TEST_F(ChangedOnDiskTest, SaveAsOfTheFileInViewAsksToo) {
    saveDialog.answer(part);
    answerNextQuestion(QMessageBox::No, question, lines);
    const EditorSaveOutcome outcome =
        saveEditorTextAs(nullptr, part, "G01X1.\n", utf8Lf, loaded, saveDialog.chooser());
    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(question.toStdString().find("was changed by another program"), std::string::npos);
    EXPECT_EQ(readBytes(part), "(ANOTHER PROGRAM)\n");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

TEST_F(SaveTest, CancelledSaveAsKeepsTheFileInView) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    const FileStamp loaded = stampFile(part);
    saveDialog.cancel();
    const EditorSaveOutcome outcome =
        saveEditorTextAs(nullptr, part, "G01X1.\n", utf8Lf, loaded, saveDialog.chooser());
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.path, part);
    EXPECT_EQ(outcome.stamp, loaded);
    EXPECT_EQ(readBytes(part), "G00X0.\n");
}

TEST(WorkingCopyTest, PrivateFolderPerInstanceRemovedAtTheEnd) {
    QString folder;
    {
        WorkingCopy copy;
        WorkingCopy other;
        ASSERT_FALSE(copy.Path().empty());
        EXPECT_EQ(copy.FileName(), "TolvexTemp.txt");
        EXPECT_EQ(QFileInfo(QString::fromStdString(copy.Path())).fileName(), "TolvexTemp.txt");
        EXPECT_NE(copy.Path(), other.Path());
        folder = QFileInfo(QString::fromStdString(copy.Path())).path();
        const auto permissions = std::filesystem::status(folder.toStdString()).permissions();
        EXPECT_EQ(permissions, std::filesystem::perms::owner_all);

        ASSERT_TRUE(copy.Create(nullptr));
        EXPECT_TRUE(copy.Write("G01X1.\n"));
        EXPECT_EQ(readBytes(copy.Path()), "G01X1.\n");
        ASSERT_TRUE(copy.Create(nullptr));
        EXPECT_EQ(readBytes(copy.Path()), "");
        copy.Remove();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(copy.Path())));
        EXPECT_TRUE(copy.Create(nullptr));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
}  // namespace tolvex
