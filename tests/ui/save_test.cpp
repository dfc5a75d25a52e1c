#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "modal_helper.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/save_dialog_helper.h"
#include "ui/message_dialog.h"
#include "ui/program_saver.h"
#include "ui/working_copy.h"
#include "util/encoding.h"

namespace tolvex {
namespace {

using tolvex::testing::chooseInNextSaveDialog;
using tolvex::testing::handleNextModal;
using tolvex::testing::readBytes;
using tolvex::testing::writeBytes;

class SaveTest : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    const TextFormat utf8Lf{};
};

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
    EXPECT_EQ(files(), QStringList({"PART.NC", "PART_old-01.NC", "PART_old.NC"}));
}

TEST_F(SaveTest, FileWithoutExtension) {
    const std::string prog = path("PROG");
    writeBytes(prog, "OLD");
    const SaveResult result = ProgramSaver().SaveOver(prog, "NEW", utf8Lf);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(readBytes(prog), "NEW");
    EXPECT_EQ(readBytes(path("PROG_old")), "OLD");
}

TEST_F(SaveTest, NewFileKeepsThePermissionsOfTheOld) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    QFile::setPermissions(QString::fromStdString(part), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(ProgramSaver().SaveOver(part, "NEW", utf8Lf).saved);
    EXPECT_EQ(std::filesystem::status(part).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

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

TEST_F(SaveTest, FailingRenameLeavesTheFileUntouchedAndWritesNothing) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    SaveFileOps ops = SaveFileOps::system();
    ops.rename = [](const std::string&, const std::string&) { return false; };
    bool wrote = false;
    ops.writeReplacing = [&](const std::string&, const std::string&) {
        wrote = true;
        return std::string();
    };

    const SaveResult result = ProgramSaver(ops).SaveOver(part, "NEW", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(readBytes(part), "OLD");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));

    // The user is told, in a message box.
    QString caption;
    QString text;
    handleNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        text = qobject_cast<QMessageBox*>(modal)->text();
    });
    showSaveResult(nullptr, result);
    EXPECT_EQ(caption, "Message");
    EXPECT_EQ(text.toStdString(), "The file could not be renamed to " + path("PART_old.NC") +
                                      ", so the old file could not be kept. Nothing was saved.");
}

TEST_F(SaveTest, FailingWritePutsTheOriginalBack) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    SaveFileOps ops = SaveFileOps::system();
    ops.writeReplacing = [](const std::string&, const std::string&) {
        return std::string("No space left on device");
    };

    const SaveResult result = ProgramSaver(ops).SaveOver(part, "NEW", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.failure, "The file " + part +
                                  " could not be written (No space left on device). The original "
                                  "file is unchanged.");
    EXPECT_EQ(readBytes(part), "OLD");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
}

TEST_F(SaveTest, FailingWriteAndRestoreSaysWhereTheOriginalIs) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD");
    SaveFileOps ops = SaveFileOps::system();
    const auto realRename = ops.rename;
    int renames = 0;
    ops.rename = [&](const std::string& from, const std::string& to) {
        return ++renames == 1 && realRename(from, to);
    };
    ops.writeReplacing = [](const std::string&, const std::string&) {
        return std::string("I/O error");
    };

    const SaveResult result = ProgramSaver(ops).SaveOver(part, "NEW", utf8Lf);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.failure.find("The original file is kept as " + path("PART_old.NC")),
              std::string::npos);
    EXPECT_EQ(readBytes(path("PART_old.NC")), "OLD");
}

TEST_F(SaveTest, NewFileIsUtf8WithoutBackup) {
    const std::string chosen = path("new.nc");
    const SaveResult result = ProgramSaver().SaveNew(chosen, "(加工)\nG01X1.\n");
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.backupPath.empty());
    EXPECT_EQ(readBytes(chosen), "(加工)\nG01X1.\n");
    EXPECT_EQ(files(), QStringList({"new.nc"}));
}

TEST_F(SaveTest, WriteIntoAMissingFolderFails) {
    const SaveResult result = ProgramSaver().SaveNew(path("no/such/new.nc"), "G01\n");
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.failure.find("Nothing was saved."), std::string::npos);
}

TEST_F(SaveTest, SuccessShowsBothLines) {
    std::vector<std::string> lines;
    int width = 0;
    handleNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TMessageDlg_Form*>(modal);
        ASSERT_NE(dialog, nullptr);
        lines = dialog->lines;
        width = dialog->width();
    });
    SaveResult saved;
    saved.saved = true;
    showSaveResult(nullptr, saved);
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "The original file was saved with \"old\" added."}));
    EXPECT_EQ(width, 510);
}

TEST_F(SaveTest, SaveButtonWritesTheFileInViewAndReports) {
    const std::string part = path("PART.NC");
    writeBytes(part, "OLD\r\n");
    std::vector<std::string> lines;
    handleNextModal([&](QWidget* modal) { lines = qobject_cast<TMessageDlg_Form*>(modal)->lines; });
    const TextFormat crlf{TextEncoding::Utf8, LineEnding::CrLf};
    EXPECT_EQ(saveEditorText(nullptr, part, "NEW\n", crlf), part);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(readBytes(part), "NEW\r\n");
    EXPECT_EQ(readBytes(path("PART_old.NC")), "OLD\r\n");
}

TEST_F(SaveTest, WithoutAFileTheSaveDialogChoosesTheName) {
    const std::string chosen = path("typed.nc");
    std::vector<std::string> lines;
    chooseInNextSaveDialog(chosen, lines);
    EXPECT_EQ(saveEditorText(nullptr, "", "g01x1.\n", utf8Lf), chosen);
    EXPECT_EQ(readBytes(chosen), "g01x1.\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "The original file was saved with \"old\" added."}));
    EXPECT_EQ(files(), QStringList({"typed.nc"}));
}

TEST_F(SaveTest, CancelledSaveDialogWritesNothing) {
    handleNextModal();
    EXPECT_EQ(saveEditorText(nullptr, "", "G01\n", utf8Lf), "");
    EXPECT_TRUE(files().isEmpty());
}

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
        ASSERT_TRUE(copy.create(nullptr));
        EXPECT_EQ(readBytes(copy.path()), "");
        copy.remove();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(copy.path())));
        EXPECT_TRUE(copy.create(nullptr));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
}  // namespace tolvex
