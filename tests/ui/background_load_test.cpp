// A long program loads while the window goes on serving its events: the abort button, closing
// the window and a dropped file each act in every phase of the load, the reading of the file,
// its interpretation and the building of the editor for Edit.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/modal_helper.h"
#include "tests/ui/window_test_support.h"
#include "ui/views/program_text_view.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::readBytes;
using testing::waitFor;
using testing::WindowTest;
using testing::writeFeedMoves;

enum class Phase { Reading, Interpreting, BuildingEditor };

struct PhaseCase {
    const char* name;
    Phase phase;
};

const auto kPhases = ::testing::Values(PhaseCase{"Reading", Phase::Reading},
                                       PhaseCase{"Interpreting", Phase::Interpreting},
                                       PhaseCase{"BuildingEditor", Phase::BuildingEditor});

class BackgroundLoadTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        writeFeedMoves(big, kLines);
    }

    QPushButton* abortButton() { return control<QPushButton>("bbtnAbort"); }
    QString fileInView() { return control<QAction>("menuFileName")->text(); }
    bool editorShown() { return control<QStackedWidget>("pnlText")->currentWidget() == editor(); }

    // Starts the big program and returns while the load is in `phase`.
    void startAndReach(Phase phase) {
        if (phase == Phase::BuildingEditor) {
            open(big);
            QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);
            ASSERT_TRUE(window->IsLoading());
            ASSERT_FALSE(editorShown());
            return;
        }
        window->OpenNcFile(big);
        ASSERT_TRUE(window->IsLoading());
        if (phase == Phase::Reading) {
            // The file is read away from the window; nothing of it is shown or interpreted.
            ASSERT_EQ(view()->LineCount(), 0);
            ASSERT_EQ(window->NcGeometry().BlockCount(), 1);
            return;
        }
        ASSERT_TRUE(waitFor([this] { return window->NcGeometry().BlockCount() > 1; }));
        ASSERT_TRUE(window->IsLoading());
    }

    static constexpr int kLines = 300000;
    QTemporaryDir dir;
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    const std::string small = std::string(TOLVEX_TEST_DATA_DIR) + "/ui/panel.nc";
};

class AbortTest : public BackgroundLoadTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(AbortTest, StopsThePhaseAndKeepsWhatIsThere) {
    startAndReach(GetParam().phase);
    EXPECT_TRUE(abortButton()->isVisible());
    EXPECT_EQ(abortButton()->text(), QStringLiteral("図形処理中：強制終了"));
    abortButton()->click();
    ASSERT_TRUE(waitFor([this] { return !window->IsLoading(); }));
    EXPECT_TRUE(abortButton()->isHidden());
    EXPECT_TRUE(window->isVisible());
    // The whole text was read before any of it was interpreted, so it is all shown.
    EXPECT_EQ(view()->LineCount(), kLines);
    const int blocks = window->NcGeometry().BlockCount();
    switch (GetParam().phase) {
        case Phase::Reading:
            EXPECT_EQ(blocks, 1);
            EXPECT_TRUE(window->IsPartlyLoaded());
            EXPECT_TRUE(fileInView().contains(QStringLiteral("0 of %1 lines").arg(kLines)));
            break;
        case Phase::Interpreting:
            EXPECT_GT(blocks, 1);
            EXPECT_LT(blocks, kLines + 1);
            EXPECT_TRUE(window->IsPartlyLoaded());
            break;
        case Phase::BuildingEditor:
            // The program was whole; only the editor was given up, and check mode is back.
            EXPECT_EQ(blocks, kLines + 1);
            EXPECT_FALSE(window->IsPartlyLoaded());
            EXPECT_TRUE(control<QRadioButton>("rbtnCheck")->isChecked());
            EXPECT_FALSE(control<QRadioButton>("rbtnCheck")->isHidden());
            EXPECT_TRUE(control<QPushButton>("bbtnRead")->isHidden());
            EXPECT_FALSE(editorShown());
            EXPECT_TRUE(editor()->isReadOnly());
            EXPECT_TRUE(editor()->toPlainText().isEmpty());
            EXPECT_FALSE(window->HasUnsavedEdits());
            break;
    }
    // Stepping works on what is there.
    clickLine(1);
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(window->CurrentLine(), 2);
}

INSTANTIATE_TEST_SUITE_P(Phases, AbortTest, kPhases, CaseName());

class CloseTest : public BackgroundLoadTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(CloseTest, ClosingStopsTheLoad) {
    startAndReach(GetParam().phase);
    const std::string copy = window->WorkFilePath();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(waitFor([this] { return !window->IsLoading(); }));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(copy)));
    // Nothing of the load is left to run once the window is gone.
    window.reset();
    EXPECT_TRUE(testing::waitForQueuedWork());
}

INSTANTIATE_TEST_SUITE_P(Phases, CloseTest, kPhases, CaseName());

class DropTest : public BackgroundLoadTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(DropTest, ADroppedFileReplacesTheLoad) {
    startAndReach(GetParam().phase);
    drop({QString::fromStdString(small)});
    ASSERT_TRUE(waitFor(
        [this] { return !window->IsLoading() && fileInView() == QString::fromStdString(small); }));
    EXPECT_FALSE(window->IsPartlyLoaded());
    EXPECT_EQ(window->NcGeometry().BlockCount(), 10);
    EXPECT_EQ(view()->toPlainText().toStdString(), readBytes(small));
    if (GetParam().phase == Phase::BuildingEditor) {
        // Edit mode stays, with the new program in the editor.
        EXPECT_TRUE(control<QRadioButton>("rbtnEdit")->isChecked());
        EXPECT_TRUE(editorShown());
        EXPECT_EQ(editor()->toPlainText().toStdString(), readBytes(small));
        EXPECT_FALSE(editor()->isReadOnly());
    } else {
        EXPECT_FALSE(editorShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, DropTest, kPhases, CaseName());

TEST_F(BackgroundLoadTest, EventsAreServedWhileTheProgramLoads) {
    bool ranDuringTheLoad = false;
    int blocksThen = 0;
    window->OpenNcFile(big);
    // Queued after the open: it runs before the load has ended, not after it.
    QTimer::singleShot(0, window.get(), [&] { ranDuringTheLoad = window->IsLoading(); });
    ASSERT_TRUE(waitFor([this] { return window->NcGeometry().BlockCount() > 1; }));
    // A new scale redraws the blocks there are while the rest still loads, and the load's
    // own button comes back after the drawing's.
    auto* scale = control<QComboBox>("cboxScale");
    scale->setEditText(QStringLiteral("2"));
    control<QPushButton>("btnScale")->click();
    EXPECT_EQ(scale->currentText(), QStringLiteral("2.000"));
    EXPECT_EQ(abortButton()->text(), QStringLiteral("図形処理中：強制終了"));
    EXPECT_TRUE(abortButton()->isVisible());
    blocksThen = window->NcGeometry().BlockCount();
    EXPECT_TRUE(ranDuringTheLoad);
    EXPECT_LT(blocksThen, kLines + 1);
    waitForLoad();
    EXPECT_EQ(window->NcGeometry().BlockCount(), kLines + 1);
    EXPECT_FALSE(window->IsPartlyLoaded());
}

TEST_F(BackgroundLoadTest, AClickFarDownALongProgramScrollsAndStepsThere) {
    open(big);
    clickLine(kLines - 5);
    EXPECT_EQ(window->CurrentLine(), kLines - 5);
    EXPECT_EQ(lineColor(*view(), kLines - 5), QColor(Qt::red));
    EXPECT_TRUE(view()->viewport()->rect().contains(view()->CaretRect()));
    QTest::keyClick(view(), Qt::Key_Down);
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(window->CurrentLine(), kLines - 3);
    EXPECT_EQ(lineColor(*view(), kLines - 3), QColor(Qt::red));
    EXPECT_EQ(lineColor(*view(), kLines - 5), view()->palette().color(QPalette::Text));
    EXPECT_TRUE(view()->viewport()->rect().contains(view()->CaretRect()));
}

TEST_F(BackgroundLoadTest, TheLineOfACommentErrorIsScrolledTo) {
    const std::string path = dir.filePath(QStringLiteral("error.nc")).toStdString();
    std::string program;
    for (int i = 1; i < 4000; ++i) {
        program += "G01 X" + std::to_string(i % 50) + ".\n";
    }
    program += "G01 X1. ) STRAY CLOSE\nG01 X2.\n";
    testing::writeBytes(path, program);
    modals.expect();  // the comment error
    window->OpenNcFile(path);
    ASSERT_TRUE(waitFor(
        [this] { return modals.allCame() && !window->IsLoading() && caretLine(*view()) == 4000; }));
    EXPECT_TRUE(view()->viewport()->rect().contains(view()->CaretRect()));
}

}  // namespace
}  // namespace tolvex
