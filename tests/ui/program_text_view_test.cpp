// The check-mode view of the program text on its own: rows as an editor shows them, the caret,
// the keys and the mouse, scrolling, and the colour of each row on the screen.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/line_index.h"
#include "tests/support/case_name.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/program_text_view.h"

namespace tolvex {
namespace {

// Red is used to mark a coloured row, and painted pixels are counted against it.
const QColor kRed(Qt::red);

// A view shown on screen over a text it keeps for it, as the window keeps its load's text.
class ViewTest : public ::testing::Test {
  protected:
    // The text and its line index live in the fixture for as long as the view shows them. The font
    // is set to 16 pixels so row heights do not change with the platform's default font.
    void Show(std::string program, QSize size = QSize(300, 200)) {
        text = std::move(program);
        std::atomic<bool> cancel{false};
        ASSERT_TRUE(lines.Build(text, cancel));
        view = std::make_unique<ProgramTextView>();
        QFont font = view->font();
        font.setPixelSize(16);
        view->setFont(font);
        view->resize(size);
        view->SetText(text, lines);
        view->show();
        // Waits until the view is on screen, so the geometry read and the pixels grabbed are the
        // real ones.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Builds a program of `count` lines. For example, Numbered(2) is "G01 X1.\nG01 X2.\n". Because
    // the text ends in a line feed, the view has count + 1 rows.
    static std::string Numbered(int count) {
        std::string program;
        for (int i = 1; i <= count; ++i) {
            program += "G01 X" + std::to_string(i) + ".\n";
        }
        return program;
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view.get(), key, modifiers);
    }

    // The middle of a row's text, in viewport coordinates.
    QPoint OnRow(int row) const {
        // Row height is taken from the caret rectangle. With a height of 20, row 3 and first
        // visible row 1, this gives y = 20 * 2 + 4 + 10 = 54.
        return QPoint(10, view->CaretRect().height() * (row - view->FirstVisibleRow()) + 4 +
                              view->CaretRect().height() / 2);
    }

    // Pixels close to `colour` in the band of the viewport where `row` is painted (the text may
    // be drawn smoothed).
    int PixelsOnRow(int row, const QColor& colour) {
        const QImage shot = view->viewport()->grab().toImage();
        const int height = view->CaretRect().height();
        const int top = 4 + (row - view->FirstVisibleRow()) * height;
        int count = 0;
        // The band is cut off at the bottom of the grab, in case the row is only partly visible.
        for (int y = top; y < top + height && y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                const int off = std::abs(c.red() - colour.red()) +
                                std::abs(c.green() - colour.green()) +
                                std::abs(c.blue() - colour.blue());
                // The three channel differences are added up. Against black, a grey of (60, 60,
                // 60) scores 180 and is not counted, while (40, 40, 40) scores 120 and is.
                count += off < 150 ? 1 : 0;
            }
        }
        return count;
    }

    std::string text;
    LineIndex lines;
    std::unique_ptr<ProgramTextView> view;
};

// `lineCount` counts program lines, and `rows` lists every row shown. The two differ by the empty
// row after a final line feed, and empty text has 0 lines but 1 row.
struct RowsCase {
    const char* name;
    std::string text;
    int lineCount;
    std::vector<QString> rows;
};

class ViewRowsTest : public ViewTest, public ::testing::WithParamInterface<RowsCase> {};

// Row k is program line k whatever the line ends, so that the caret's row is its block.
TEST_P(ViewRowsTest, ShowsOneRowPerLineAsAnEditorDoes) {
    const RowsCase& c = GetParam();
    Show(c.text);
    EXPECT_EQ(view->LineCount(), c.lineCount);
    // `ASSERT` here ensures that the `c.rows` index in the loop below stays in range.
    ASSERT_EQ(view->RowCount(), static_cast<int>(c.rows.size()));
    for (int row = 1; row <= view->RowCount(); ++row) {
        EXPECT_EQ(view->RowText(row), c.rows[static_cast<std::size_t>(row - 1)]) << row;
    }
    EXPECT_EQ(caretLine(*view), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ViewRowsTest,
    ::testing::Values(
        RowsCase{"Empty", "", 0, {""}}, RowsCase{"NoFinalLineFeed", "G00\nG01", 2, {"G00", "G01"}},
        RowsCase{"FinalLineFeed", "G00\nG01\n", 2, {"G00", "G01", ""}},
        RowsCase{"CarriageReturnsBeforeLineFeeds", "G00\r\nG01\r\n", 2, {"G00", "G01", ""}},
        RowsCase{"LoneCarriageReturnAsItsSymbol",
                 "G00\rX1.\n\r",
                 2,
                 {QStringLiteral("G00\u240DX1."), QStringLiteral("\u240D")}},
        RowsCase{"Japanese",
                 "(加工開始)\nG01 X1. (穴あけ)\n",
                 2,
                 {QStringLiteral("(加工開始)"), QStringLiteral("G01 X1. (穴あけ)"), ""}}),
    CaseName());

TEST_F(ViewTest, ARowTooLongToLayOutIsShownInPart) {
    // The commented row is kLongestShownLine + 102 characters long. It is shown as
    // kLongestShownLine characters followed by one ellipsis, U+2026, and the rows after it are
    // unaffected.
    Show("G00\n(" + std::string(kLongestShownLine + 100, 'A') + ")\nG01\n");
    EXPECT_EQ(view->LineCount(), 3);
    const QString shown = view->RowText(2);
    EXPECT_EQ(static_cast<std::size_t>(shown.size()), kLongestShownLine + 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(view->RowText(3), QStringLiteral("G01"));
}

TEST_F(ViewTest, JapaneseTextIsPainted) {
    Show("(加工開始)\n");
    // The Japanese row must show more than 20 dark pixels, and the empty row after it none at all.
    EXPECT_GT(PixelsOnRow(1, QColor(Qt::black)), 20);
    EXPECT_EQ(PixelsOnRow(2, QColor(Qt::black)), 0);
}

TEST_F(ViewTest, APaintedRowShowsItsColourAndOnlyItIsKept) {
    Show(Numbered(20));
    colorLine(*view, kRed, 3);
    EXPECT_EQ(lineColor(*view, 3), kRed);
    EXPECT_EQ(caretLine(*view), 3);
    EXPECT_GT(PixelsOnRow(3, kRed), 20);
    EXPECT_EQ(PixelsOnRow(4, kRed), 0);

    // The red moves as the stepping moves it: the row left goes back to the text colour.
    int left = 0;
    int next = 0;
    // `left` and `next` come back set to the row uncoloured (3) and the row coloured (4).
    moveHighlight(*view, Qt::Key_Down, left, next, QColor(Qt::black), kRed);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(next, 4);
    EXPECT_EQ(PixelsOnRow(3, kRed), 0);
    EXPECT_GT(PixelsOnRow(4, kRed), 20);
    EXPECT_EQ(lineColor(*view, 3), view->palette().color(QPalette::Text));
}

TEST_F(ViewTest, TheCaretsRowIsScrolledIntoView) {
    Show(Numbered(100000));
    // The rows jump across the whole range, to both ends and back, and each time the caret's
    // rectangle must lie wholly inside the viewport.
    for (const int row : {50000, 100000, 1, 99999, 2}) {
        view->SetCaret(row);
        EXPECT_LE(view->FirstVisibleRow(), row) << row;
        EXPECT_LT(row, view->FirstVisibleRow() + view->VisibleRows()) << row;
        EXPECT_TRUE(view->viewport()->rect().contains(view->CaretRect())) << row;
    }
}

// Down from the last row shown whole brings one more row in, as Up from the first one does.
TEST_F(ViewTest, ArrowsAtTheEdgeScrollByOneRow) {
    Show(Numbered(100));
    ASSERT_EQ(view->FirstVisibleRow(), 1);
    // `VisibleRows()` is taken as the number of the last row that is shown whole, so putting the
    // caret there must not scroll.
    const int lastWhole = view->VisibleRows();
    view->SetCaret(lastWhole);
    ASSERT_EQ(view->FirstVisibleRow(), 1);

    // One Down past that row scrolls by exactly one row, not by a page.
    Press(Qt::Key_Down);
    EXPECT_EQ(view->CaretRow(), lastWhole + 1);
    EXPECT_EQ(view->FirstVisibleRow(), 2);
    Press(Qt::Key_Down);
    EXPECT_EQ(view->FirstVisibleRow(), 3);

    // With row 3 at the top, Up to row 2 scrolls back by one row.
    view->SetCaret(3);
    Press(Qt::Key_Up);
    EXPECT_EQ(view->CaretRow(), 2);
    EXPECT_EQ(view->FirstVisibleRow(), 2);
}

TEST_F(ViewTest, AClickPutsTheCaretOnTheClickedRowAndSaysSo) {
    Show(Numbered(5));
    QSignalSpy clicked(view.get(), &ProgramTextView::caretClicked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, OnRow(3));
    EXPECT_EQ(caretLine(*view), 3);
    EXPECT_EQ(clicked.count(), 1);
    // Below the text: the empty row after the final line feed, as in an editor.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, view->viewport()->height() - 2));
    EXPECT_EQ(caretLine(*view), 6);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(ViewTest, KeysMoveTheCaretAsInAReadOnlyEditor) {
    Show("G00\nG01 X1.\nG02\n");
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        int column;
    };
    // "G01 X1." is 7 characters long, so End gives column 7. Right at the end of a row goes to the
    // start of the next row, and Up on row 1 stays there. Ctrl+End and PageDown reach row 4, the
    // empty row after the final line feed, because the whole text fits in one page.
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 2, 0},     {Qt::Key_End, Qt::NoModifier, 2, 7},
        {Qt::Key_Right, Qt::NoModifier, 3, 0},    {Qt::Key_Left, Qt::NoModifier, 2, 7},
        {Qt::Key_Home, Qt::NoModifier, 2, 0},     {Qt::Key_Up, Qt::NoModifier, 1, 0},
        {Qt::Key_Up, Qt::NoModifier, 1, 0},       {Qt::Key_End, Qt::ControlModifier, 4, 0},
        {Qt::Key_Down, Qt::NoModifier, 4, 0},     {Qt::Key_Home, Qt::ControlModifier, 1, 0},
        {Qt::Key_PageDown, Qt::NoModifier, 4, 0},
    };
    for (const Step& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(view->CaretRow(), step.row) << step.key;
        EXPECT_EQ(view->CaretColumn(), step.column) << step.key;
    }
}

TEST_F(ViewTest, ShiftSelectsAndCopyTakesTheSelection) {
    Show("G00\nG01 X1.\nG02\n");
    // Starting at row 1, column 1, Shift+Down goes to row 2, column 1, and Shift+Right to column
    // 2, which selects "00\nG0".
    view->SetCaret(1, 1);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view->SelectedText(), QStringLiteral("00\nG0"));
    // The clipboard is emptied first, so a value left there earlier cannot make the check pass.
    QApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("00\nG0"));
    // Moving without Shift ends the selection.
    Press(Qt::Key_Right);
    EXPECT_TRUE(view->SelectedText().isEmpty());
    // Select All includes the final line feed.
    view->SelectAll();
    EXPECT_EQ(view->SelectedText(), QStringLiteral("G00\nG01 X1.\nG02\n"));
}

TEST_F(ViewTest, TheWheelAndTheScrollBarsMoveTheRows) {
    // The 400-character row is far wider than the 300-pixel view, so there is sideways scrolling
    // to check.
    Show(Numbered(1000) + "(" + std::string(400, 'W') + ")\n");
    ASSERT_EQ(view->FirstVisibleRow(), 1);
    const QPointF at(50, 50);
    // An angle delta of -120 is one wheel notch toward the end of the text, which should move the
    // top row by `wheelScrollLines()`.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(view->FirstVisibleRow(), 1 + QApplication::wheelScrollLines());
    // At its maximum, the scroll bar leaves the last row (1002 here) at the bottom of the view.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_EQ(view->FirstVisibleRow() + view->VisibleRows() - 1, view->RowCount());
    // The longest row sets how far the text scrolls sideways.
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ViewTest, ClearedItShowsNothingAndLetsGoOfTheText) {
    Show(Numbered(3));
    colorLine(*view, kRed, 2);
    // After `Clear`, the view shows one empty row with no lines, and the colour on row 2 goes back
    // to the text colour.
    view->Clear();
    text.clear();  // the text may go now
    EXPECT_EQ(view->RowCount(), 1);
    EXPECT_EQ(view->LineCount(), 0);
    EXPECT_TRUE(view->toPlainText().isEmpty());
    EXPECT_EQ(lineColor(*view, 2), view->palette().color(QPalette::Text));
    // Repainting after the fixture's text is emptied checks that painting no longer reads it.
    view->repaint();
}

}  // namespace
}  // namespace tolvex
