// Find, find next and previous, and go to line: a found line becomes the current block as a
// click on it makes it.
#include <QAction>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/ui/modal_helper.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialogs/find_dialog.h"

namespace tolvex {
namespace {

using testing::WindowTest;

// pens.nc is the eight-line program the steps below are traced against.
const std::string kPens = std::string(TOLVEX_TEST_DATA_DIR) + "/ui/stepping/pens.nc";
// The colour the view gives the current line.
const QColor kRed(255, 0, 0);

class FindTest : public WindowTest {
  protected:
    void trigger(const char* name) {
        // Events are processed after the action so the effects of the step are in place before the
        // checks.
        control<QAction>(name)->trigger();
        QCoreApplication::processEvents();
    }

    TFindDialog* findDialog() { return control<TFindDialog>("findDialog"); }

    // Ctrl+F, then `needle` typed into the dialog.
    void askFor(const QString& needle, bool matchCase = false) {
        // Opens the dialog and fills its fields but presses nothing; the caller triggers the find
        // action it wants.
        trigger("actionFind");
        ASSERT_TRUE(findDialog()->isVisible());
        findDialog()->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(needle);
        findDialog()->findChild<QCheckBox*>(QStringLiteral("matchCase"))->setChecked(matchCase);
    }

    // The line counts as the current block only when the window's line, the caret, the red line
    // colour and the G-code panel all agree.
    void expectCurrentBlock(int line, const char* gcode) {
        EXPECT_EQ(window->CurrentLine(), line);
        EXPECT_EQ(caretLine(*view()), line);
        EXPECT_EQ(lineColor(*view(), line), kRed);
        EXPECT_EQ(text("pnlGCode"), QString::fromLatin1(gcode));
    }
};

// Steps through pens.nc: "g01" is on lines 2, 5, 6 and 8 (any case by default), "X60." on 2
// and 3.
struct FindStep {
    std::string name;
    const char* needle;
    bool matchCase;
    const char* action;
    int line;
    const char* gcode;
    const char* status;
};

const FindStep kFindSteps[] = {
    {"NextFromTheFirstLine", "g01", false, "actionFindNext", 2, "G01", "Line 2"},
    {"NextAgain", "g01", false, "actionFindNext", 5, "G01", "Line 5"},
    {"PreviousGoesBack", "g01", false, "actionFindPrevious", 2, "G01", "Line 2"},
    {"PreviousGoesRoundTheStart", "g01", false, "actionFindPrevious", 8, "G01",
     "Line 8 (from the bottom)"},
    {"NextGoesRoundTheEnd", "g01", false, "actionFindNext", 2, "G01", "Line 2 (from the top)"},
    {"OtherText", "X60.", false, "actionFindNext", 3, "G00", "Line 3"},
    {"MatchCaseFindsNothingInLowerCase", "g01", true, "actionFindNext", 3, "G00",
     "\"g01\" was not found"},
    {"MatchCaseFindsTheExactCase", "G03", true, "actionFindNext", 4, "G03", "Line 4"},
};

TEST_F(FindTest, StepsToEachFoundLineInTurn) {
    open(kPens);
    clickLine(1);
    for (const FindStep& step : kFindSteps) {
        SCOPED_TRACE(step.name);
        askFor(QString::fromUtf8(step.needle), step.matchCase);
        trigger(step.action);
        expectCurrentBlock(step.line, step.gcode);
        EXPECT_EQ(findDialog()->Status(), QString::fromUtf8(step.status));
    }
}

TEST_F(FindTest, TheFoundTextIsSelectedOnItsLine) {
    open(kPens);
    clickLine(1);
    askFor(QStringLiteral("fast_feed"));
    trigger("actionFindNext");
    expectCurrentBlock(6, "G01");
    // The search ignores case, but the selection holds the text as the file has it.
    EXPECT_EQ(view()->SelectedText(), QStringLiteral("FAST_FEED"));
    // The next step goes on from the found line.
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(window->CurrentLine(), 7);
}

TEST_F(FindTest, FindNextWithoutATextOpensTheDialog) {
    open(kPens);
    clickLine(3);
    // With no text asked for yet, Find Next opens the dialog and leaves the line as it was.
    trigger("actionFindNext");
    EXPECT_TRUE(findDialog()->isVisible());
    EXPECT_EQ(window->CurrentLine(), 3);
}

// The selection in the program text is what Ctrl+F looks for; one across lines is not.
TEST_F(FindTest, TheSelectionSeedsTheDialog) {
    open(kPens);
    clickLine(4);
    view()->Select(4, 0, 4);
    trigger("actionFind");
    EXPECT_EQ(findDialog()->Needle(), QStringLiteral("G03 "));
    findDialog()->hide();
    // Shift+Down makes the selection span two lines, which is not taken, so the earlier text
    // stays.
    QTest::keyClick(view(), Qt::Key_Down, Qt::ShiftModifier);
    trigger("actionFind");
    EXPECT_EQ(findDialog()->Needle(), QStringLiteral("G03 "));
}

// In Edit mode the text being edited is searched, changes included, and nothing is stepped.
TEST_F(FindTest, EditModeSearchesTheEditedText) {
    open(kPens);
    clickLine(1);
    switchToEditMode();
    QTextCursor end(editor()->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("G00 X999.\n"));
    askFor(QStringLiteral("x999"));
    trigger("actionFindNext");
    EXPECT_EQ(caretLine(*editor()), 9);
    EXPECT_EQ(editor()->textCursor().selectedText(), QStringLiteral("X999"));
    EXPECT_EQ(findDialog()->Status(), QStringLiteral("Line 9"));
}

struct GoToCase {
    std::string name;
    int typed;
    int line;
    const char* gcode;
};

const GoToCase kGoToCases[] = {
    {"ALineInside", 4, 4, "G03"},
    {"TheLastLine", 8, 8, "G01"},
    {"PastTheEndIsTheLastLine", 50, 8, "G01"},
    {"BeforeTheStartIsTheFirstLine", -3, 1, "G00"},
};

class GoToLineTest : public FindTest, public ::testing::WithParamInterface<GoToCase> {};

TEST_P(GoToLineTest, StepsToTheLineAsked) {
    open(kPens);
    clickLine(2);
    int offered = 0;
    int highest = 0;
    modals.expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->intValue();
        highest = dialog->intMaximum();
        // The typed value is set on the input dialog, which is then accepted.
        dialog->setIntValue(GetParam().typed);
        dialog->accept();
    });
    trigger("actionGoToLine");
    // The dialog offers the current line, 2, and allows up to the last line, 8.
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(highest, 8);
    expectCurrentBlock(GetParam().line, GetParam().gcode);
}

INSTANTIATE_TEST_SUITE_P(Lines, GoToLineTest, ::testing::ValuesIn(kGoToCases), CaseName());

TEST_F(FindTest, CancellingGoToLineStaysPut) {
    open(kPens);
    clickLine(3);
    // No handler is given for this modal, and the test expects the dialog to leave the current
    // line at 3.
    modals.expect();
    trigger("actionGoToLine");
    expectCurrentBlock(3, "G00");
}

}  // namespace
}  // namespace tolvex
