// The window knows its own writes: what it holds of the file in view is brought up to date by a
// save before any event can run, so the watch on the file never takes the save for a change by
// another program.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/document/file_watch.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::readBytes;
using testing::WindowTest;
using testing::writeBytes;

// Answers the modal windows of a save while it lives. Each save report stays up until the watch
// on the file has looked at it, as it does while a user reads the report; a question about
// another program's change is counted and answered with "Keep My Edits".
class SaveReportReader {
  public:
    explicit SaveReportReader(FileWatch& watch) : watch_(watch) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

    int reports = 0;
    int changeQuestions = 0;

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (modal->objectName() == QStringLiteral("fileChangedBox")) {
            ++changeQuestions;
            qobject_cast<QMessageBox*>(modal)->reject();
            return;
        }
        auto* report = qobject_cast<TMessageDlg_Form*>(modal);
        if (report == nullptr) {
            ADD_FAILURE() << "unexpected window " << modal->objectName().toStdString();
            modal->close();
            return;
        }
        if (reading_ != report) {
            // The watch looks from the event loop, while the report is up.
            reading_ = report;
            looked_ = false;
            QTimer::singleShot(0, &watch_, [this] {
                watch_.CheckFileInView();
                looked_ = true;
            });
            return;
        }
        if (looked_) {
            ++reports;
            report->accept();
        }
    }

    FileWatch& watch_;
    QTimer timer_;
    QPointer<TMessageDlg_Form> reading_;
    bool looked_ = false;
};

class OwnWritesTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        writeBytes(part, "G00 X0. Y0.\nG01 X10. F100.\nG01 Y10.\n");
        open(part);
    }

    QTemporaryDir dir;
    const std::string part = dir.filePath(QStringLiteral("part.nc")).toStdString();
};

TEST_F(OwnWritesTest, SavesAreNeverTakenForAnotherProgramsChange) {
    int loads = 0;
    QObject::connect(&window->Document(), &ProgramDocument::aboutToLoad, window.get(),
                     [&loads] { ++loads; });
    switchToEditMode();
    QTextCursor line2(editor()->document()->findBlockByNumber(1));
    line2.movePosition(QTextCursor::EndOfBlock);
    editor()->setTextCursor(line2);
    QTest::keyClicks(editor(), " X1.");
    QTest::mouseClick(control<QPushButton>("bbtnRead"), Qt::LeftButton);
    waitForLoad();
    ASSERT_EQ(loads, 1);
    ASSERT_TRUE(window->HasUnsavedEdits());

    auto* watch = window->findChild<FileWatch*>(QStringLiteral("fileWatch"));
    ASSERT_NE(watch, nullptr);
    SaveReportReader reader(*watch);
    QTest::mouseClick(control<QPushButton>("bbtnReplace"), Qt::LeftButton);
    EXPECT_EQ(reader.reports, 1);
    EXPECT_EQ(readBytes(part), "G00 X0. Y0.\nG01 X10. F100. X1.\nG01 Y10.\n");
    // And Ctrl+S.
    control<QAction>("actionSave")->trigger();
    EXPECT_EQ(reader.reports, 2);

    EXPECT_EQ(reader.changeQuestions, 0);
    // Nor was the file read again as if another program had written it.
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(window->HasUnsavedEdits());
}

TEST_F(OwnWritesTest, AnotherProgramsChangeIsStillNoticed) {
    auto* watch = window->findChild<FileWatch*>(QStringLiteral("fileWatch"));
    ASSERT_NE(watch, nullptr);
    writeBytes(part, "G00 X0. Y0.\nG01 X20.\n");
    // Without edits the file in view is simply read again.
    watch->CheckFileInView();
    waitForLoad();
    EXPECT_EQ(window->NcGeometry().BlockCount(), 3);
}

}  // namespace
}  // namespace tolvex
