// The file menu (open, recent files, reload, save picture, quit), the settings kept between runs,
// opening at a line, and reloading a file another program changed.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/modal_helper.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialogs/file_questions.h"
#include "ui/window/app_settings.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::readBytes;
using testing::waitFor;
using testing::WindowTest;
using testing::writeBytes;

// Each test writes its programs into its own temporary directory. The window, fileDialogs and
// modals members come from WindowTest.
class FileMenuTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Without a valid directory every path() would point nowhere, so the test stops here
        // rather than failing later on missing files.
        ASSERT_TRUE(dir.isValid());
    }

    // Joins `name` onto the temporary directory, so path("part.nc") is "<dir>/part.nc"; a relative
    // form such as "parts/PART.NC" keeps its subfolder.
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QAction* action(const char* name) { return control<QAction>(name); }
    // The window shows the program in view as the text of the menuFileName menu-bar entry, and the
    // tests compare it with the full path.
    QString fileInView() { return action("menuFileName")->text(); }

    // A program of `lines` feed moves, line k going to X k.
    std::string writeProgram(const char* name, int lines) {
        // With lines = 3 the text is "G01X1.\nG01X2.\nG01X3.\n". An existing file of that name is
        // overwritten, which the reload tests use to change the program under the same name.
        std::string text;
        for (int k = 1; k <= lines; ++k) {
            text += "G01X" + std::to_string(k) + ".\n";
        }
        writeBytes(path(name), text);
        return path(name);
    }

    QTemporaryDir dir;
};

TEST_F(FileMenuTest, IsTheFirstEntryOfTheMenuBarWithItsShortcuts) {
    const QList<QAction*> bar = window->menuBar()->actions();
    // Six entries are needed so that indexes 0 to 5 below are all valid.
    ASSERT_GE(bar.size(), 6);
    EXPECT_EQ(bar.at(0)->text(), QStringLiteral("ファイル"));
    EXPECT_EQ(bar.at(1)->text(), QStringLiteral("View"));
    // The entries of the form follow in their order.
    EXPECT_EQ(bar.at(2)->objectName(), QStringLiteral("About1"));
    EXPECT_EQ(bar.at(3)->objectName(), QStringLiteral("Help1"));
    EXPECT_EQ(bar.at(4)->objectName(), QStringLiteral("Space"));
    EXPECT_EQ(bar.at(5)->objectName(), QStringLiteral("menuFileName"));

    // Each expected shortcut, paired with the object name of the action that should carry it.
    const struct {
        const char* name;
        QKeySequence keys;
    } shortcuts[] = {
        {"actionOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"actionReload", QKeySequence(Qt::Key_F5)},
        {"actionSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"actionSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"actionQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    auto* menu = control<QMenu>("menuFile");
    // Each entry must both carry its shortcut and sit in the File menu, so a right shortcut on an
    // action outside the menu still fails.
    for (const auto& s : shortcuts) {
        QAction* entry = action(s.name);
        EXPECT_EQ(entry->shortcut(), s.keys) << s.name;
        EXPECT_TRUE(menu->actions().contains(entry)) << s.name;
    }
    // Save Picture is only checked for its place in the menu, not for a shortcut.
    EXPECT_TRUE(menu->actions().contains(action("actionSavePicture")));
}

TEST_F(FileMenuTest, OpenChoosesAProgramInTheDialog) {
    const std::string part = writeProgram("part.ngc", 3);
    // The answer is queued before the trigger, because the Open dialog is asked during trigger()
    // itself.
    fileDialogs.answer(part);
    action("actionOpen")->trigger();
    waitForLoad();
    EXPECT_EQ(fileInView(), QString::fromStdString(part));
    // Three lines written give four blocks: the window counts one block more than the program's
    // lines.
    EXPECT_EQ(window->NcGeometry().BlockCount(), 4);
    ASSERT_EQ(fileDialogs.asked().size(), 1u);
    EXPECT_EQ(fileDialogs.asked().at(0).purpose, FileQuestion::Purpose::Open);
    const QStringList filters = fileDialogs.asked().at(0).filters;
    ASSERT_FALSE(filters.isEmpty());
    // The first filter must list every NC pattern, with .nc in both cases; the last one is the
    // catch-all.
    for (const char* pattern : {"*.nc", "*.NC", "*.ngc", "*.tap", "*.cnc", "*.txt"}) {
        EXPECT_TRUE(filters.first().contains(QLatin1String(pattern))) << pattern;
    }
    EXPECT_TRUE(filters.last().contains(QStringLiteral("*")));
    // Choosing a file remembers its folder as the last folder.
    EXPECT_EQ(AppSettings::LastFolder(), dir.path());
}

// Picks which question builder a case calls.
enum class Dialog { Open, SaveAs, SavePicture };

struct QuestionCase {
    const char* name;
    Dialog dialog;
    const char* program;  // in view
    const char* lastFolder;
    const char* folder;     // where the dialog starts
    const char* suggested;  // the file it fills in
};

// Open and Save As start in the folder of the program in view, or in the last folder when there is
// none. The picture replaces only the last suffix, so side.v2.nc gives side.v2.png. An empty last
// folder does not matter while a program is in view.
const QuestionCase kQuestions[] = {
    {"OpenInTheProgramsFolder", Dialog::Open, "/work/parts/PART.NC", "/work/old", "/work/parts",
     ""},
    {"OpenWithoutAProgramWhereTheLastChoiceWas", Dialog::Open, "", "/work/old", "/work/old", ""},
    {"SaveAsOfferTheProgram", Dialog::SaveAs, "/work/parts/PART.NC", "/work/old", "/work/parts",
     "/work/parts/PART.NC"},
    {"SaveAsWithoutAProgram", Dialog::SaveAs, "", "/work/old", "/work/old", ""},
    {"PictureBesideTheProgram", Dialog::SavePicture, "/work/parts/PART.NC", "/work/old",
     "/work/parts", "/work/parts/PART.png"},
    {"PictureOfADottedName", Dialog::SavePicture, "/work/parts/side.v2.nc", "", "/work/parts",
     "/work/parts/side.v2.png"},
    {"PictureWithoutAProgram", Dialog::SavePicture, "", "/work/old", "/work/old", ""},
};

// No window here: the question builders are called directly.
class FileQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(FileQuestionTest, StartsBesideTheProgramInView) {
    const QuestionCase& c = GetParam();
    const QString last = QString::fromLatin1(c.lastFolder);
    const FileQuestion question = c.dialog == Dialog::Open ? openProgramQuestion(c.program, last)
                                  : c.dialog == Dialog::SaveAs
                                      ? saveProgramQuestion(c.program, last)
                                      : savePictureQuestion(c.program, last);
    EXPECT_EQ(question.folder, QString::fromLatin1(c.folder));
    EXPECT_EQ(question.suggested, QString::fromLatin1(c.suggested));
    // Save As and Save Picture both ask a Save question; only Open asks an Open one.
    EXPECT_EQ(question.purpose,
              c.dialog == Dialog::Open ? FileQuestion::Purpose::Open : FileQuestion::Purpose::Save);
    if (c.dialog == Dialog::SaveAs) {
        // NC programs first and all files second, as Open lists them.
        EXPECT_EQ(question.filters, openProgramQuestion(c.program, last).filters);
    }
    if (c.dialog == Dialog::SavePicture) {
        EXPECT_EQ(question.filters, QStringList({QStringLiteral("PNG image (*.png)")}));
        EXPECT_EQ(question.defaultSuffix, QStringLiteral("png"));
    }
}

// The fourth argument is gtest's name generator, which names each instance.
INSTANTIATE_TEST_SUITE_P(Dialogs, FileQuestionTest, ::testing::ValuesIn(kQuestions), CaseName());

// The window asks its dialogs about the program in view, not about the folder it started in.
TEST_F(FileMenuTest, DialogsStartBesideTheProgramInView) {
    // The program lives in a subfolder so that its folder differs from the last folder set below.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("parts")));
    const std::string part = writeProgram("parts/PART.NC", 2);
    // The last folder is the top directory; the dialogs must prefer the program's folder, parts,
    // over it.
    AppSettings::SetLastFolder(dir.path());
    open(part);
    const QString folder = dir.filePath(QStringLiteral("parts"));

    // Each cancel is queued just before its action, so every dialog gets an empty answer and
    // asked() records the three questions in order.
    fileDialogs.cancel();
    action("actionOpen")->trigger();
    fileDialogs.cancel();
    action("actionSavePicture")->trigger();
    // Save As is asked from Edit mode.
    switchToEditMode();
    fileDialogs.cancel();
    action("actionSaveAs")->trigger();

    ASSERT_EQ(fileDialogs.asked().size(), 3u);
    const FileQuestion& opened = fileDialogs.asked().at(0);
    const FileQuestion& picture = fileDialogs.asked().at(1);
    const FileQuestion& savedAs = fileDialogs.asked().at(2);
    EXPECT_EQ(opened.folder, folder);
    EXPECT_EQ(picture.suggested, dir.filePath(QStringLiteral("parts/PART.png")));
    EXPECT_EQ(savedAs.suggested, QString::fromStdString(part));
    EXPECT_EQ(savedAs.filters, opened.filters);
    // Cancelled, nothing was written.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({QStringLiteral("PART.NC")}));
}

TEST_F(FileMenuTest, RecentFilesKeepTheLastTenNewestFirst) {
    std::vector<std::string> programs;
    // After twelve opens the list holds p11 down to p2; p0 and p1 have fallen off the cap of ten.
    for (int k = 0; k < 12; ++k) {
        const std::string name = std::string("p").append(std::to_string(k)).append(".nc");
        programs.push_back(writeProgram(name.c_str(), 1));
        open(programs.back());
    }
    // Reopening p5 moves it to the front without a duplicate: p5, p11, p10, p9, and so on, still
    // ten entries.
    open(programs.at(5));  // opened again: to the front, once
    const QStringList recent = AppSettings::RecentFiles();
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.at(0), QString::fromStdString(programs.at(5)));
    EXPECT_EQ(recent.at(1), QString::fromStdString(programs.at(11)));
    EXPECT_EQ(recent.count(QString::fromStdString(programs.at(5))), 1);
    EXPECT_FALSE(recent.contains(QString::fromStdString(programs.at(0))));

    // The submenu lists them and opens the one chosen.
    auto* menu = control<QMenu>("menuRecent");
    // The submenu is filled when it is about to show, so the signal is emitted before its actions
    // are read.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 10);
    // Entry 3 is p9 by the order traced above.
    menu->actions().at(3)->trigger();
    waitForLoad();
    EXPECT_EQ(fileInView(), recent.at(3));
}

// Runs the rest of its scope in `folder`, as a user who started Tolvex there.
class WorkingFolder {
  public:
    // Remembers the current folder so the destructor can return to it. EXPECT is used rather than
    // ASSERT because a constructor cannot return early.
    explicit WorkingFolder(const QString& folder) : before_(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
    }
    // Restores the folder even when the test has failed in between, so later tests do not run in a
    // removed folder.
    ~WorkingFolder() { QDir::setCurrent(before_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    QString before_;
};

// Started as `tolvex nc/t1.nc` in one folder, the entry opens from any other.
TEST_F(FileMenuTest, RecentFilesAreKeptAbsoluteAndOpenFromAnyFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("nc")));
    const std::string program = writeProgram("nc/t1.nc", 2);
    {
        // The scope ends right after the open, so the original folder is back before the list is
        // checked.
        WorkingFolder started(dir.path());
        // A relative path is opened; the recent list must hold its absolute form.
        open("nc/t1.nc");
    }
    const QString absolute = QString::fromStdString(program);
    EXPECT_EQ(AppSettings::RecentFiles(), QStringList({absolute}));

    QTemporaryDir elsewhere;
    // From here on "nc/t1.nc" would resolve inside `elsewhere`, where it does not exist, so only
    // an absolute entry can open.
    WorkingFolder later(elsewhere.path());
    open(writeProgram("other.nc", 3));
    auto* menu = control<QMenu>("menuRecent");
    emit menu->aboutToShow();
    // other.nc is newest at 0, and t1.nc at 1.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(1)->text(), absolute);
    menu->actions().at(1)->trigger();
    waitForLoad();
    // t1.nc has two lines and so three blocks; other.nc would give four.
    EXPECT_EQ(window->NcGeometry().BlockCount(), 3);
    EXPECT_EQ(AppSettings::RecentFiles().first(), absolute);
}

// An entry whose file is gone says so, leaves the list and leaves the program in view as it was.
TEST_F(FileMenuTest, AGoneRecentFileSaysSoAndLeavesTheList) {
    const std::string gone = writeProgram("gone.nc", 1);
    open(gone);
    const std::string kept = writeProgram("kept.nc", 4);
    // kept is opened last, so it heads the list and gone is entry 1.
    open(kept);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));

    auto* menu = control<QMenu>("menuRecent");
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    ASSERT_EQ(menu->actions().at(1)->text(), QString::fromStdString(gone));
    QString caption;
    QString said;
    // The handler receives the message box the failed open raises and records its title and text.
    modals.expect([&](QWidget* modal) {
        caption = modal->windowTitle();
        said = qobject_cast<QMessageBox*>(modal)->text();
    });
    // No waitForLoad follows, because nothing loads.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(caption, QStringLiteral("File Open Error"));
    EXPECT_TRUE(said.contains(QString::fromStdString(gone))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("taken off the recent files"))) << said.toStdString();
    EXPECT_EQ(AppSettings::RecentFiles(), QStringList({QString::fromStdString(kept)}));
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(fileInView(), QString::fromStdString(kept));
    // kept.nc's four lines still give five blocks: the failed entry left the program in view
    // alone.
    EXPECT_EQ(window->NcGeometry().BlockCount(), 5);
}

TEST_F(FileMenuTest, ReloadReadsTheFileAgainAndStaysOnTheLine) {
    const std::string part = writeProgram("part.nc", 5);
    open(part);
    clickLine(4);
    ASSERT_EQ(window->CurrentLine(), 4);

    // The open file is rewritten with eight lines under the same name.
    writeProgram("part.nc", 8);
    action("actionReload")->trigger();
    waitForLoad();
    EXPECT_EQ(window->NcGeometry().BlockCount(), 9);
    EXPECT_EQ(window->CurrentLine(), 4);
    EXPECT_EQ(text("leditX"), QStringLiteral("X4.000"));

    // Shorter now: the last line.
    clickLine(8);
    writeProgram("part.nc", 2);
    action("actionReload")->trigger();
    waitForLoad();
    EXPECT_EQ(window->CurrentLine(), 2);
    EXPECT_EQ(text("leditX"), QStringLiteral("X2.000"));
}

TEST_F(FileMenuTest, SavePictureWritesThePictureShownAndNeverOverTheProgram) {
    const std::string part = writeProgram("part.nc", 3);
    open(part);
    const std::string picture = path("part.png");
    fileDialogs.answer(picture);
    action("actionSavePicture")->trigger();
    // The written PNG is loaded back; both images are converted to RGB32 so a difference only of
    // format or alpha does not fail.
    const QImage saved(QString::fromStdString(picture));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              window->Picture().convertToFormat(QImage::Format_RGB32));

    // The program itself, through a name that ends in .png, is refused.
    const std::string link = path("link.png");
    // link.png is a link to the program, so writing through it would replace the program's bytes.
    ASSERT_TRUE(QFile::link(QString::fromStdString(part), QString::fromStdString(link)));
    // Kept to prove below that the program is byte for byte unchanged.
    const std::string before = readBytes(part);
    // As if the user had confirmed the dialog's own question about replacing the file.
    fileDialogs.answer(link);
    QString refusal;
    modals.expect([&refusal](QWidget* box) { refusal = qobject_cast<QMessageBox*>(box)->text(); });
    action("actionSavePicture")->trigger();
    EXPECT_TRUE(refusal.contains(QStringLiteral("program file"))) << refusal.toStdString();
    EXPECT_EQ(readBytes(part), before);
}

TEST_F(FileMenuTest, QuitAsksAboutUnsavedEdits) {
    const std::string part = writeProgram("part.nc", 2);
    open(part);
    switchToEditMode();
    editor()->moveCursor(QTextCursor::End);
    // Typing at the end makes an unsaved edit, which is what makes Quit ask.
    QTest::keyClicks(editor(), "Y1.");
    QString asked;
    modals.expect([&asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        asked = box->objectName();
        // Cancel on the save question must abandon the quit, so the window stays visible.
        box->button(QMessageBox::Cancel)->click();
    });
    action("actionQuit")->trigger();
    EXPECT_EQ(asked, QStringLiteral("maybeSaveBox"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FileMenuTest, TheWindowAndTheSplitterComeBackAsTheyWereLeft) {
    window->resize(900, 600);
    window->move(140, 120);
    control<QSplitter>("Splitter1")->setSizes({420, 480});
    // Lets the splitter apply the sizes. The sizes it really took, not 420 and 480, are what the
    // next window must restore.
    QCoreApplication::processEvents();
    const QList<int> sizes = control<QSplitter>("Splitter1")->sizes();
    // Closing the first window comes before the second is built, whose layout the test checks.
    window->close();

    // A second window in the same test must come back with the first one's size and splitter.
    TTolvex_Form1 next;
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    // Only the size is compared, not the position given by move().
    EXPECT_EQ(next.size(), QSize(900, 600));
    EXPECT_EQ(next.findChild<QSplitter*>(QStringLiteral("Splitter1"))->sizes(), sizes);
}

TEST_F(FileMenuTest, OpensAtALine) {
    const std::string part = writeProgram("part.nc", 6);
    window->OpenNcFileAt(part, 5);
    waitForLoad();
    EXPECT_EQ(window->CurrentLine(), 5);
    // The caret in the view follows the current line too.
    EXPECT_EQ(caretLine(*view()), 5);
    EXPECT_EQ(text("leditX"), QStringLiteral("X5.000"));

    // Past the end: the last line.
    window->OpenNcFileAt(part, 4000);
    waitForLoad();
    EXPECT_EQ(window->CurrentLine(), 6);

    // From the command line, when the window first shows.
    TTolvex_Form1 other;
    // The path and line are given before show(); loading starts when the window first shows, so
    // the test polls until the load is done and the line is 3.
    other.SetCommandLinePath(part, 3);
    other.show();
    ASSERT_TRUE(waitFor([&other] { return !other.IsLoading() && other.CurrentLine() == 3; }));
}

class FileChangedOnDiskTest : public FileMenuTest {
  protected:
    // Another program replaces the file the way editors do: a new file renamed over it.
    void replaceFromOutside(const std::string& file, const std::string& text) {
        // Writing a .new file and renaming it over the original replaces the file rather than
        // rewriting it in place.
        const std::string temporary = file + ".new";
        writeBytes(temporary, text);
        ASSERT_EQ(std::rename(temporary.c_str(), file.c_str()), 0);
    }
};

TEST_F(FileChangedOnDiskTest, CheckModeReloadsAndStaysOnTheLine) {
    const std::string part = writeProgram("part.nc", 5);
    open(part);
    clickLine(3);
    replaceFromOutside(part, "G01X10.\nG01X20.\nG01X30.\nG01X40.\n");
    ASSERT_TRUE(waitFor([this] { return window->NcGeometry().AbsoluteX(3) == 30; }));
    waitForLoad();
    EXPECT_EQ(window->CurrentLine(), 3);
    EXPECT_EQ(text("leditX"), QStringLiteral("X30.000"));

    // And again: the new file is watched too.
    replaceFromOutside(part, "G01X7.\n");
    // One line gives two blocks, which shows the replaced file is watched as well.
    ASSERT_TRUE(waitFor([this] { return window->NcGeometry().BlockCount() == 2; }));
}

TEST_F(FileChangedOnDiskTest, EditModeWithEditsAsksAndCanKeepThem) {
    const std::string part = writeProgram("part.nc", 2);
    open(part);
    switchToEditMode();
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), "Y9.");
    const QString edited = editor()->toPlainText();

    bool asked = false;
    // The handler records whether this is the file-changed question and presses Keep My Edits.
    modals.expect([&asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        asked = box->objectName() == QStringLiteral("fileChangedBox");
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Keep My Edits")) {
                button->click();
            }
        }
    });
    replaceFromOutside(part, "G00X50.\n");
    // The change on disk is noticed later, not during replaceFromOutside, so the test polls.
    ASSERT_TRUE(waitFor([&asked] { return asked; }));
    {
        // No second question: the window's look at the change, if it looks again, asks nothing.
        const testing::UnexpectedModals none;
        auto* check = window->findChild<QTimer*>(QStringLiteral("fileChangeCheck"));
        ASSERT_NE(check, nullptr);
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitFor([check] { return !check->isActive(); }));
    }
    EXPECT_EQ(editor()->toPlainText(), edited);
    EXPECT_TRUE(control<QRadioButton>("rbtnEdit")->isChecked());
    EXPECT_TRUE(window->HasUnsavedEdits());

    // The next change asks again; this time the file is reloaded.
    modals.expect([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Reload")) {
                button->click();
            }
        }
    });
    replaceFromOutside(part, "G00X60.\nG00X61.\nG00X62.\n");
    // Three new lines give four blocks.
    ASSERT_TRUE(waitFor([this] { return window->NcGeometry().BlockCount() == 4; }));
    waitForLoad();
    // Reloading leaves Edit mode for Check mode and drops the unsaved edits.
    EXPECT_TRUE(control<QRadioButton>("rbtnCheck")->isChecked());
    EXPECT_FALSE(window->HasUnsavedEdits());
    EXPECT_EQ(programText(), QStringLiteral("G00X60.\nG00X61.\nG00X62.\n"));
}

}  // namespace
}  // namespace tolvex
