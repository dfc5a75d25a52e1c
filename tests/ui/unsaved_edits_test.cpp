// Edits are never dropped without asking, and a program loaded only in part can never be
// written over its file.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/modal_helper.h"
#include "tests/ui/window_test_support.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::readBytes;
using testing::waitFor;
using testing::WindowTest;
using testing::writeBytes;
using testing::writeFeedMoves;

// Closes every modal window that opens while it lives: the question with `answer`, any other
// box or dialog as its Escape would. Counts the questions and keeps the texts of other boxes.
class ModalAnswerer {
  public:
    // Polls every 5 ms. A modal box runs its own event loop, in which the timer still fires, so
    // the answerer can close a box opened inside the call under test.
    explicit ModalAnswerer(QMessageBox::StandardButton answer) : answer_(answer) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

    // Counts only the box named maybeSaveBox.
    int questions = 0;
    QStringList otherTexts;

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        // Between modals there is nothing to do, and the timer keeps polling.
        if (modal == nullptr) {
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr && box->objectName() == QStringLiteral("maybeSaveBox")) {
            ++questions;
            // Clicks the chosen standard button, which the question box must offer.
            box->button(answer_)->click();
            return;
        }
        // A message box is recorded by its text and any other modal by its window title.
        otherTexts << (box != nullptr ? box->text() : modal->windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // A dialog is rejected, the result Escape would give; any other modal widget is
            // closed.
            dialog->reject();
        } else {
            modal->close();
        }
    }

    QMessageBox::StandardButton answer_;
    // Owned by the answerer, so polling stops when it goes out of scope.
    QTimer timer_;
};

// The ways the window can leave the edited program: closing through the button or the window,
// dropping or opening another file, or going back to check mode.
enum class Trigger { CloseButton, WindowClose, Drop, LaterOpen, SwitchToCheck };

struct TriggerCase {
    const char* name;
    Trigger trigger;
};

class UnsavedEditsTest : public WindowTest, public ::testing::WithParamInterface<TriggerCase> {
  protected:
    // Each test starts with PART.NC, holding one line, open in the window, and OTHER.NC ready as
    // the file to move to.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        writeBytes(part, "G01X1.\n");
        writeBytes(other, "G00X5.\n");
        open(part);
    }

    void enterEditMode() {
        QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);
        ASSERT_TRUE(control<QRadioButton>("rbtnEdit")->isChecked());
    }

    void typeAtEnd(const char* keys) {
        // Typing starts at the end, so the edit appends: G01X1.\n plus Y9. gives G01X1.\nY9.
        editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor(), keys);
    }

    // The File menu's file-name entry shows the path of the program in view, which tells which
    // file a Drop or LaterOpen ended on.
    QString fileInView() { return control<QAction>("menuFileName")->text(); }

    // Does what the case names and lets the window finish what it starts.
    void act() {
        switch (GetParam().trigger) {
            case Trigger::CloseButton:
                QTest::mouseClick(control<QPushButton>("bbtnClose"), Qt::LeftButton);
                break;
            case Trigger::WindowClose:
                // close() goes through the window's own close handling, and the tests expect the
                // same single question there as for the button.
                window->close();
                break;
            case Trigger::Drop:
                drop({QString::fromStdString(other)});
                break;
            case Trigger::LaterOpen:
                window->OpenNcFile(other);
                break;
            case Trigger::SwitchToCheck:
                // Hidden in edit mode; a keyboard or a program can still check it.
                control<QRadioButton>("rbtnCheck")->setChecked(true);
                break;
        }
        // Leaving edit mode opens the file again from the event loop.
        ASSERT_TRUE(testing::waitForQueuedWork());
        // Then waits for any load that the trigger started to end before anything is checked.
        ASSERT_TRUE(waitFor([this] { return !window->IsLoading(); }));
        QCoreApplication::processEvents();
    }

    // What the trigger does when nothing stops it.
    bool wentOn() {
        switch (GetParam().trigger) {
            case Trigger::CloseButton:
            case Trigger::WindowClose:
                // A window that carried on with closing is no longer visible.
                return !window->isVisible();
            case Trigger::Drop:
            case Trigger::LaterOpen:
                return fileInView() == QString::fromStdString(other);
            case Trigger::SwitchToCheck:
                // Going on into check mode leaves the editor read-only.
                return control<QRadioButton>("rbtnCheck")->isChecked() && editor()->isReadOnly();
        }
        return false;
    }

    // Sorted file names in the folder, used to show that no backup or other file was written.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    // Members are initialised in declaration order and dir comes first, so the folder exists when
    // these paths are made.
    const std::string part = dir.filePath(QStringLiteral("PART.NC")).toStdString();
    const std::string other = dir.filePath(QStringLiteral("OTHER.NC")).toStdString();
};

TEST_P(UnsavedEditsTest, CancelLeavesEverythingAsItWas) {
    enterEditMode();
    typeAtEnd("Y9.");
    {
        // Scoped to act(); its question count is read before the answerer is destroyed.
        ModalAnswerer answerer(QMessageBox::Cancel);
        act();
        EXPECT_EQ(answerer.questions, 1);
    }
    // Cancel stops every trigger, and the typed Y9. lives only in the editor while the file keeps
    // its original line.
    EXPECT_FALSE(wentOn());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(control<QRadioButton>("rbtnEdit")->isChecked());
    EXPECT_FALSE(editor()->isReadOnly());
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("G01X1.\nY9."));
    EXPECT_EQ(fileInView(), QString::fromStdString(part));
    EXPECT_TRUE(window->HasUnsavedEdits());
    EXPECT_EQ(readBytes(part), "G01X1.\n");
}

TEST_P(UnsavedEditsTest, DiscardGoesOnAndWritesNothing) {
    enterEditMode();
    typeAtEnd("Y9.");
    {
        ModalAnswerer answerer(QMessageBox::Discard);
        act();
        EXPECT_EQ(answerer.questions, 1);
    }
    EXPECT_TRUE(wentOn());
    EXPECT_EQ(readBytes(part), "G01X1.\n");
    // Discard writes no backup: the folder still holds only the two files from SetUp.
    EXPECT_EQ(files(), QStringList({"OTHER.NC", "PART.NC"}));
}

TEST_P(UnsavedEditsTest, SaveKeepsTheEditsThenGoesOn) {
    enterEditMode();
    typeAtEnd("Y9.");
    {
        ModalAnswerer answerer(QMessageBox::Save);
        act();
        EXPECT_EQ(answerer.questions, 1);
    }
    EXPECT_TRUE(wentOn());
    // The editor text is written exactly as typed, with no newline added after Y9.
    EXPECT_EQ(readBytes(part), "G01X1.\nY9.");
    // The previous content is kept as PART_old.NC, named from the stem, _old and the extension.
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("PART_old.NC")).toStdString()), "G01X1.\n");
}

TEST_P(UnsavedEditsTest, NothingIsAskedWithoutEdits) {
    enterEditMode();
    {
        ModalAnswerer answerer(QMessageBox::Cancel);
        act();
        // Entering edit mode alone makes no unsaved edit, so nothing is asked and the trigger goes
        // on.
        EXPECT_EQ(answerer.questions, 0);
    }
    EXPECT_TRUE(wentOn());
    EXPECT_EQ(files(), QStringList({"OTHER.NC", "PART.NC"}));
}

// Each of the four tests above runs once per trigger, twenty runs in all.
INSTANTIATE_TEST_SUITE_P(Triggers, UnsavedEditsTest,
                         ::testing::Values(TriggerCase{"CloseButton", Trigger::CloseButton},
                                           TriggerCase{"WindowClose", Trigger::WindowClose},
                                           TriggerCase{"Drop", Trigger::Drop},
                                           TriggerCase{"LaterOpen", Trigger::LaterOpen},
                                           TriggerCase{"SwitchToCheck", Trigger::SwitchToCheck}),
                         CaseName());

class UnsavedEditsQuestionTest : public WindowTest {};

// Save is the question's default: Enter, pressed without reading, keeps the edits.
TEST_F(UnsavedEditsQuestionTest, EnterSaves) {
    QTemporaryDir dir;
    const std::string part = dir.filePath(QStringLiteral("PART.NC")).toStdString();
    writeBytes(part, "G01X1.\n");
    open(part);
    switchToEditMode();
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), "Y2.");
    QString asked;
    // The handler runs when the question opens. It arms the next expectation first, because the
    // save's report opens modally inside the Return press.
    modals.expect([this, &asked](QWidget* modal) {
        asked = modal->objectName();
        modals.expect();  // the report of the save
        // Return presses the box's default button, which has to be Save for the file to change
        // below.
        QTest::keyClick(modal, Qt::Key_Return);
    });
    window->close();
    EXPECT_EQ(asked, QStringLiteral("maybeSaveBox"));
    EXPECT_EQ(readBytes(part), "G01X1.\nY2.");
    EXPECT_FALSE(window->isVisible());
}

class UnsavedAfterUpdateTest : public WindowTest {};

// "更新" re-reads the edited text, but no file holds it until it is saved.
TEST_F(UnsavedAfterUpdateTest, AnUpdateWithoutASaveStillAsksAndASaveEndsIt) {
    QTemporaryDir dir;
    const std::string part = dir.filePath(QStringLiteral("PART.NC")).toStdString();
    writeBytes(part, "G01X1.\n");
    open(part);
    QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), "Y2.");
    // bbtnRead goes back to check mode with the edited text loaded, while the file still holds the
    // old line.
    QTest::mouseClick(control<QPushButton>("bbtnRead"), Qt::LeftButton);
    ASSERT_TRUE(control<QRadioButton>("rbtnCheck")->isChecked());
    EXPECT_TRUE(window->HasUnsavedEdits());
    {
        ModalAnswerer answerer(QMessageBox::Cancel);
        // Closing still asks, and Cancel keeps the window open.
        window->close();
        EXPECT_EQ(answerer.questions, 1);
    }
    EXPECT_TRUE(window->isVisible());

    {
        ModalAnswerer answerer(QMessageBox::Cancel);  // closes the save report
        // bbtnReplace writes the text to the file, the save step after bbtnRead.
        QTest::mouseClick(control<QPushButton>("bbtnReplace"), Qt::LeftButton);
    }
    EXPECT_EQ(readBytes(part), "G01X1.\nY2.");
    EXPECT_FALSE(window->HasUnsavedEdits());
    {
        ModalAnswerer answerer(QMessageBox::Cancel);
        // After the save nothing is pending, so closing goes ahead without a question.
        window->close();
        EXPECT_EQ(answerer.questions, 0);
    }
    EXPECT_FALSE(window->isVisible());
}

class ChangedOnDiskTest : public WindowTest {};

// Another program rewrites the file while it is being edited: saving asks before it overwrites
// that file, and keeps it as the backup when the user says yes.
TEST_F(ChangedOnDiskTest, SavingAsksBeforeOverwritingAndKeepsTheOtherVersion) {
    QTemporaryDir dir;
    const std::string part = dir.filePath(QStringLiteral("PART.NC")).toStdString();
    writeBytes(part, "G01X1.\n");
    open(part);
    QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), "Y2.");
    // The file changes after it was opened, so its content no longer matches what the window read.
    writeBytes(part, "G00X9.\n");  // the other program's version

    QString asked;
    modals.expect([&asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        asked = box->text();
        // No refuses the overwrite: the other program's version stays on disk and the edits stay
        // unsaved.
        box->button(QMessageBox::No)->click();
    });
    window->findChild<QAction*>(QStringLiteral("actionSave"))->trigger();
    EXPECT_TRUE(asked.contains(QStringLiteral("changed by another program")))
        << asked.toStdString();
    EXPECT_EQ(readBytes(part), "G00X9.\n");
    EXPECT_TRUE(window->HasUnsavedEdits());

    modals.expect([this](QWidget* modal) {
        modals.expect();  // the report of the save
        // Yes overwrites. The report is armed first because it opens during this click.
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    });
    window->findChild<QAction*>(QStringLiteral("actionSave"))->trigger();
    EXPECT_EQ(readBytes(part), "G01X1.\nY2.");
    // The backup is the version found on disk at save time, not the one first opened.
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("PART_old.NC")).toStdString()), "G00X9.\n");
    EXPECT_FALSE(window->HasUnsavedEdits());
}

// The two moments at which a load can be stopped: before any text reaches the window, or after
// blocks have begun to be interpreted.
enum class AbortPhase { WhileReading, WhileInterpreting };

struct AbortCase {
    const char* name;
    AbortPhase phase;
};

// Writes the big program for each test and keeps its bytes, to show later that nothing rewrote it.
class PartlyLoadedTest : public WindowTest, public ::testing::WithParamInterface<AbortCase> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        writeFeedMoves(big, kLines);
        original = readBytes(big);
    }

    // Opens the big program and presses the abort button in the case's phase.
    void openAndAbort() {
        auto* abort = control<QPushButton>("bbtnAbort");
        QTimer poll;
        poll.setInterval(2);
        // Runs every 2 ms while events are processed and clicks abort as soon as more than one
        // block exists.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (window->NcGeometry().BlockCount() > 1) {
                poll.stop();
                abort->click();
            }
        });
        window->OpenNcFile(big);
        // OpenNcFile returns while the load goes on, which lets the abort be clicked at once in
        // the reading phase.
        if (GetParam().phase == AbortPhase::WhileReading) {
            // The file is read away from the window: nothing is shown or interpreted yet.
            ASSERT_TRUE(window->IsLoading());
            ASSERT_TRUE(view()->toPlainText().isEmpty());
            abort->click();
        } else {
            poll.start();
        }
        ASSERT_TRUE(waitFor([this] { return !window->IsLoading(); }));
        QCoreApplication::processEvents();
        // Whichever phase was stopped, the window keeps what it has and marks it partly loaded.
        ASSERT_TRUE(window->IsPartlyLoaded());
    }

    // The program's length, which the caption is expected to report in full.
    static constexpr int kLines = 300000;
    QTemporaryDir dir;
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    std::string original;
};

TEST_P(PartlyLoadedTest, IsMarkedAndCanBeNeitherEditedNorSaved) {
    openAndAbort();
    const QString caption = control<QAction>("menuFileName")->text();
    EXPECT_TRUE(caption.startsWith(QString::fromStdString(big))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QStringLiteral("partly loaded"))) << caption.toStdString();
    // The caption gives the file's full line count, with %1 filled from kLines.
    EXPECT_TRUE(caption.contains(QStringLiteral("of %1 lines").arg(kLines)))
        << caption.toStdString();

    {
        ModalAnswerer answerer(QMessageBox::Cancel);
        QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);
        // The refusal comes as a modal box. The answerer closes it and keeps its text.
        ASSERT_TRUE(waitFor([&answerer] { return !answerer.otherTexts.isEmpty(); }));
        ASSERT_EQ(answerer.otherTexts.size(), 1);
        EXPECT_TRUE(answerer.otherTexts.first().contains(QStringLiteral("cannot be edited")));
    }
    // The mode stays in check, and the editor stays read-only.
    EXPECT_TRUE(control<QRadioButton>("rbtnCheck")->isChecked());
    EXPECT_TRUE(editor()->isReadOnly());

    {
        ModalAnswerer answerer(QMessageBox::Cancel);
        window->findChild<QAction*>(QStringLiteral("actionSave"))->trigger();
        ASSERT_EQ(answerer.otherTexts.size(), 1);
        EXPECT_TRUE(answerer.otherTexts.first().contains(QStringLiteral("cannot be saved")));
    }
    EXPECT_EQ(readBytes(big), original);
    // No backup or other file appears beside big.nc.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"big.nc"}));

    // Loaded again to its end, the program is whole.
    open(big, testing::kSlowWaitLimitMs);
    EXPECT_FALSE(window->IsPartlyLoaded());
    EXPECT_EQ(control<QAction>("menuFileName")->text(), QString::fromStdString(big));
}

INSTANTIATE_TEST_SUITE_P(Phases, PartlyLoadedTest,
                         ::testing::Values(AbortCase{"WhileReading", AbortPhase::WhileReading},
                                           AbortCase{"WhileInterpreting",
                                                     AbortPhase::WhileInterpreting}),
                         CaseName());

class PartlyLoadedPanelTest : public WindowTest {};

// A line the stopped load never interpreted shows no block, not the last one read.
TEST_F(PartlyLoadedPanelTest, LinesAfterTheLastBlockShowEmptyPanels) {
    QTemporaryDir dir;
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    writeFeedMoves(big, 300000);
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window->NcGeometry().BlockCount() > 1) {
            poll.stop();
            control<QPushButton>("bbtnAbort")->click();
        }
    });
    poll.start();
    window->OpenNcFile(big);
    ASSERT_TRUE(waitFor([this] { return !window->IsLoading(); }));
    const int blocks = window->NcGeometry().BlockCount();
    // The abort came before 290000 of the 300000 lines were interpreted.
    ASSERT_LT(blocks, 290000);

    clickLine(1);
    EXPECT_EQ(text("leditX"), QStringLiteral("X0.000"));
    clickLine(blocks + 1000);
    EXPECT_EQ(text("pnlGCode"), QString());
    EXPECT_EQ(text("leditX"), QString());
    EXPECT_EQ(text("leditY"), QString());
    EXPECT_EQ(text("leditZ"), QString());
    EXPECT_EQ(text("pnlG40"), QString());
}

class PartlyLoadedInEditModeTest : public WindowTest {};

// Open a small file and choose Edit; drop a long program and stop its load; then "更新" and
// "ファイル保存": the long program is never replaced by the part of it that was shown.
TEST_F(PartlyLoadedInEditModeTest, UpdateAndSaveRefuseAndTheFileStaysWhole) {
    QTemporaryDir dir;
    const std::string small = dir.filePath(QStringLiteral("small.nc")).toStdString();
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    writeBytes(small, "G01X1.\n");
    writeFeedMoves(big, 300000);
    const std::string original = readBytes(big);
    open(small);
    QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);

    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Aborts once more than ten blocks of the dropped program exist.
        if (window->NcGeometry().BlockCount() > 10) {
            poll.stop();
            control<QPushButton>("bbtnAbort")->click();
        }
    });
    poll.start();
    // The drop happens while the window is in edit mode on the small file.
    drop({QString::fromStdString(big)});
    ASSERT_TRUE(waitFor([this] { return window->IsPartlyLoaded() && !window->IsLoading(); }));

    // Not scoped, so it answers both refusals below and lives until the end of the test.
    ModalAnswerer answerer(QMessageBox::Cancel);
    QTest::mouseClick(control<QPushButton>("bbtnRead"), Qt::LeftButton);
    control<QPushButton>("bbtnReplace")->click();
    // Both clicks end in a refusal box, and the update's comes first.
    ASSERT_TRUE(waitFor([&answerer] { return answerer.otherTexts.size() >= 2; }));
    ASSERT_EQ(answerer.otherTexts.size(), 2);
    EXPECT_TRUE(answerer.otherTexts.at(0).contains(QStringLiteral("cannot be updated")));
    EXPECT_TRUE(answerer.otherTexts.at(1).contains(QStringLiteral("cannot be saved")));
    // Neither the big file nor the folder changed, and no backup was written.
    EXPECT_EQ(readBytes(big), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"big.nc", "small.nc"}));
}

}  // namespace
}  // namespace tolvex
