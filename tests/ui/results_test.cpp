#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/ui/window_test_support.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/image_view.h"
#include "ui/views/results_window.h"
#include "ui/window/app_settings.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::waitFor;
using testing::WindowTest;

const std::string kCliData = std::string(TOLVEX_TEST_DATA_DIR) + "/cli/";
const std::string kSteppingData = std::string(TOLVEX_TEST_DATA_DIR) + "/ui/stepping/";
const std::string kUiData = std::string(TOLVEX_TEST_DATA_DIR) + "/ui/";

// What a click on an editor line leaves behind, to compare another way of getting there with.
struct StepState {
    int current = 0;
    int previous = 0;
    QImage picture;
    QString x;
    QString y;
    QString motion;
    QColor lineColour;

    bool operator==(const StepState&) const = default;
};

class ResultsTest : public WindowTest {
  protected:
    ResultsWindow* results() { return control<ResultsWindow>("resultsWindow"); }
    ImageView* image() { return control<ImageView>("Image1"); }

    QString stat(const char* name) {
        return results()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    StepState state() {
        return {window->CurrentLine(),
                window->PreviousLine(),
                window->Picture().copy(),
                text("leditX"),
                text("leditY"),
                text("pnlGCode"),
                lineColor(*view(), window->CurrentLine())};
    }

    // The state a click on `line` gives, coming from line `from` as the other way did.
    StepState stateOfClick(int from, int line) {
        clickLine(from);
        clickLine(line);
        return state();
    }

    // Pixel of a program point in the current picture.
    QPoint pixelOf(double x, double y) const {
        const QImage& picture = window->Picture();
        const double s = window->ViewScale();
        const kPoint centre = window->ViewCentre();
        return QPointF(picture.width() / 2 + (centre.x + x) * s,
                       picture.height() / 2 - (centre.y + y) * s)
            .toPoint();
    }

    void ctrlClick(QPoint at) {
        QTest::mouseClick(image(), Qt::LeftButton, Qt::ControlModifier, at);
        QCoreApplication::processEvents();
    }

    // The tooltip the picture shows after the pointer rested at `at`; "" when none.
    QString toolTipAt(QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, image()->mapToGlobal(at));
        QCoreApplication::sendEvent(image(), &help);
        QCoreApplication::processEvents();
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    void TearDown() override {
        QToolTip::hideText();
        WindowTest::TearDown();
    }
};

TEST_F(ResultsTest, ALoadWithFindingsListsThemInAWindowOfItsOwn) {
    ASSERT_FALSE(results()->isVisible());
    open(kCliData + "arc_radius.nc");
    ASSERT_TRUE(results()->isVisible());
    EXPECT_TRUE(results()->isWindow());
    EXPECT_FALSE(results()->isModal());
    // The main window keeps its place and its layout.
    EXPECT_EQ(results()->parentWidget(), window.get());

    // Two arcs the interpreter cannot take, among five cuts with the spindle never started.
    const QAbstractItemModel* model = results()->findChild<QTableView*>("resultsFindings")->model();
    ASSERT_EQ(model->rowCount(), 7);
    const auto cell = [model](int row, int column) {
        return model->data(model->index(row, column)).toString();
    };
    EXPECT_EQ(cell(1, 0), "3");
    EXPECT_EQ(cell(1, 1), "arc-radius-not-supported");
    EXPECT_EQ(cell(1, 2), "arc radius R is not supported, give I and J");
    EXPECT_EQ(cell(4, 0), "5");
    EXPECT_EQ(cell(4, 1), "arc-without-centre");
    EXPECT_EQ(cell(4, 2), "arc without a centre");
    EXPECT_EQ(cell(5, 0), "5");
    EXPECT_EQ(cell(5, 1), "feed-spindle-stopped");
    EXPECT_EQ(cell(5, 2),
              "feed below the stock top Z0.0000 with the spindle stopped (no M03 or M04 yet), to "
              "X30.0000 Y0.0000 Z-1.0000");
    // The severity is the kind's.
    EXPECT_EQ(model->data(model->index(4, 1), Qt::ToolTipRole).toString(),
              "error: arc-without-centre");
    EXPECT_FALSE(model->data(model->index(4, 1), Qt::DecorationRole).isNull());
    EXPECT_EQ(stat("resultsSummary"), "7 findings");
    EXPECT_EQ(stat("statBlocks"), "6");
}

TEST_F(ResultsTest, DoubleClickOnAFindingStepsToItsLineAsAClickThere) {
    open(kCliData + "arc_radius.nc");
    clickLine(1);
    auto* table = results()->findChild<QTableView*>("resultsFindings");
    // The arc without a centre, on line 5.
    const QRect row = table->visualRect(table->model()->index(4, 2));
    // As the windowing system delivers one: a click, then the second press as a double-click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(window->CurrentLine(), 1);  // a single click only selects
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentLine(), 5);
    EXPECT_EQ(caretLine(*view()), 5);
    const StepState stepped = state();
    EXPECT_TRUE(stepped == stateOfClick(1, 5));
}

TEST_F(ResultsTest, TheHolesOfEachCycleBlockAreListedAndLeadToTheirLine) {
    open(kCliData + "cycles_findings.nc");
    ASSERT_TRUE(results()->isVisible());
    auto* holes = results()->findChild<QListWidget*>("resultsHoles");
    ASSERT_NE(holes, nullptr);
    ASSERT_EQ(holes->count(), 7);
    EXPECT_EQ(holes->item(0)->text(), "line 4: G81, no hole (not drawn)");
    EXPECT_EQ(holes->item(2)->text(), "line 8: G81, 1 hole");
    EXPECT_EQ(holes->item(3)->text(), "line 10: G83, 1 hole");
    EXPECT_EQ(holes->item(6)->text(), "line 17: G81, no hole (not drawn)");
    clickLine(1);
    emit holes->itemActivated(holes->item(3));
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentLine(), 10);
    const StepState stepped = state();
    EXPECT_TRUE(stepped == stateOfClick(1, 10));
}

TEST_F(ResultsTest, ACleanProgramOpensNothingAndTheMenuShowsItsStatistics) {
    // The command line's statistics.nc with the spindle started.
    open(kUiData + "rectangle.nc");
    EXPECT_FALSE(results()->isVisible());
    QAction* action = control<QAction>("actionResults");
    EXPECT_TRUE(control<QMenu>("menuFile")->actions().contains(action));
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(results()->isVisible());
    // Worked out by hand in the command line's golden file of the same program.
    EXPECT_EQ(stat("resultsSummary"), "No findings");
    EXPECT_EQ(stat("statBlocks"), "12");
    EXPECT_EQ(stat("statFeedLength"), "141.7080");
    EXPECT_EQ(stat("statRapidLength"), "501.0000");
    EXPECT_EQ(stat("statArcs"), "1");
    EXPECT_EQ(stat("statToolChanges"), "0");
    EXPECT_EQ(stat("statDwells"), "1");
    EXPECT_EQ(stat("statExtentX"), "0.0000 … 40.0000");
    EXPECT_EQ(stat("statExtentY"), "0.0000 … 30.0000");
    EXPECT_EQ(stat("statExtentZ"), "-1.0000 … 5.0000");
    EXPECT_EQ(stat("statTime"), "0.3209 min (0:00:19)");
    EXPECT_EQ(stat("statTimeParts"), "0.1957 / 0.1002 / 0.0250 min");
}

TEST_F(ResultsTest, TheRapidRateChangesTheEstimateAndIsKept) {
    open(kCliData + "statistics.nc");
    auto* rate = results()->findChild<QDoubleSpinBox*>("rapidRate");
    EXPECT_EQ(rate->value(), 5000);
    rate->setValue(1000);
    // 501 of rapid travel at 1000 per minute.
    EXPECT_EQ(stat("statTimeParts"), "0.1957 / 0.5010 / 0.0250 min");
    EXPECT_EQ(stat("statTime"), "0.7217 min (0:00:43)");
    EXPECT_EQ(AppSettings::RapidRate(), 1000);

    // The next run starts with it, and its first load is timed with it.
    window.reset();
    window = std::make_unique<TTolvex_Form1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    open(kCliData + "statistics.nc");
    EXPECT_EQ(results()->findChild<QDoubleSpinBox*>("rapidRate")->value(), 1000);
    EXPECT_EQ(stat("statTimeParts"), "0.1957 / 0.5010 / 0.0250 min");
}

// A long program is analysed in slices after its picture is shown; the window serves its events
// meanwhile, and whatever happens then (a new rapid rate, another open) holds when it is done.
TEST_F(ResultsTest, ABigProgramIsAnalysedAfterItsLoadWithoutHoldingTheWindowUp) {
    const QTemporaryDir dir;
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    {
        // Rapids of 10 there and back: 3,000,000 of rapid travel.
        std::ofstream out(big);
        for (int i = 0; i < 150000; ++i) {
            out << "G00 X10.\nG00 X0\n";
        }
    }
    open(big, testing::kSlowWaitLimitMs);
    ASSERT_TRUE(window->IsAnalysing());
    EXPECT_EQ(stat("resultsSummary"), "Analysing the program...");
    auto* rate = results()->findChild<QDoubleSpinBox*>("rapidRate");
    rate->setValue(1000);
    ASSERT_TRUE(waitFor([this] { return !window->IsAnalysing(); }, testing::kSlowWaitLimitMs));
    EXPECT_EQ(stat("resultsSummary"), "No findings");
    EXPECT_EQ(stat("statBlocks"), "300000");
    // Timed at the rate chosen while the analysis ran.
    EXPECT_EQ(stat("statTimeParts"), "0.0000 / 3000.0000 / 0.0000 min");

    // Another open drops the analysis under way; the results are the new program's.
    open(big, testing::kSlowWaitLimitMs);
    ASSERT_TRUE(window->IsAnalysing());
    open(kCliData + "arc_radius.nc");
    EXPECT_FALSE(window->IsAnalysing());
    EXPECT_EQ(stat("resultsSummary"), "7 findings");
    EXPECT_EQ(stat("statBlocks"), "6");
    QCoreApplication::processEvents();
    EXPECT_EQ(stat("resultsSummary"), "7 findings");
}

// The elements of a long program are built after its picture is shown. A click meanwhile draws
// what the same click draws once they are all built, and the arc that fails at the end of the
// program is reported as a full redraw reports it.
TEST_F(ResultsTest, ABigProgramsElementsAreBuiltAfterItsLoad) {
    const QTemporaryDir dir;
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    constexpr int kMoves = 200000;
    {
        std::ofstream out(big);
        for (int i = 0; i < kMoves; ++i) {
            out << "G01 X" << (i % 100) << ". Y" << (i % 37) << ". F100.\n";
        }
        // The failing arc of the small fixtures, last.
        out << "G00 X0. Y10.\nG02 X10. Y0.3 I0. J-10.\n";
    }
    const int arcLine = kMoves + 2;
    open(big, testing::kSlowWaitLimitMs);
    ASSERT_TRUE(window->IsAnalysing());
    clickLine(arcLine);
    const QImage during = window->Picture().copy();
    ASSERT_TRUE(waitFor([this] { return !window->IsAnalysing(); }, testing::kSlowWaitLimitMs));
    clickLine(1);
    clickLine(arcLine);
    EXPECT_EQ(window->Picture(), during);
    const QColor yellow(255, 255, 0);
    EXPECT_EQ(control<QLineEdit>("leditR")->palette().color(QPalette::Base), yellow);
    ASSERT_EQ(results()->Findings().size(), 1u);
    EXPECT_EQ(results()->Findings()[0].kind, FindingKind::ArcOffCentre);
    EXPECT_EQ(results()->Findings()[0].line, arcLine);
}

TEST_F(ResultsTest, AnUpdateShowsTheFindingsOfTheEditedText) {
    open(kUiData + "rectangle.nc");
    switchToEditMode();
    editor()->moveCursor(QTextCursor::End);
    editor()->insertPlainText(QStringLiteral("G02 X50. Y0.\n"));
    QTest::mouseClick(control<QPushButton>("bbtnRead"), Qt::LeftButton);
    ASSERT_FALSE(window->IsLoading());
    ASSERT_TRUE(results()->isVisible());
    ASSERT_EQ(results()->Findings().size(), 1u);
    EXPECT_EQ(results()->Findings()[0].line, 13);
    EXPECT_EQ(stat("statBlocks"), "13");
}

TEST_F(ResultsTest, CtrlClickOnADrawnElementStepsToItsBlockAsAClickOnItsLine) {
    open(kSteppingData + "pens.nc");
    const QPoint onBlock3 = pixelOf(60, 25);  // the rapid from (60, 10) up to (60, 40)
    // Right after the load nothing is drawn, so there is nothing to pick.
    ctrlClick(onBlock3);
    EXPECT_EQ(window->CurrentLine(), 1);

    clickLine(8);
    const kPoint centre = window->ViewCentre();
    ctrlClick(onBlock3 + QPoint(3, 2));
    ASSERT_EQ(window->CurrentLine(), 3);
    EXPECT_EQ(caretLine(*view()), 3);
    // Picking does not re-centre.
    EXPECT_EQ(window->ViewCentre(), centre);
    const StepState picked = state();
    EXPECT_TRUE(picked == stateOfClick(8, 3));

    // The arc of block 4 is no longer drawn; nothing near the pointer, nothing changes.
    ctrlClick(pixelOf(30 + 21.2132, 40 + 21.2132));
    EXPECT_EQ(window->CurrentLine(), 3);
    EXPECT_EQ(window->ViewCentre(), centre);
}

TEST_F(ResultsTest, ATooltipNamesTheBlockUnderThePointer) {
    open(kSteppingData + "pens.nc");
    clickLine(8);
    const QString onArc = toolTipAt(pixelOf(30 + 21.2132, 40 + 21.2132) + QPoint(0, 2));
    EXPECT_TRUE(onArc.contains(QStringLiteral("Line 4: G03 X30. Y70. I-30. J0.")))
        << onArc.toStdString();
    QToolTip::hideText();
    ASSERT_TRUE(waitFor([] { return !QToolTip::isVisible(); }));
    // Away from every element: no tooltip.
    EXPECT_EQ(toolTipAt(pixelOf(35, 35)), QString());
}

// The tooltip label Qt shows, when it shows one.
QWidget* shownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

TEST_F(ResultsTest, TheTooltipShowsTheBlockOnOneLineElidedWhenLong) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("tip.nc")).toStdString();
    const std::string block = "G01 X10. Y10. F1000. (SIDE <B> & ONE)";  // 37 characters
    std::ofstream(path) << "G01 X10. F100.\n"
                        << block << "\nG01 X20. (" << std::string(300, 'A') << ")\n";
    open(path);
    clickLine(3);
    struct Shown {
        QString text;
        QSize size;
    };
    const auto tipAt = [this](double x, double y) {
        Shown shown{QTextDocumentFragment::fromHtml(toolTipAt(pixelOf(x, y))).toPlainText(), {}};
        if (QWidget* label = shownToolTip()) {
            shown.size = label->size();
        }
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        return shown;
    };
    const Shown oneLine = tipAt(5, 0);
    ASSERT_EQ(oneLine.text, QStringLiteral("Line 1: G01 X10. F100."));

    // Shown whole, as written, on the height of one line.
    const Shown medium = tipAt(10, 5);
    EXPECT_EQ(medium.text, QStringLiteral("Line 2: ") + QString::fromStdString(block));
    EXPECT_EQ(medium.size.height(), oneLine.size.height());
    EXPECT_GT(medium.size.width(), oneLine.size.width());

    // Cut at half the screen's width, still on one line.
    const Shown longLine = tipAt(15, 10);
    EXPECT_TRUE(longLine.text.startsWith(QStringLiteral("Line 3: G01 X20. (AAAA")));
    EXPECT_TRUE(longLine.text.endsWith(QStringLiteral("…"))) << longLine.text.toStdString();
    EXPECT_EQ(longLine.size.height(), oneLine.size.height());
    EXPECT_LE(longLine.size.width(), window->screen()->availableGeometry().width() / 2 + 20);
}

}  // namespace
}  // namespace tolvex
