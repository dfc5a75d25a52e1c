/*
 * Drives the main window through its teaching features and checks what a user sees: the Block
 * window's explanation of each line while stepping, the tooltip on a row of text, timed play at a
 * chosen speed, the comparison of a saved program with its backup, and line numbers with syntax
 * colours. Most tests write a small program into the fixture's temporary folder and open it. They
 * then act through named actions, key clicks and mouse clicks, and read results back from controls
 * looked up by object name. The tooltip and colour checks both find a row's pixel band by probing
 * the view's RowAt. The line-number and colour toggles are expected to survive a recreated window.
 */
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/ui/modal_helper.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/document/program_player.h"
#include "ui/views/block_window.h"
#include "ui/views/image_view.h"
#include "ui/views/results_window.h"
#include "ui/window/app_settings.h"
#include "ui/window/main_window.h"

// The window as a teacher: the Block window and the text's tooltips, play, the comparison with
// the backup, line numbers and syntax colours.
namespace tolvex {
namespace {

using testing::waitFor;
using testing::WindowTest;
using testing::writeBytes;

// A line, a clockwise half circle, an incremental move and the end.
constexpr const char* kLesson =
    "G00 X0. Y0. Z0.\n"
    "G01 X10. F600.\n"
    "G02 X20. I5. J0.\n"
    "G91 G01 Y5.\n"
    "M30\n";

// Fixture adding a temporary folder for the programs it writes, plus shorthand lookups of the
// window's named controls.
class TeachTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // If the folder could not be made, no written path would be usable, so the test stops
        // here.
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override {
        // The tooltip is application-wide, so one raised by toolTipOnRow is hidden before the base
        // fixture takes the window down.
        QToolTip::hideText();
        WindowTest::TearDown();
    }

    // Paths are built inside the temporary folder, so the files a test writes go away with the
    // folder when the fixture is destroyed.
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QAction* action(const char* name) { return control<QAction>(name); }
    BlockWindow* blockWindow() { return control<BlockWindow>("blockWindow"); }
    ProgramPlayer* player() { return control<ProgramPlayer>("programPlayer"); }
    // Image1 is the picture that the play tests focus for Space and the arrow keys.
    ImageView* image() { return control<ImageView>("Image1"); }
    ResultsWindow* results() { return control<ResultsWindow>("resultsWindow"); }

    void openLesson() {
        // Written before it is opened, so the window reads exactly kLesson's five lines.
        writeBytes(path("lesson.nc"), kLesson);
        open(path("lesson.nc"));
    }

    // A program of `lines` feed moves of 10 at F6000: a tenth of a second each.
    void openFeedMoves(int lines) {
        // The program's first line is the rapid to the origin and its second sets the feed without
        // moving. The loop starts at 3 so that `lines` counts these two as well.
        std::string text = "G00 X0. Y0. Z0.\nG01 F6000.\n";
        for (int k = 3; k <= lines; ++k) {
            text.append("X").append(std::to_string(10 * (k - 2))).append(".\n");
        }
        writeBytes(path("moves.nc"), text);
        open(path("moves.nc"));
    }

    // The vertical middle of a row of the program text, in its viewport.
    int rowMiddle(int row) {
        // Scans every pixel row of the viewport at x = 4 and keeps the first and last y that RowAt
        // maps to the row. A row drawn from y 20 to y 35 gives a middle of 27.
        QWidget* viewport = view()->viewport();
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < viewport->height(); ++y) {
            if (view()->RowAt(QPoint(4, y)) == row) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        // When the row is off screen, top and bottom stay -1; after the failed expectation the
        // returned middle is -1.
        EXPECT_GE(top, 0) << "row " << row << " is not on the screen";
        return (top + bottom) / 2;
    }

    // Whether the row's band in the viewport holds a pixel of about `colour`.
    bool rowHasColour(const QImage& picture, int row, QColor colour) {
        // Only seven pixel rows are looked at, three above and three below the middle, so the
        // colours of neighbouring rows are not counted.
        const int middle = rowMiddle(row);
        for (int y = middle - 3; y <= middle + 3; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // Each channel must be within 59 of the target. For blue (0, 0, 205), a pixel (30,
                // 20, 180) matches but (80, 0, 205) does not.
                if (std::abs(pixel.red() - colour.red()) < 60 &&
                    std::abs(pixel.green() - colour.green()) < 60 &&
                    std::abs(pixel.blue() - colour.blue()) < 60) {
                    return true;
                }
            }
        }
        return false;
    }

    QString toolTipOnRow(int row) {
        QWidget* viewport = view()->viewport();
        // The point is in viewport coordinates, and the event also carries the global position, as
        // a real hover would.
        const QPoint at(8, rowMiddle(row));
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &help);
        // Events are processed once so the tooltip can appear before it is read. When no tooltip
        // is visible, an empty string comes back.
        QCoreApplication::processEvents();
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // "ファイル保存" after "更新" with `text`; the save's report is answered.
    void updateAndSave(const char* text) {
        // Switches to edit mode with the rbtnEdit radio, then replaces the whole editor text with
        // the new program.
        QTest::mouseClick(control<QRadioButton>("rbtnEdit"), Qt::LeftButton);
        editor()->selectAll();
        editor()->insertPlainText(QString::fromUtf8(text));
        // bbtnRead reloads the edited text, and waitForLoad lets that load finish before the save.
        QTest::mouseClick(control<QPushButton>("bbtnRead"), Qt::LeftButton);
        waitForLoad();
        // Armed before the click, because the report opens modally inside the click on
        // bbtnReplace.
        modals.expect();  // the save's report
        QTest::mouseClick(control<QPushButton>("bbtnReplace"), Qt::LeftButton);
    }

    // Created and removed with the fixture; SetUp checks that it was created.
    QTemporaryDir dir;
};

TEST_F(TeachTest, BlockWindowFollowsStepping) {
    openLesson();
    action("actionBlock")->trigger();
    ASSERT_TRUE(blockWindow()->isVisible());
    EXPECT_TRUE(blockWindow()->isWindow());
    EXPECT_FALSE(blockWindow()->isModal());
    EXPECT_TRUE(blockWindow()->Text().startsWith(QStringLiteral("Line 1: G00 X0. Y0. Z0.\n")))
        << blockWindow()->Text().toStdString();

    // Down in the text steps one block, and the Block window's text follows the current line
    // without being reopened.
    QTest::keyClick(view(), Qt::Key_Down);
    ASSERT_EQ(window->CurrentLine(), 2);
    EXPECT_TRUE(blockWindow()->Text().startsWith(QStringLiteral("Line 2: G01 X10. F600.\n")));
    // From X0 to X10 is a length of 10. F600 is 600 per minute, or 10 per second, so the move
    // takes 10 / 10 = 1 s.
    EXPECT_TRUE(blockWindow()->Text().contains(
        QStringLiteral("Straight feed from (0, 0, 0) to (10, 0, 0), length 10 at F600: 1 s.")))
        << blockWindow()->Text().toStdString();

    QTest::keyClick(view(), Qt::Key_Down);
    // The centre is the start (10, 0) plus I5 J0, giving (15, 0) and radius 5. A half circle is
    // π·5 ≈ 15.708 long, and 15.708 / 10 per second ≈ 1.57 s, shown as 1.6 s.
    EXPECT_TRUE(blockWindow()->Text().contains(
        QStringLiteral("Clockwise arc in XY from (10, 0) to (20, 0) about (15, 0), radius 5, "
                       "180°, length 15.708 at F600: 1.6 s.")))
        << blockWindow()->Text().toStdString();

    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_TRUE(blockWindow()->Text().contains(QStringLiteral("G91: incremental from here on.")));

    QTest::keyClick(view(), Qt::Key_Up);
    EXPECT_TRUE(blockWindow()->Text().startsWith(QStringLiteral("Line 3: ")));
    clickLine(5);
    EXPECT_TRUE(blockWindow()->Text().contains(QStringLiteral("Program end (M30).")));
}

TEST_F(TeachTest, TheTooltipOnALineExplainsItsBlock) {
    openLesson();
    // Row 3 is the G02 arc. The tooltip gives its explanation in the same form as the Block window
    // text.
    const QString tip = toolTipOnRow(3);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Line 3: G02 X20. I5. J0."))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("Clockwise arc in XY"))) << tip.toStdString();
    // Neither the current block nor the Block window moved.
    EXPECT_EQ(window->CurrentLine(), 1);
    // Hovering only reads the explanation. The Block window was never opened in this test and
    // stays hidden.
    EXPECT_FALSE(blockWindow()->isVisible());
}

TEST_F(TeachTest, PlayAdvancesAndStops) {
    // Forty lines: the origin, the feed line and 38 moves of 10 at F6000. At 100 per second, each
    // move takes 0.1 s of program time.
    openFeedMoves(40);
    // actionSpeed10 is the speed that the play clock shows with its ×10 prefix.
    action("actionSpeed10")->trigger();
    image()->setFocus();
    // The keys go to the focused picture, not to the text.
    QTest::keyClick(image(), Qt::Key_Space);
    ASSERT_TRUE(player()->IsPlaying());
    ASSERT_TRUE(waitFor([this] { return window->CurrentLine() > 3; }, 20000));
    // While play runs, the picture carries a mark for the tool.
    EXPECT_TRUE(image()->ToolMark().has_value());
    EXPECT_TRUE(control<QLabel>("playClock")->text().startsWith(QStringLiteral("×10 ")));

    // Space again pauses where play is.
    QTest::keyClick(image(), Qt::Key_Space);
    EXPECT_FALSE(player()->IsPlaying());
    const int stoppedAt = window->CurrentLine();
    // One more round of events must not move the line, because a paused player advances nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CurrentLine(), stoppedAt);

    // A click on a line stops play and steps there.
    action("actionPlay")->trigger();
    ASSERT_TRUE(player()->IsPlaying());
    // A click both stops play and makes the clicked line current.
    clickLine(2);
    EXPECT_FALSE(player()->IsPlaying());
    EXPECT_EQ(window->CurrentLine(), 2);

    // So does an arrow key, on the picture as in the text.
    action("actionPlay")->trigger();
    ASSERT_TRUE(player()->IsPlaying());
    image()->setFocus();
    // Down on the picture stops play just as it does in the text.
    QTest::keyClick(image(), Qt::Key_Down);
    EXPECT_FALSE(player()->IsPlaying());
}

TEST_F(TeachTest, PlayRunsToTheEndAndStopsThere) {
    openFeedMoves(40);
    // At ×1000 the whole program plays in a small fraction of the wait allowed below.
    action("actionSpeed1000")->trigger();
    action("actionPlay")->trigger();
    // Play ends by itself at the last line, so the test only waits for it to stop.
    ASSERT_TRUE(waitFor([this] { return !player()->IsPlaying(); }, 20000));
    EXPECT_EQ(window->CurrentLine(), 40);
    // 38 moves of a tenth of a second, and the rapid down to Z0 from 500.
    EXPECT_NEAR(player()->Seconds(), 3.8 + 500.0 / 5000 * 60, 1e-6);
    // The panel follows the block.
    EXPECT_EQ(text("leditX"), QStringLiteral("X380.000"));
}

TEST_F(TeachTest, CompareWithBackupAfterASaveListsTheEditedBlock) {
    writeBytes(path("PART.NC"), kLesson);
    open(path("PART.NC"));
    // Only the arc changes, gaining Y1., so it ends 1 higher than in the backup.
    updateAndSave(
        "G00 X0. Y0. Z0.\n"
        "G01 X10. F600.\n"
        "G02 X20. Y1. I5. J0.\n"
        "G91 G01 Y5.\n"
        "M30\n");
    // The save keeps the previous text as PART_old.NC beside the file, and that backup is what the
    // comparison reads.
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path("PART_old.NC"))));

    auto* menu = control<QMenu>("menuFile");
    // Emitting aboutToShow lets the window refresh the File menu's actions as it would when the
    // menu opens.
    emit menu->aboutToShow();
    ASSERT_TRUE(action("actionCompareBackup")->isEnabled());
    action("actionCompareBackup")->trigger();
    // The rows fill in after the trigger returns, so the test polls for up to 60 s.
    ASSERT_TRUE(waitFor([this] { return !results()->ComparisonRows().isEmpty(); }, 60000));
    const QStringList rows = results()->ComparisonRows();
    // The 1.0000 deviation is the Y1. that the new arc end gains. The two lines after the arc
    // start from that shifted end, and the summary counts them as moved, not changed.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(
        rows[0].startsWith(QStringLiteral("3: changed from PART_old.NC:3, up to 1.0000 "
                                          "off the old path")))
        << rows[0].toStdString();
    EXPECT_TRUE(
        control<QLabel>("comparisonSummary")
            ->text()
            .startsWith(QStringLiteral("PART_old.NC -> PART.NC: 1 block differs, 2 more moved; "
                                       "largest deviation 1.0000 at PART.NC:")))
        << control<QLabel>("comparisonSummary")->text().toStdString();

    // A double-click on the row steps to that block; as the windowing system delivers one: a
    // click, then the second press as a double-click.
    auto* list = control<QListWidget>("comparisonList");
    // The click goes to the centre of the first row's rectangle, in the list viewport's
    // coordinates.
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CurrentLine(), 3);
}

TEST_F(TeachTest, CompareWithBackupNeedsABackup) {
    openLesson();
    auto* menu = control<QMenu>("menuFile");
    // The enabled states are read after the menu has had the chance to refresh them.
    emit menu->aboutToShow();
    EXPECT_TRUE(action("actionCompare")->isEnabled());
    // With a freshly opened program and no backup beside it, only the plain comparison is offered.
    EXPECT_FALSE(action("actionCompareBackup")->isEnabled());
}

TEST_F(TeachTest, LineNumbersAndColoursShowAndLeaveTheCurrentLineRed) {
    openLesson();
    // Off at first: the text looks as it always did.
    EXPECT_FALSE(view()->LineNumbersShown());
    EXPECT_FALSE(view()->SyntaxColours());
    // Without line numbers the viewport starts at the contents' left edge, with no margin.
    EXPECT_EQ(view()->viewport()->x(), view()->contentsRect().x());

    action("actionLineNumbers")->trigger();
    EXPECT_TRUE(view()->LineNumbersShown());
    // The number margin is a child widget found by its object name.
    QWidget* numbers = view()->findChild<QWidget*>(QStringLiteral("lineNumbers"));
    ASSERT_NE(numbers, nullptr);
    EXPECT_TRUE(numbers->isVisible());
    // The text moves right of the numbers.
    EXPECT_GT(view()->viewport()->x(), view()->contentsRect().x());
    // The toggle is also stored in AppSettings, and LineNumbersAndColoursAreKeptForTheNextRun
    // reads it back.
    EXPECT_TRUE(AppSettings::LineNumbers());

    action("actionSyntaxColours")->trigger();
    EXPECT_TRUE(view()->SyntaxColours());
    EXPECT_TRUE(AppSettings::SyntaxColours());
    clickLine(2);
    const QImage shown = view()->viewport()->grab().toImage();
    // rowHasColour lets each channel of these targets differ by up to 59.
    const QColor blue(0, 0, 205);
    const QColor red(255, 0, 0);
    // The G-codes of lines 1 and 3 are blue; line 2, the current one, stays red all through.
    EXPECT_TRUE(rowHasColour(shown, 1, blue));
    EXPECT_TRUE(rowHasColour(shown, 3, blue));
    EXPECT_TRUE(rowHasColour(shown, 2, red));
    EXPECT_FALSE(rowHasColour(shown, 2, blue));

    // The editor of edit mode shows them too.
    switchToEditMode();
    // The editor has its own margin widget with the same object name.
    QWidget* editorNumbers = editor()->findChild<QWidget*>(QStringLiteral("lineNumbers"));
    ASSERT_NE(editorNumbers, nullptr);
    EXPECT_TRUE(editorNumbers->isVisible());
    EXPECT_GT(editor()->viewport()->x(), editor()->contentsRect().x());
    const QImage edited = editor()->viewport()->grab().toImage();
    // Block number 2 is the third line, the arc, and its cursor rectangle gives the y to scan.
    QTextCursor third(editor()->document()->findBlockByNumber(2));
    const int middle = editor()->cursorRect(third).center().y();
    bool blueInLine = false;
    for (int x = 0; x < edited.width(); ++x) {
        const QColor pixel = edited.pixelColor(x, middle);
        // A looser test than rowHasColour along one pixel row: a pixel counts as blue when blue is
        // above 150 and red and green are below 80.
        blueInLine = blueInLine || (pixel.blue() > 150 && pixel.red() < 80 && pixel.green() < 80);
    }
    EXPECT_TRUE(blueInLine);
}

TEST_F(TeachTest, LineNumbersAndColoursAreKeptForTheNextRun) {
    // No program is opened; toggling the actions alone stores both settings.
    action("actionLineNumbers")->trigger();
    action("actionSyntaxColours")->trigger();
    // Destroying the window and building a new TTolvex_Form1 stands for a new run, which reads the
    // stored settings.
    window.reset();
    window = std::make_unique<TTolvex_Form1>();
    window->show();
    // Controls are looked up only after the new window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(action("actionLineNumbers")->isChecked());
    EXPECT_TRUE(action("actionSyntaxColours")->isChecked());
    EXPECT_TRUE(view()->LineNumbersShown());
    EXPECT_TRUE(view()->SyntaxColours());
}

}  // namespace
}  // namespace tolvex
