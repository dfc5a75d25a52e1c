#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/ui/file_answers.h"
#include "tests/ui/modal_helper.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/program_text_view.h"
#include "ui/window/main_window.h"

namespace tolvex::testing {

// Waits are cut off well before CTest stops the test program, so that a condition that never
// comes fails at the line that waited for it. A load of a long program on a busy machine takes a
// while; tests named SLOW where they are added have a longer limit, and wait with it.
constexpr int kWaitLimitMs = (TOLVEX_TEST_TIMEOUT_S - 15) * 1000;
constexpr int kSlowWaitLimitMs = (TOLVEX_SLOW_TEST_TIMEOUT_S - 15) * 1000;

// Services the event queue until `done` holds; false if `timeoutMs` passes first.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitLimitMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

// Waits until what was queued before the call has run: the work a handler left for later.
inline bool waitForQueuedWork() {
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        qApp, [ran] { *ran = true; }, Qt::QueuedConnection);
    return waitFor([ran] { return *ran; });
}

// Writes a program of `lines` feed moves, long enough for a test to act while it loads.
inline void writeFeedMoves(const std::string& path, int lines) {
    std::ofstream out(path);
    for (int i = 0; i < lines; ++i) {
        out << "G01 X" << (i % 100) << ". Y" << (i % 37) << ". F100.\n";
    }
}

// A main window shown on screen, and the steps the tests take on it as a user would.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each window starts as a first run: no size, splitter or recent files of another test.
        QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex")).clear();
        window = std::make_unique<TTolvex_Form1>();
        window->SetFileChooser(fileDialogs.chooser());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }

    // The answers end with the test, before anything it armed them for is gone. The window goes
    // before the fixtures' own members, e.g. the folder its file is in.
    void TearDown() override {
        modals.finish();
        window.reset();
    }

    template <typename T>
    T* control(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The program text of check mode, and the editor that takes its place in edit mode.
    ProgramTextView* view() { return control<ProgramTextView>("reditNcFile"); }
    QPlainTextEdit* editor() { return control<QPlainTextEdit>("reditNcFileEditor"); }

    // The program text the user sees: the editor's in edit mode, else the view's.
    QString programText() {
        return control<QStackedWidget>("pnlText")->currentWidget() == editor()
                   ? editor()->toPlainText()
                   : view()->toPlainText();
    }

    // The text of a label or of a line edit.
    QString text(const char* name) {
        if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(name))) {
            return label->text();
        }
        return control<QLineEdit>(name)->text();
    }

    // Waits until the load has ended and its redraw is done.
    void waitForLoad(int timeoutMs = kWaitLimitMs) {
        ASSERT_TRUE(waitFor([this] { return !window->IsLoading() && window->CurrentLine() > 0; },
                            timeoutMs));
        QCoreApplication::processEvents();
    }

    void open(const std::string& path, int timeoutMs = kWaitLimitMs) {
        window->OpenNcFile(path);
        waitForLoad(timeoutMs);
    }

    // Chooses Edit and waits until the editor, built from the text in view, has taken its place.
    void switchToEditMode() {
        QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);
        ASSERT_TRUE(control<QRadioButton>("rbtnEdit")->isChecked());
        ASSERT_TRUE(waitFor([this] {
            return !window->IsLoading() &&
                   control<QStackedWidget>("pnlText")->currentWidget() == editor();
        }));
    }

    // Delivers a drop of `paths` the way a desktop does: an accepted drag-enter, then the drop.
    void drop(const QStringList& paths) {
        auto mime = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls.append(QUrl::fromLocalFile(path));
        }
        mime->setUrls(urls);
        const QPoint at(600, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &dropped);
        ASSERT_TRUE(dropped.isAccepted());
    }

    // Clicks the start of a line of the program text, as the user does to redraw through it.
    void clickLine(int line) {
        ProgramTextView* text = view();
        text->SetCaret(line);
        const QPoint at = text->CaretRect().center() + QPoint(2, 0);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        ASSERT_EQ(caretLine(*text), line);
    }

    // The modal windows the test expects, and its answers to the window's file dialogs.
    ExpectedModals modals;
    FileAnswers fileDialogs;
    std::unique_ptr<TTolvex_Form1> window;
};

}  // namespace tolvex::testing
