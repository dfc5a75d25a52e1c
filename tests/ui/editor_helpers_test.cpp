#include <QPlainTextEdit>
#include <QTextBlock>

#include <string>

#include <gtest/gtest.h>

#include "ui/views/editor_helpers.h"

namespace tolvex {
namespace {

const QColor kRed(Qt::red);
const QColor kBlack(Qt::black);

class EditorHelpersTest : public ::testing::Test {
  protected:
    // The trailing newline leaves an empty fourth block, which lineCount must not count.
    void SetUp() override { edit.setPlainText(QStringLiteral("G00 X1.\nG01 X2.\nG01 X3.\n")); }

    // The palette's text colour, which a line shows when it carries no colour of its own.
    QColor normal() const { return edit.palette().color(QPalette::Text); }

    QPlainTextEdit edit;
};

TEST_F(EditorHelpersTest, LinesCountFromOneAndATrailingEmptyLineDoesNotCount) {
    EXPECT_EQ(lineCount(edit), 3);
    caretToLine(edit, 2);
    EXPECT_EQ(caretLine(edit), 2);
    EXPECT_EQ(edit.textCursor().positionInBlock(), 0);
    caretToTop(edit);
    EXPECT_EQ(caretLine(edit), 1);

    QPlainTextEdit empty;
    EXPECT_EQ(lineCount(empty), 0);
    selectLine(empty, 1);  // nothing to select on an empty editor
    EXPECT_FALSE(empty.textCursor().hasSelection());
}

TEST_F(EditorHelpersTest, SelectLineTakesTheTextWithoutItsLineBreak) {
    selectLine(edit, 2);
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("G01 X2."));
}

// Undo stacks and the modified flag are cleared first, so any undo step or modification afterwards
// can only come from the three colourings.
TEST_F(EditorHelpersTest, ColouringAddsNoUndoStepAndLeavesTheTextUnmodified) {
    edit.setReadOnly(false);
    edit.document()->clearUndoRedoStacks();
    edit.document()->setModified(false);
    colorLine(edit, kRed, 2);
    colorLine(edit, kBlack, 2);
    colorLine(edit, kRed, 3);
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    EXPECT_FALSE(edit.document()->isModified());
    EXPECT_EQ(lineColor(edit, 3), kRed);
}

TEST_F(EditorHelpersTest, ColorLineReturnsTheCaretLinesColourAndLeavesTheCaretOnItsLine) {
    colorLine(edit, kRed, 2);
    caretToLine(edit, 2);
    EXPECT_EQ(colorLine(edit, kBlack, 3), kRed);
    EXPECT_EQ(caretLine(edit), 3);
    // Line 0 stands for the caret's line.
    colorLine(edit, kRed, 0);
    EXPECT_EQ(lineColor(edit, 3), kRed);
    EXPECT_EQ(lineColor(edit, 1), normal());
}

// left is the line the highlight left and next is the line it moved to. At the first or last line
// the highlight stays, so both are equal, as in rows 2 and 4. The caret itself remains on the left
// line in every row.
TEST_F(EditorHelpersTest, ArrowKeysMoveTheHighlightWithinTheText) {
    struct Case {
        int caret;
        int key;
        int left;
        int next;
    };
    const Case cases[] = {
        {1, Qt::Key_Down, 1, 2},
        {3, Qt::Key_Down, 3, 3},  // last line: stays, and ends highlighted
        {2, Qt::Key_Up, 2, 1},
        {1, Qt::Key_Up, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caret);
        // Clearing first keeps the colours of the previous row out of this one.
        clearLineColors(edit);
        caretToLine(edit, c.caret);
        int left = -1;
        int next = -1;
        moveHighlight(edit, c.key, left, next, kBlack, kRed);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(lineColor(edit, c.next), kRed);
        EXPECT_EQ(caretLine(edit), c.left);
    }
}

TEST_F(EditorHelpersTest, OtherKeysChangeNothing) {
    caretToLine(edit, 2);
    // Keys other than the arrows must not write the outputs, so the values 7 and 8 must survive
    // the call.
    int left = 7;
    int next = 8;
    moveHighlight(edit, Qt::Key_PageDown, left, next, kBlack, kRed);
    EXPECT_EQ(left, 7);
    EXPECT_EQ(next, 8);
    EXPECT_TRUE(edit.extraSelections().isEmpty());
}

TEST_F(EditorHelpersTest, RehighlightPaintsTheLeftLineNormalAndTheCaretsLine) {
    colorLine(edit, kRed, 1);
    caretToLine(edit, 3);
    rehighlight(edit, 1, kBlack, kRed);
    EXPECT_EQ(lineColor(edit, 1), normal());
    EXPECT_EQ(lineColor(edit, 3), kRed);
    EXPECT_EQ(caretLine(edit), 3);
}

// 200000 lines need many slices, and the callback is asked between them whether to go on.
// Returning true every time fills the whole text with no undo step; returning false stops early,
// leaving some but not all of the text.
TEST(FillInSlicesTest, FillsTheWholeTextWithoutUndoAndStopsWhenAsked) {
    QString text;
    for (int i = 0; i < 200000; ++i) {
        text += QStringLiteral("G01 X%1. (加工)\n").arg(i);
    }
    const std::string utf8 = text.toStdString();
    QPlainTextEdit edit;
    int services = 0;
    EXPECT_TRUE(fillInSlices(edit, utf8, [&services] { return ++services > 0; }).complete);
    EXPECT_EQ(edit.toPlainText(), text);
    EXPECT_FALSE(edit.document()->isUndoAvailable());

    EXPECT_FALSE(fillInSlices(edit, utf8, [] { return false; }).complete);
    EXPECT_LT(edit.toPlainText().size(), text.size());
    EXPECT_GT(edit.toPlainText().size(), 0);
}

TEST(FillInSlicesTest, VeryLongLinesAreShownInPart) {
    const std::string text = "G00\n" + std::string(kLongestShownLine + 10, 'X') + "\nG01\n";
    QPlainTextEdit edit;
    const FillResult result = fillInSlices(edit, text, [] { return true; });
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.shortened);
    // Every line is still there, so editor line k stays block k.
    EXPECT_EQ(lineCount(edit), 3);
    const QString shown = edit.document()->findBlockByNumber(1).text();
    EXPECT_EQ(static_cast<std::size_t>(shown.size()), kLongestShownLine + 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(edit.document()->findBlockByNumber(2).text(), QStringLiteral("G01"));
}

}  // namespace
}  // namespace tolvex
