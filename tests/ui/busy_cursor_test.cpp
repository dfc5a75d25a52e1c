// Work that can take longer than a moment shows the busy cursor, and every way out of it puts
// the cursor back: a load, and a full redraw of a long program.
#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/ui/window_test_support.h"
#include "ui/views/path_picture.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::WindowTest;
using testing::writeFeedMoves;

// The cursor over every window of the program: none when nothing overrides the widgets' own.
std::optional<Qt::CursorShape> overrideShape() {
    // QApplication::overrideCursor returns null when no override cursor is active, which is mapped
    // to nullopt here.
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

// Before each test the fixture writes two files of feed moves into a temporary folder: one long
// enough to be a busy drawing and one of ten lines.
class BusyCursorTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        writeFeedMoves(longProgram, kLines);
        writeFeedMoves(shortProgram, 10);
    }

    // Runs after the window is torn down, so every test also checks that no override cursor is
    // left behind.
    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_EQ(overrideShape(), std::nullopt);
    }

    // The cursor at each full redraw, while the picture is drawn.
    std::vector<std::optional<Qt::CursorShape>> cursorsWhileDrawing;

    // Records the override cursor each time the picture emits drawn, which happens while the
    // cursor for that drawing is still set.
    void watchRedraws() {
        QObject::connect(&window->Drawing(), &PathPicture::drawn, window.get(),
                         [this] { cursorsWhileDrawing.push_back(overrideShape()); });
    }

    // Exceeds the picture's busy threshold by 1000 blocks, so drawing the whole program counts as
    // long, while its first few lines do not.
    static constexpr int kLines = PathPicture::kBusyBlocks + 1000;
    QTemporaryDir dir;
    const std::string longProgram = dir.filePath(QStringLiteral("long.nc")).toStdString();
    const std::string shortProgram = dir.filePath(QStringLiteral("short.nc")).toStdString();
};

// Clicking the last line and then pressing the scale button each give one full redraw of every
// block, hence two entries, both the wait cursor.
TEST_F(BusyCursorTest, ALongRedrawShowsTheWaitCursorWhileItDraws) {
    open(longProgram);
    watchRedraws();
    clickLine(kLines);
    control<QPushButton>("btnScale")->click();
    const std::vector<std::optional<Qt::CursorShape>> expected(2, Qt::WaitCursor);
    EXPECT_EQ(cursorsWhileDrawing, expected);
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST_F(BusyCursorTest, AShortRedrawLeavesTheCursorAlone) {
    open(longProgram);
    watchRedraws();
    // The first lines of a long program are a short drawing.
    clickLine(3);
    open(shortProgram);
    clickLine(10);
    ASSERT_GE(cursorsWhileDrawing.size(), 2u);
    for (const std::optional<Qt::CursorShape>& cursor : cursorsWhileDrawing) {
        EXPECT_EQ(cursor, std::nullopt);
    }
}

// The four ways a load can end: it finishes, it is aborted, another file replaces it, or the
// window is closed.
enum class LoadEnd { Whole, Aborted, Replaced, Closed };

struct LoadEndCase {
    const char* name;
    LoadEnd end;
};

class LoadCursorTest : public BusyCursorTest, public ::testing::WithParamInterface<LoadEndCase> {};

TEST_P(LoadCursorTest, ALoadShowsTheBusyCursorUntilItEnds) {
    std::optional<Qt::CursorShape> whileReading;
    // textRead is emitted while the load is under way, so the cursor seen there is the load's own.
    QObject::connect(&window->Document(), &ProgramDocument::textRead, window.get(),
                     [&whileReading] { whileReading = overrideShape(); });
    window->OpenNcFile(longProgram);
    // A load shows the busy cursor, not the wait cursor that a long drawing uses.
    ASSERT_EQ(whileReading, Qt::BusyCursor);
    switch (GetParam().end) {
        case LoadEnd::Whole:
            break;
        case LoadEnd::Aborted:
            control<QPushButton>("bbtnAbort")->click();
            break;
        case LoadEnd::Replaced:
            window->OpenNcFile(shortProgram);
            break;
        case LoadEnd::Closed:
            window->close();
            break;
    }
    // Waits up to 60 seconds for the load to stop whichever way it ends; the cursor must then be
    // cleared.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 60000));
    EXPECT_EQ(overrideShape(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Ends, LoadCursorTest,
                         ::testing::Values(LoadEndCase{"Whole", LoadEnd::Whole},
                                           LoadEndCase{"Aborted", LoadEnd::Aborted},
                                           LoadEndCase{"Replaced", LoadEnd::Replaced},
                                           LoadEndCase{"Closed", LoadEnd::Closed}),
                         CaseName());

}  // namespace
}  // namespace tolvex
