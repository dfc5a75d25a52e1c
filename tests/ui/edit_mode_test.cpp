/*
 * Drives the main window through its edit mode. Cases cover entering edit mode, the update that
 * interprets the edited text and returns to check mode, the private working copy it writes, saving
 * with a backup, failures while making the copy or the backup, the save dialog for text with no
 * file, byte-identical round trips of unedited files, and the help, about and web-page actions.
 * EditModeTest adds a temporary folder to WindowTest, whose window, controls, open helper and
 * modal and file-dialog fakes the cases use. The steps run in the order the window needs: open,
 * enter edit mode, update, then save. The save button is shown again only after an update that had
 * text.
 */
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/save_file_ops.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/modal_helper.h"
#include "tests/ui/url_recorder.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/help_text.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/web_page.h"
#include "ui/document/editor_file_text.h"
#include "ui/views/standard_colors.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using tolvex::testing::ExpectedModals;
using tolvex::testing::readBytes;
using tolvex::testing::UrlRecorder;
using tolvex::testing::WindowTest;
using tolvex::testing::writeBytes;

// The backup a save's report names; the careful save's own tests say how it is named.
std::string reportedBackup(const std::vector<std::string>& lines) {
    const std::string prefix = "Backup file: ";
    if (lines.size() != 3 || lines.front() != "File saved successfully." ||
        !lines.back().starts_with(prefix)) {
        ADD_FAILURE() << "not the report of a save that kept a backup";
        return {};
    }
    return lines.back().substr(prefix.size());
}

// The mask drops the alpha byte, so only red, green and blue are compared. The first pixel that is
// not white returns false at once, and an empty picture counts as white.
bool allWhite(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                return false;
            }
        }
    }
    return true;
}

class EditModeTest : public WindowTest {
  protected:
    QString editorText() { return programText(); }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Regular files only, sorted by name, so a backup left in the folder shows up in the list.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // An ASSERT in a helper returns only from the helper, so the calling test goes on even if edit
    // mode was not reached.
    void enterEditMode() {
        QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);
        ASSERT_TRUE(control<QRadioButton>("rbtnEdit")->isChecked());
    }

    // Edit mode, the editor's text replaced by `text` (unless null), then "更新".
    void update(const char* text = nullptr) {
        enterEditMode();
        if (text != nullptr) {
            // Select all followed by an insert replaces the whole text in one step, as pasting
            // over a full selection would.
            editor()->selectAll();
            editor()->insertPlainText(QString::fromUtf8(text));
        }
        QTest::mouseClick(control<QPushButton>("bbtnRead"), Qt::LeftButton);
        // The update must be finished before callers read the geometry, the caret or the working
        // copy.
        ASSERT_FALSE(window->IsLoading());
    }

    // "ファイル保存"; returns the lines of the message dialog that reports the save.
    std::vector<std::string> save() {
        std::vector<std::string> lines;
        ExpectedModals report;
        report.expect([&lines](QWidget* modal) {
            // A modal that is not the message dialog leaves the lines empty, and reportedBackup
            // then reports the failure.
            if (auto* dialog = qobject_cast<TMessageDlg_Form*>(modal)) {
                lines = dialog->lines;
            }
        });
        QTest::mouseClick(control<QPushButton>("bbtnReplace"), Qt::LeftButton);
        report.finish();
        return lines;
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed, so every case
    // starts with a folder of its own.
    QTemporaryDir dir;
};

TEST_F(EditModeTest, EditModeMakesTheEditorWritableAndYellowAndHidesCheck) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G01X10.Y10.\nG01X20.\n");
    open(part);
    // The picture is non-blank before edit mode, so the blank picture afterwards shows that
    // entering edit mode cleared it.
    ASSERT_FALSE(allWhite(window->Picture()));  // the axes

    enterEditMode();
    EXPECT_FALSE(editor()->isReadOnly());
    EXPECT_EQ(editor()->palette().color(QPalette::Base), colorFromBgr(clYellow));
    EXPECT_TRUE(control<QRadioButton>("rbtnCheck")->isHidden());
    EXPECT_FALSE(control<QPushButton>("bbtnRead")->isHidden());
    EXPECT_TRUE(control<QPushButton>("bbtnReplace")->isHidden());
    EXPECT_TRUE(allWhite(window->Picture()));

    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), "Y5.");
    // Typing at the end goes after the file's final line break, so "Y5." lands on a line of its
    // own.
    EXPECT_EQ(editorText().toStdString(), "G01X10.Y10.\nG01X20.\nY5.");
    // Stepping is off while editing: the picture stays blank.
    QTest::keyClick(editor(), Qt::Key_Up);
    EXPECT_TRUE(allWhite(window->Picture()));
}

TEST_F(EditModeTest, UpdateInterpretsTheEditedTextAndReturnsToCheckMode) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G01X1.\n");
    open(part);
    update("g01 x10. y20.\nG00X30.\n");

    EXPECT_TRUE(control<QRadioButton>("rbtnCheck")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("rbtnCheck")->isHidden());
    EXPECT_FALSE(control<QRadioButton>("rbtnEdit")->isChecked());
    EXPECT_TRUE(control<QPushButton>("bbtnRead")->isHidden());
    EXPECT_FALSE(control<QPushButton>("bbtnReplace")->isHidden());
    EXPECT_TRUE(editor()->isReadOnly());
    EXPECT_EQ(editor()->palette().color(QPalette::Base), colorFromBgr(clWindow));
    EXPECT_EQ(caretLine(*view()), 1);
    EXPECT_EQ(view()->CaretColumn(), 0);

    // Shown as typed, interpreted upper-cased.
    EXPECT_EQ(editorText(), "g01 x10. y20.\nG00X30.\n");
    const kNcGeometry& geometry = window->NcGeometry();
    ASSERT_EQ(geometry.BlockCount(), 3);
    EXPECT_EQ(geometry.AbsoluteX(1), 10);
    EXPECT_EQ(geometry.AbsoluteY(1), 20);
    EXPECT_EQ(geometry.AbsoluteX(2), 30);
    EXPECT_EQ(window->CurrentLine(), 1);
    EXPECT_EQ(readBytes(window->WorkFilePath()), "g01 x10. y20.\nG00X30.\n");

    // The update does not touch the file in view.
    EXPECT_EQ(readBytes(part), "G01X1.\n");
    EXPECT_EQ(control<QAction>("menuFileName")->text().toStdString(), part);
}

// An empty update still writes an empty working copy and returns to check mode, but the save
// button stays hidden.
TEST_F(EditModeTest, UpdateWithAnEmptyEditorReturnsToCheckModeAndDrawsNothing) {
    enterEditMode();
    ASSERT_TRUE(editorText().isEmpty());
    QTest::mouseClick(control<QPushButton>("bbtnRead"), Qt::LeftButton);
    EXPECT_TRUE(control<QRadioButton>("rbtnCheck")->isChecked());
    EXPECT_TRUE(editor()->isReadOnly());
    EXPECT_TRUE(control<QPushButton>("bbtnReplace")->isHidden());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(window->WorkFilePath())));
    EXPECT_EQ(readBytes(window->WorkFilePath()), "");
    EXPECT_TRUE(allWhite(window->Picture()));
}

// The working copy lies outside the program's folder, and a second window gets a path of its own,
// so two windows never share a copy.
TEST_F(EditModeTest, WorkingCopyIsPrivateAndGoesWhenTheWindowCloses) {
    const std::string copy = window->WorkFilePath();
    EXPECT_EQ(QFileInfo(QString::fromStdString(copy)).fileName(), "TolvexTemp.txt");
    EXPECT_FALSE(QString::fromStdString(copy).startsWith(QCoreApplication::applicationDirPath()));
    update("G01X1.\n");
    ASSERT_EQ(readBytes(copy), "G01X1.\n");

    TTolvex_Form1 other;
    EXPECT_NE(other.WorkFilePath(), copy);

    // The updated text was never saved: the window asks before it goes.
    modals.expect([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Discard)->click();
    });
    window->close();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(copy)));
}

TEST_F(EditModeTest, WorkingCopyThatCannotBeCreatedKeepsEditMode) {
    // Its folder gone, the copy cannot be made, for root too.
    const QString folder = QFileInfo(QString::fromStdString(window->WorkFilePath())).path();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    enterEditMode();
    QTest::keyClicks(editor(), "G01X1.");

    QString boxCaption;
    std::vector<std::string> dialogLines;
    int dialogWidth = 0;
    // The two modals come one after the other: the callback for the error box registers the
    // callback for the message dialog that follows it, which checks their order.
    modals.expect([&](QWidget* box) {
        boxCaption = box->windowTitle();
        modals.expect([&](QWidget* modal) {
            auto* dialog = qobject_cast<TMessageDlg_Form*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialogLines = dialog->lines;
            dialogWidth = dialog->width();
        });
    });
    QTest::mouseClick(control<QPushButton>("bbtnRead"), Qt::LeftButton);

    EXPECT_EQ(boxCaption, "File Open Error");
    EXPECT_EQ(dialogLines, (std::vector<std::string>{"Error!", "[ TolvexTemp.txt ]",
                                                     "The template file could not be created."}));
    // 330 is the message dialog's width for a 300-wide text, as in the dialog tests.
    EXPECT_EQ(dialogWidth, 330);
    // Failing to make the copy keeps edit mode and the typed text, so nothing typed is lost.
    EXPECT_TRUE(control<QRadioButton>("rbtnEdit")->isChecked());
    EXPECT_FALSE(editor()->isReadOnly());
    EXPECT_EQ(editorText(), "G01X1.");
}

// The window hands the editor's text to the careful save and reports the backup it made.
TEST_F(EditModeTest, SaveWritesTheEditedTextAndReportsTheBackup) {
    const std::string part = path("PART.NC");
    writeBytes(part, "G00X0.\n");
    open(part);

    update("G01X1.\n");
    const std::string backup = reportedBackup(save());
    EXPECT_EQ(readBytes(part), "G01X1.\n");
    EXPECT_EQ(readBytes(backup), "G00X0.\n");
    // Only the saved file and its backup are in the folder.
    EXPECT_EQ(files().size(), 2);
    // Saving reloads nothing.
    EXPECT_EQ(editorText(), "G01X1.\n");
}

// Both ways of making the backup fail with EIO: link always fails, and open fails only for the
// backup's path, so the original can still be read. The save must stop before writing anything.
TEST_F(EditModeTest, FailingBackupLeavesTheFileUntouchedAndTellsTheUser) {
    const std::string part = path("PART.NC");
    const std::string backup = path("PART_old.NC");
    writeBytes(part, "G00X0.\n");
    open(part);
    SaveFileOps ops = SaveFileOps::system();
    ops.link = [](const std::string&, const std::string&) {
        errno = EIO;
        return -1;
    };
    // realOpen is captured from the system ops before ops.open is replaced, so the wrapper calls
    // the real open and not itself.
    ops.open = [backup, realOpen = ops.open](const std::string& name, int flags, mode_t mode) {
        if (name == backup) {
            errno = EIO;
            return -1;
        }
        return realOpen(name, flags, mode);
    };
    // The ops are set before the update and the save, so the save uses them.
    window->SetSaveFileOps(ops);
    update("G01X1.\n");

    QString caption;
    QString text;
    modals.expect([&](QWidget* modal) {
        caption = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
        }
    });
    QTest::mouseClick(control<QPushButton>("bbtnReplace"), Qt::LeftButton);

    EXPECT_EQ(caption, "Message");
    // "Input/output error" is the system text for EIO, set in errno by both fakes.
    EXPECT_EQ(text.toStdString(), "The file " + part + " could not be kept as " + backup +
                                      " (Input/output error). Nothing was saved; the original "
                                      "file is unchanged.");
    EXPECT_EQ(readBytes(part), "G00X0.\n");
    EXPECT_EQ(files(), QStringList({"PART.NC"}));
    EXPECT_EQ(editorText(), "G01X1.\n");
}

TEST_F(EditModeTest, TypedTextWithoutAFileIsSavedThroughTheSaveDialog) {
    const std::string chosen = path("typed.nc");
    update("g01x1.\n");
    ASSERT_FALSE(control<QPushButton>("bbtnReplace")->isHidden());

    // There is no file in view, so saving asks through the save dialog; the fake's answer must be
    // set before the click.
    fileDialogs.answer(chosen);
    std::vector<std::string> lines;
    modals.expect([&lines](QWidget* report) {
        auto* dialog = qobject_cast<TMessageDlg_Form*>(report);
        ASSERT_NE(dialog, nullptr);
        lines = dialog->lines;
    });
    QTest::mouseClick(control<QPushButton>("bbtnReplace"), Qt::LeftButton);
    EXPECT_EQ(lines, (std::vector<std::string>{"File saved successfully.",
                                               "There was no old file, so no backup was needed."}));
    EXPECT_EQ(readBytes(chosen), "g01x1.\n");

    // The chosen file is now the one in view: the next save keeps it as the backup.
    update("g01x2.\n");
    const std::string backup = reportedBackup(save());
    EXPECT_EQ(readBytes(chosen), "g01x2.\n");
    EXPECT_EQ(readBytes(backup), "g01x1.\n");
}

// The bytes are raw: they carry the encoding and the line ends the round trip must keep.
struct RoundTripCase {
    const char* name;
    std::string bytes;
};

class UneditedSaveTest : public EditModeTest,
                         public ::testing::WithParamInterface<RoundTripCase> {};

// Loaded in the window, updated through the working copy (UTF-8) without a change and saved:
// the file keeps the encoding and line ends it was opened with, byte for byte.
TEST_P(UneditedSaveTest, WritesTheFileBackByteIdentical) {
    const std::string part = path("PART.NC");
    writeBytes(part, GetParam().bytes);
    open(part);
    // With no text given, the update keeps the editor exactly as loaded.
    update();
    const std::string backup = reportedBackup(save());
    EXPECT_EQ(readBytes(part), GetParam().bytes);
    EXPECT_EQ(readBytes(backup), GetParam().bytes);
}

// Each case tests a different conversion: a double-byte file with CRLF, single-byte text with a
// lone CR, a UTF-8 byte order mark, and a last line without a break.
INSTANTIATE_TEST_SUITE_P(
    Encodings, UneditedSaveTest,
    ::testing::Values(
        // "(加工)" in Shift-JIS.
        RoundTripCase{"ShiftJisCrLf", "G01X1.\r\n(\x89\xC1\x8D\x48)\r\nG00X0.\r\n"},
        // A no-break space and a carriage return inside a line.
        RoundTripCase{"Latin1NoBreakSpaceLoneCr", "G01X1.\xA0(caf\xE9)\rY2.\nG00X0.\n"},
        RoundTripCase{"Utf8WithBom", "\xEF\xBB\xBFG01X1.(\xC3\xA9)\n"},
        RoundTripCase{"NoFinalLineBreak", "G01X1.\r\nG00X0."}),
    CaseName());

// editorFileText turns what the editor holds back into file bytes. The editor's marks for a line
// separator and for a lone carriage return map back to LF and CR, and other characters stay as
// they are.
TEST(EditorFileTextTest, KeepsWhatTheUserSees) {
    struct Case {
        const char* shown;
        std::string expected;
    };
    const Case cases[] = {
        {"G01\xC2\xA0X1.", "G01\xC2\xA0X1."},  // no-break space
        {"A\nB\n", "A\nB\n"},
        {"A\xE2\x80\xA8"
         "B",
         "A\nB"},  // Shift+Enter's line separator
        {"A\xE2\x90\x8D"
         "B",
         "A\rB"},  // the symbol for a lone carriage return
    };
    for (const Case& c : cases) {
        QPlainTextEdit edit;
        edit.setPlainText(QString::fromUtf8(c.shown));
        EXPECT_EQ(editorFileText(edit), c.expected) << c.shown;
    }
}

// The menu opens the same dialog makeHelpDialog builds: 13 lines, 510 wide, one button, 50 pixels
// right of and below the window.
TEST_F(EditModeTest, HelpMenuShowsThirteenLines510Wide) {
    std::vector<std::string> lines;
    int width = 0;
    QPoint at;
    int buttons = -1;
    modals.expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<TMessageDlg_Form*>(modal);
        ASSERT_NE(dialog, nullptr);
        lines = dialog->lines;
        width = dialog->width();
        at = dialog->pos();
        buttons = dialog->buttonSet;
    });
    control<QAction>("Help1")->trigger();
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines, helpLines());
    EXPECT_EQ(width, 510);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(at, window->pos() + QPoint(50, 50));
}

TEST_F(EditModeTest, AboutMenuShowsTheAboutBox) {
    QString caption;
    QPoint at;
    modals.expect([&](QWidget* modal) {
        ASSERT_NE(qobject_cast<TAboutBox*>(modal), nullptr);
        caption = modal->windowTitle();
        at = modal->pos();
    });
    control<QAction>("About1")->trigger();
    EXPECT_EQ(caption, "バージョン情報");
    EXPECT_EQ(at, window->pos() + QPoint(50, 50));
}

// The icon and a point at (2, 2) on its panel each open the page, so the recorder must hold the
// address twice. The handler is removed before the checks, so a failure cannot leave it installed.
TEST_F(EditModeTest, IconPanelOpensTheWebPageUnderAHandCursor) {
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    auto* panel = control<QWidget>("Panel3");
    auto* icon = control<QLabel>("imgIcon");
    QTest::mouseClick(icon, Qt::LeftButton);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(recorder.opened, QList<QUrl>({QUrl(kWebAddress), QUrl(kWebAddress)}));
    EXPECT_EQ(panel->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(icon->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace tolvex
