// "Open..." (Ctrl+O) with unsaved edits asks Save / Discard / Cancel before the file dialog
// shows: the user decides about the edits while the program they belong to is still in view.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialogs/file_chooser.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::readBytes;
using testing::WindowTest;
using testing::writeBytes;

// Names every modal window that opens while it lives, in order, and closes it: the question
// with `answer`, anything else as Escape would.
class ModalLog {
  public:
    explicit ModalLog(QMessageBox::StandardButton answer) : answer_(answer) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

    QStringList seen;

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        seen << (modal->objectName().isEmpty()
                     ? QString::fromLatin1(modal->metaObject()->className())
                     : modal->objectName());
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr && box->objectName() == QStringLiteral("maybeSaveBox")) {
            box->button(answer_)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

struct OpenCase {
    const char* name;
    bool edited;
    QMessageBox::StandardButton answer;
    QStringList modals;  // in the order they came
    bool editsKept;
};

class OpenAsksFirstTest : public WindowTest, public ::testing::WithParamInterface<OpenCase> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        writeBytes(part, "G01X1.\n");
        open(part);
    }

    QTemporaryDir dir;
    const std::string part = dir.filePath(QStringLiteral("part.nc")).toStdString();
};

TEST_P(OpenAsksFirstTest, TheQuestionComesBeforeTheDialog) {
    const OpenCase& c = GetParam();
    if (c.edited) {
        switchToEditMode();
        editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor(), "Y2.");
        ASSERT_TRUE(window->HasUnsavedEdits());
    }
    ModalLog log(c.answer);
    // The file dialog, cancelled, logged in its place among the boxes.
    window->SetFileChooser([&log](QWidget*, const FileQuestion&) {
        log.seen << QStringLiteral("openDialog");
        return QString();
    });
    control<QAction>("actionOpen")->trigger();
    EXPECT_EQ(log.seen, c.modals);
    EXPECT_EQ(window->HasUnsavedEdits(), c.edited && c.editsKept);
    // The dialog was cancelled: the program in view stays.
    EXPECT_EQ(window->Document().Path(), part);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpenAsksFirstTest,
    ::testing::Values(
        OpenCase{"NoEdits", false, QMessageBox::Cancel, {"openDialog"}, false},
        OpenCase{"Cancel", true, QMessageBox::Cancel, {"maybeSaveBox"}, true},
        // Nothing was opened, so nothing dropped the edits.
        OpenCase{"Discard", true, QMessageBox::Discard, {"maybeSaveBox", "openDialog"}, true},
        OpenCase{"Save",
                 true,
                 QMessageBox::Save,
                 {"maybeSaveBox", "tolvex::TMessageDlg_Form", "openDialog"},
                 false}),
    CaseName());

}  // namespace
}  // namespace tolvex
