/*
 * Drives the main window and the tool table dialog to check cutter compensation from end to end: a
 * table goes in through CompensationView::SetEntries or the Tools dialog, and the tests then
 * compare rendered pictures, panel text, tooltips and result findings. CompensationTest builds on
 * WindowTest, which supplies the window, open, clickLine, control and the expected-modal queue.
 * After each table change it waits for loading and analysis to finish before reading anything
 * back. ToolTableDialogTest drives the dialog directly, with a temporary folder for table files
 * and a helper that captures the text of any message box.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/modal_helper.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialogs/tool_table_dialog.h"
#include "ui/views/compensation_view.h"
#include "ui/views/path_pointer.h"
#include "ui/views/results_window.h"
#include "ui/window/app_settings.h"
#include "ui/window/main_window.h"

// Cutter compensation in the window: the tool table, the tool centre's path in the picture,
// the panel, the tooltip and the results.
namespace tolvex {
namespace {

using testing::waitFor;
using testing::WindowTest;

// A pocket cut inside with G41 D01; its first corner is an arc of radius 2 (line 6).
const std::string kPocket = std::string(TOLVEX_TEST_DATA_DIR) + "/ui/compensation.nc";
// T1 of radius 5.
const std::vector<ToolTableEntry> kTable = {{1, 5, 0, "ten"}};

// The compensation pen's green.
constexpr QRgb kGreen = 0x008000;

// Counts pixels whose RGB matches colour. The mask drops the alpha byte that RGB32 pixels carry:
// 0xFF008000 & 0xFFFFFF gives 0x008000, which equals kGreen.
int PixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        }
    }
    return count;
}

class CompensationTest : public WindowTest {
  protected:
    // The result is used without a null check, so the window must own a CompensationView.
    CompensationView* compensation() { return window->findChild<CompensationView*>(); }
    ResultsWindow* results() { return control<ResultsWindow>("resultsWindow"); }

    // Polls until both loading and analysis are idle, then handles pending events so their results
    // reach the widgets before the test reads them.
    void waitForAnalysis() {
        ASSERT_TRUE(waitFor([this] { return !window->IsLoading() && !window->IsAnalysing(); }));
        QCoreApplication::processEvents();
    }

    // Converting to RGB32 puts every captured picture in one format, so PixelsOf and the equality
    // checks compare like with like.
    QImage picture() { return window->Picture().convertToFormat(QImage::Format_RGB32); }

    // Each finding becomes "line kind", for example "6 compensation-concave-arc", so a whole list
    // can be compared with one EXPECT_EQ.
    std::vector<std::string> findings() {
        std::vector<std::string> rows;
        for (const Finding& finding : results()->Findings()) {
            rows.push_back(std::to_string(finding.line) + " " +
                           std::string(KindName(finding.kind)));
        }
        return rows;
    }

    // Dereferences the label without a check, so name must be the object name of a label under the
    // results window.
    QString stat(const char* name) {
        return results()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

// The View menu must come directly after File in the menu bar, and ASSERT_LT guards the read of
// bar[at + 1]. The tool-centre action starts checked.
TEST_F(CompensationTest, ToolsIsInTheFileMenuAndTheViewMenuFollowsIt) {
    auto* file = control<QMenu>("menuFile");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(control<QAction>("actionTools")));
    EXPECT_EQ(control<QAction>("actionTools")->text(), QStringLiteral("Tools..."));

    const QList<QAction*> bar = window->menuBar()->actions();
    const qsizetype at = bar.indexOf(file->menuAction());
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, bar.size());
    QMenu* view = bar[at + 1]->menu();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), QStringLiteral("View"));
    QAction* show = control<QAction>("actionToolCentre");
    EXPECT_TRUE(view->actions().contains(show));
    EXPECT_TRUE(show->isCheckable());
    EXPECT_TRUE(show->isChecked());
}

// The table comes from the dialog, goes into the settings and is there at the next start.
TEST_F(CompensationTest, TheDialogsTableIsKeptInTheSettings) {
    // The handler has to be registered before the action is triggered, because it fills in the
    // dialog while the dialog is open.
    modals.expect([](QWidget* modal) {
        auto* dialog = qobject_cast<ToolTableDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>("toolTable");
        EXPECT_EQ(table->rowCount(), 0);
        // Add on an empty table gives one row, which the handler then edits in its radius and name
        // cells.
        QTest::mouseClick(dialog->findChild<QPushButton*>("toolAdd"), Qt::LeftButton);
        ASSERT_EQ(table->rowCount(), 1);
        table->item(0, 1)->setText(QStringLiteral("2.5"));
        table->item(0, 2)->setText(QStringLiteral("end mill"));
        dialog->accept();
    });
    control<QAction>("actionTools")->trigger();
    EXPECT_EQ(compensation()->Entries(), (std::vector<ToolTableEntry>{{1, 2.5, 0, "end mill"}}));
    // The settings keep diameters, so a radius of 2.5 is stored as D5.
    EXPECT_EQ(AppSettings::ToolTable(), QStringLiteral("T1 P1 D5 ;end mill\n"));

    // Rebuilding the window shows that the table is read back from the settings, not carried over
    // from the old window.
    window.reset();
    window = std::make_unique<TTolvex_Form1>();
    EXPECT_EQ(compensation()->Entries(), (std::vector<ToolTableEntry>{{1, 2.5, 0, "end mill"}}));
}

TEST_F(CompensationTest, WithoutATableThePictureIsAsBefore) {
    open(kPocket);
    clickLine(14);
    const QImage plain = picture();

    // Without a table the clicked picture is plain. With T1 of radius 5 it must change and gain
    // green pixels.
    compensation()->SetEntries(kTable);
    waitForAnalysis();
    const QImage compensated = picture();
    EXPECT_NE(compensated, plain);
    // The path of the tool centre and the tool add thin green lines.
    EXPECT_GT(PixelsOf(compensated, kGreen), PixelsOf(plain, kGreen));

    // Unchecking the tool centre writes false to the settings and gives back exactly the plain
    // picture. Checking it again gives back exactly the compensated one.
    control<QAction>("actionToolCentre")->trigger();
    EXPECT_FALSE(AppSettings::ShowToolCentre());
    EXPECT_EQ(picture(), plain);

    control<QAction>("actionToolCentre")->trigger();
    EXPECT_EQ(picture(), compensated);
    // An empty table also gives back the plain picture, once the new analysis is done.
    compensation()->SetEntries({});
    waitForAnalysis();
    EXPECT_EQ(picture(), plain);
}

// A step moves the tool with it, as a click on the line does.
TEST_F(CompensationTest, StepsDrawWhatAClickDraws) {
    compensation()->SetEntries(kTable);
    open(kPocket);
    clickLine(8);
    const QImage clicked = picture();
    clickLine(7);
    // The key press reaches the view only if the view has focus.
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentLine(), 8);
    EXPECT_EQ(picture(), clicked);
}

TEST_F(CompensationTest, ThePanelAndTheTooltipSaySideAndRadius) {
    open(kPocket);
    clickLine(5);
    // Without a radius the panel shows only the words and a trailing space, and the tooltip has no
    // radius.
    EXPECT_EQ(text("pnlG40"), QStringLiteral("G41 D01 "));
    auto* pointer = window->findChild<PathPointer*>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_FALSE(pointer->ToolTipText(5).contains(QStringLiteral("radius")));

    compensation()->SetEntries(kTable);
    waitForAnalysis();
    clickLine(5);
    // With radius 5 the panel adds the side mark and R5. Both tooltips give the radius to four
    // decimals.
    EXPECT_EQ(text("pnlG40"), QStringLiteral("G41 D01 左R5"));
    EXPECT_EQ(control<QLabel>("pnlG40")->toolTip(),
              QStringLiteral("Tool left of the contour (G41), D01: radius 5.0000"));
    EXPECT_TRUE(
        pointer->ToolTipText(5).contains(QStringLiteral("G41: tool left of the contour, D01 "
                                                        "radius 5.0000")));
    // Line 2 is a rapid before compensation.
    EXPECT_FALSE(pointer->ToolTipText(2).contains(QStringLiteral("G41")));

    // A radius of 1.25 is shown as R1.25, so the panel drops trailing zeros while the tooltips use
    // four decimals.
    compensation()->SetEntries({{1, 1.25, 0, ""}});
    waitForAnalysis();
    clickLine(5);
    EXPECT_EQ(text("pnlG40"), QStringLiteral("G41 D01 左R1.25"));

    // A table holding only D2 gives D01 no radius. The panel falls back to the bare words and the
    // tooltip says so.
    compensation()->SetEntries({{2, 2, 0, ""}});
    waitForAnalysis();
    clickLine(5);
    EXPECT_EQ(text("pnlG40"), QStringLiteral("G41 D01 "));
    EXPECT_TRUE(pointer->ToolTipText(5).contains(QStringLiteral("no radius in the tool table")));
}

TEST_F(CompensationTest, TheResultsListTheFindingsAndTheToolCentreLength) {
    open(kPocket);
    waitForAnalysis();
    EXPECT_TRUE(findings().empty());
    auto* row = results()->findChild<QLabel*>("statToolCentreLength");
    ASSERT_NE(row, nullptr);
    // The tool-centre length row stays hidden while no table is set.
    EXPECT_FALSE(row->isVisibleTo(results()));

    compensation()->SetEntries(kTable);
    waitForAnalysis();
    EXPECT_EQ(findings(), (std::vector<std::string>{"6 compensation-concave-arc"}));
    EXPECT_TRUE(row->isVisibleTo(results()));
    // As --check --stats --tools prints it (tests/data/cli/comp_pocket.tools.stats).
    EXPECT_EQ(row->text(), QStringLiteral("feed 205.8601, rapid 501.8074"));
    // The programmed feed length is longer than the tool-centre feed length.
    EXPECT_EQ(stat("statFeedLength"), QStringLiteral("236.9868"));

    // Another rapid rate keeps the tool-centre length.
    results()->findChild<QDoubleSpinBox*>("rapidRate")->setValue(2500);
    EXPECT_EQ(row->text(), QStringLiteral("feed 205.8601, rapid 501.8074"));

    // A table without D01: the one finding that says so.
    compensation()->SetEntries({{7, 1, 0, ""}});
    waitForAnalysis();
    EXPECT_EQ(findings(), (std::vector<std::string>{"4 compensation-no-radius"}));
    EXPECT_FALSE(row->isVisibleTo(results()));
}

class ToolTableDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // ReadRows returns an optional. On failure the problem is printed and an empty vector is
    // returned, so the comparison fails without dereferencing an empty value.
    std::vector<ToolTableEntry> rows(ToolTableDialog& dialog) {
        QString problem;
        const auto entries = dialog.ReadRows(problem);
        EXPECT_TRUE(entries) << problem.toStdString();
        return entries.value_or(std::vector<ToolTableEntry>());
    }

    // Runs `action` and returns the text of the message box it shows; "" when none.
    QString messageOf(const std::function<void()>& action) {
        QString shown;
        // A local modal queue. Only a QMessageBox sets shown, so any other modal leaves it empty.
        testing::ExpectedModals modals;
        modals.expect([&shown](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown = box->text();
            }
        });
        action();
        return shown;
    }

    QTemporaryDir folder;
};

TEST_F(ToolTableDialogTest, LoadsATableFile) {
    const QString path = folder.filePath(QStringLiteral("tools.tbl"));
    // D is a diameter, so D10 becomes radius 5 and D3 becomes 1.5. Z-2 fills the third field, and
    // text after ';' becomes the name.
    testing::writeBytes(path.toStdString(), "T1 P1 D10 Z-2 ;ten\nT5 P5 D3\n");
    ToolTableDialog dialog(nullptr, {});
    EXPECT_TRUE(dialog.LoadFrom(path));
    EXPECT_EQ(rows(dialog), (std::vector<ToolTableEntry>{{1, 5, -2, "ten"}, {5, 1.5, 0, ""}}));
}

// A file that cannot be read leaves the table as it was and says why, naming file and line.
TEST_F(ToolTableDialogTest, AFileThatCannotBeReadKeepsTheTable) {
    const QString bad = folder.filePath(QStringLiteral("bad.tbl"));
    testing::writeBytes(bad.toStdString(), "T1 D2\nhello\n");
    // The dialog starts with kTable, and a failed load must leave those rows untouched.
    ToolTableDialog dialog(nullptr, kTable);
    bool loaded = true;
    const QString message = messageOf([&] { loaded = dialog.LoadFrom(bad); });
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(message.contains(bad + QStringLiteral(":2: unknown word 'hello'")))
        << message.toStdString();
    EXPECT_EQ(rows(dialog), kTable);

    const QString missing = folder.filePath(QStringLiteral("missing.tbl"));
    // For a missing file the message carries the path and the system's error text.
    EXPECT_TRUE(messageOf([&] {
                    dialog.LoadFrom(missing);
                }).contains(missing + QStringLiteral(": No such file or directory")));
    EXPECT_EQ(rows(dialog), kTable);
}

TEST_F(ToolTableDialogTest, SavesWhatLoadsBack) {
    const std::vector<ToolTableEntry> entries = {{3, 1.25, 0, "three"}, {1, 5, -2, ""}};
    ToolTableDialog dialog(nullptr, entries);
    const QString path = folder.filePath(QStringLiteral("saved.tbl"));
    EXPECT_TRUE(dialog.SaveTo(path));
    // Entries are saved in their given order, with radius doubled to D (1.25 becomes D2.5). Z is
    // left out when 0 and the comment when the name is empty.
    EXPECT_EQ(testing::readBytes(path.toStdString()), "T3 P3 D2.5 ;three\nT1 P1 D10 Z-2\n");
    ToolTableDialog again(nullptr, {});
    EXPECT_TRUE(again.LoadFrom(path));
    EXPECT_EQ(rows(again), entries);
}

// Each case puts number and radius into row 2 and expects exactly problem.
struct BadRowCase {
    const char* name;
    const char* number;
    const char* radius;
    const char* problem;
};

// DListedTwice sets row 2 to D1, which row 1 already holds.
const BadRowCase kBadRows[] = {
    {"DNotANumber", "one", "1", "Row 2: the D number 'one' is not a whole number from 0 up."},
    {"DNegative", "-1", "1", "Row 2: the D number '-1' is not a whole number from 0 up."},
    {"DFraction", "1.5", "1", "Row 2: the D number '1.5' is not a whole number from 0 up."},
    {"DListedTwice", "1", "1", "Row 2: D1 is listed already in row 1."},
    {"RadiusNotANumber", "2", "big", "Row 2: the radius 'big' is not a number from 0 up."},
    {"RadiusNegative", "2", "-0.5", "Row 2: the radius '-0.5' is not a number from 0 up."},
    {"RadiusEmpty", "2", "", "Row 2: the radius '' is not a number from 0 up."},
};

class BadRowTest : public ToolTableDialogTest, public ::testing::WithParamInterface<BadRowCase> {};

// OK on a row that is no tool entry says what is wrong and keeps the dialog open.
TEST_P(BadRowTest, OkRefusesTheRow) {
    // Row 1 is kept valid, so every message concerns row 2 alone.
    ToolTableDialog dialog(nullptr, {{1, 5, 0, ""}, {2, 1, 0, ""}});
    auto* table = dialog.findChild<QTableWidget*>("toolTable");
    table->item(1, 0)->setText(QString::fromUtf8(GetParam().number));
    table->item(1, 1)->setText(QString::fromUtf8(GetParam().radius));
    // Showing the dialog makes the isVisible check meaningful after the refused accept.
    dialog.show();
    const QString message = messageOf([&] { dialog.accept(); });
    EXPECT_EQ(message, QString::fromUtf8(GetParam().problem));
    EXPECT_TRUE(dialog.isVisible());
    // A refused accept leaves the result at 0 and Entries as constructed.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.Entries(), (std::vector<ToolTableEntry>{{1, 5, 0, ""}, {2, 1, 0, ""}}));
    dialog.reject();
}

INSTANTIATE_TEST_SUITE_P(Rows, BadRowTest, ::testing::ValuesIn(kBadRows), CaseName());

TEST_F(ToolTableDialogTest, AddAndRemoveRows) {
    ToolTableDialog dialog(nullptr, {{4, 1, 0, ""}});
    auto* table = dialog.findChild<QTableWidget*>("toolTable");
    QTest::mouseClick(dialog.findChild<QPushButton*>("toolAdd"), Qt::LeftButton);
    ASSERT_EQ(table->rowCount(), 2);
    // After a table whose highest number is 4, Add proposes 5.
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("5"));
    // Removing row 0 leaves only the added row, which has radius 0.
    table->selectRow(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>("toolRemove"), Qt::LeftButton);
    EXPECT_EQ(rows(dialog), (std::vector<ToolTableEntry>{{5, 0, 0, ""}}));
}

}  // namespace
}  // namespace tolvex
