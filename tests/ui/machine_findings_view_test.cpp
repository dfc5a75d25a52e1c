/*
 * Checks how the machine and stock setup drives the window's findings. It covers
 * MachineStockDialog on its own, how FindingSettings keeps and rejects a stored setup, and the
 * main window's findings list and picture markers. MachineStockDialogTest clears the shared
 * settings store before each test, so each test starts from the default MachineSetup.
 * MachineFindingsViewTest waits for analysis to finish after each open before it reads the
 * findings in the ResultsWindow. It also finds markers by turning program coordinates into picture
 * pixels with the window's scale and centre.
 */
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "modal_helper.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialogs/machine_stock_dialog.h"
#include "ui/views/finding_kinds_menu.h"
#include "ui/views/results_window.h"
#include "ui/window/finding_settings.h"
#include "ui/window/main_window.h"

// The stock and travel the window's findings take, the kinds it shows, and the markers it draws
// where the machine goes wrong.
namespace tolvex {
namespace {

using testing::waitFor;
using testing::WindowTest;

// Programs shared with the command-line tests.
const std::string kCliData = std::string(TOLVEX_TEST_DATA_DIR) + "/cli/";

// Uses EXPECT rather than ASSERT so it can return a value; a missing child is recorded as a
// failure and null is returned.
template <typename T>
T* child(QWidget* parent, const QString& name) {
    T* widget = parent->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// A box given as its minimum corner, then its maximum.
const Box3 kBox{{0, 0, -20}, {100, 80, 0}};

class MachineStockDialogTest : public ::testing::Test {
  protected:
    // Clears the store the settings are read from, so every test starts from the default setup.
    void SetUp() override { QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex")).clear(); }
};

TEST_F(MachineStockDialogTest, ShowsTheSetupItIsGiven) {
    MachineSetup setup;
    setup.stockTop = -0.5;
    setup.limits = kBox;
    MachineStockDialog dialog(setup);
    EXPECT_EQ(dialog.windowTitle(), "Machine and Stock");
    EXPECT_TRUE(child<QCheckBox>(&dialog, "stockTopGiven")->isChecked());
    EXPECT_EQ(child<QDoubleSpinBox>(&dialog, "stockTop")->value(), -0.5);
    EXPECT_FALSE(child<QGroupBox>(&dialog, "stockBox")->isChecked());
    EXPECT_TRUE(child<QGroupBox>(&dialog, "limitsBox")->isChecked());
    EXPECT_EQ(child<QDoubleSpinBox>(&dialog, "limitsMinZ")->value(), -20);
    EXPECT_EQ(child<QDoubleSpinBox>(&dialog, "limitsMaxY")->value(), 80);
    // A dialog left alone returns exactly the setup it was given.
    EXPECT_TRUE(dialog.Setup() == setup);
    EXPECT_EQ(dialog.Problem(), "");
}

TEST_F(MachineStockDialogTest, ABoxUpsideDownIsSaidAndCannotBeTaken) {
    MachineStockDialog dialog(MachineSetup{});
    // findChild with an empty name matches a child of any name, so this finds the dialog's button
    // box.
    QPushButton* ok = child<QDialogButtonBox>(&dialog, "")->button(QDialogButtonBox::Ok);
    child<QGroupBox>(&dialog, "stockBox")->setChecked(true);
    child<QDoubleSpinBox>(&dialog, "stockMinX")->setValue(10);
    // The default box has maximum X 0, so a minimum X of 10 is upside down; the values are printed
    // with four decimals.
    EXPECT_EQ(child<QLabel>(&dialog, "machineProblem")->text(),
              "Stock box: minimum X 10.0000 is above maximum X 0.0000.");
    EXPECT_FALSE(ok->isEnabled());
    // Not taken, the box says nothing against it.
    child<QGroupBox>(&dialog, "stockBox")->setChecked(false);
    EXPECT_EQ(child<QLabel>(&dialog, "machineProblem")->text(), "");
    EXPECT_TRUE(ok->isEnabled());
    // An unchecked stock box gives no stock at all, whatever its fields hold.
    EXPECT_FALSE(dialog.Setup().stock);
}

TEST_F(MachineStockDialogTest, TheSettingsKeepWhatWasSetAndDropWhatIsNoBox) {
    EXPECT_TRUE(FindingSettings::Machine() == MachineSetup{});
    MachineSetup setup;
    setup.stock = kBox;
    FindingSettings::SetMachine(setup);
    EXPECT_TRUE(FindingSettings::Machine() == setup);

    QSettings store(QStringLiteral("Tolvex"), QStringLiteral("Tolvex"));
    // Malformed stored values: a stock of five numbers, limits with minimum X 5 above maximum X 1,
    // and a stock top that is not a number. Each is dropped, leaving the default setup.
    store.setValue(QStringLiteral("machine/stock"), QVariantList{0, 0, 0, 1, 1});
    store.setValue(QStringLiteral("machine/limits"), QVariantList{5, 0, 0, 1, 1, 1});
    store.setValue(QStringLiteral("machine/stockTop"), QStringLiteral("high"));
    store.sync();
    EXPECT_TRUE(FindingSettings::Machine() == MachineSetup{});
}

class MachineFindingsViewTest : public WindowTest {
  protected:
    ResultsWindow* results() { return control<ResultsWindow>("resultsWindow"); }

    // Opens a program and waits for its findings.
    void openAndAnalyse(const std::string& path) {
        open(path);
        // Waits for the analysis to end, then lets the results window take in the new findings.
        ASSERT_TRUE(waitFor([this] { return !window->IsAnalysing(); }));
        QCoreApplication::processEvents();
    }

    std::vector<int> findingLines() {
        std::vector<int> lines;
        for (const Finding& finding : results()->Findings()) {
            lines.push_back(finding.line);
        }
        return lines;
    }

    // The pixel a marker's ring passes through straight above the program point (x, y).
    QPoint ringTopOf(double x, double y) const {
        // Program x maps right from the picture's centre and y maps upward, both after adding the
        // view centre and scaling by s. The marker radius is then taken off y to reach the top of
        // the ring.
        const QImage& picture = window->Picture();
        const double s = window->ViewScale();
        const kPoint centre = window->ViewCentre();
        return QPointF(picture.width() / 2 + (centre.x + x) * s,
                       picture.height() / 2 - (centre.y + y) * s - kMarkerRadius)
            .toPoint();
    }

    bool ringAt(double x, double y) const {
        const QPoint top = ringTopOf(x, y);
        // Checks one pixel either side vertically so rounding in ringTopOf does not miss the ring.
        // Alpha is masked off before the colour bits are compared with pure red.
        for (int dy = -1; dy <= 1; ++dy) {
            if ((window->Picture().pixel(top + QPoint(0, dy)) & 0xFFFFFF) == 0xFF0000) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MachineFindingsViewTest, TheFileMenuSetsTheMachineAndTheFindingsFollow) {
    openAndAnalyse(kCliData + "machine.nc");
    EXPECT_EQ(findingLines(), (std::vector<int>{4, 5, 8, 11, 17, 21}));
    QAction* action = control<QAction>("actionMachineStock");
    EXPECT_EQ(action->text(), "Machine and Stock...");
    EXPECT_TRUE(control<QMenu>("menuFile")->actions().contains(action));

    // The handler sets a stock top of Z -3 and presses OK; the findings are then worked out again.
    modals.expect([](QWidget* modal) {
        child<QCheckBox>(modal, "stockTopGiven")->setChecked(true);
        child<QDoubleSpinBox>(modal, "stockTop")->setValue(-3);
        child<QDialogButtonBox>(modal, "")->button(QDialogButtonBox::Ok)->click();
    });
    action->trigger();
    ASSERT_TRUE(waitFor([this] { return !window->IsAnalysing(); }));
    // Below a top at Z -3 nothing is in the stock; the cut before any F is still one.
    EXPECT_EQ(findingLines(), (std::vector<int>{8}));
    EXPECT_EQ(FindingSettings::Machine().stockTop, -3);
}

TEST_F(MachineFindingsViewTest, AProgramsOwnStockReplacesTheWindows) {
    MachineSetup setup;
    setup.stockTop = -3;
    FindingSettings::SetMachine(setup);
    openAndAnalyse(kCliData + "machine.nc");
    EXPECT_EQ(findingLines(), (std::vector<int>{8}));
    // It declares its stock box, whose top is Z 0: it is safe under that, and only that.
    openAndAnalyse(kCliData + "safe_cut.nc");
    EXPECT_EQ(findingLines(), std::vector<int>{});
}

TEST_F(MachineFindingsViewTest, KindsNotShownLeaveTheListAndThePictureAndStaySo) {
    openAndAnalyse(kCliData + "machine.nc");
    clickLine(24);
    // The rapid into the stock at line 4, and the tool change in it at line 21.
    EXPECT_TRUE(ringAt(0, 0));
    EXPECT_TRUE(ringAt(60, 0));

    auto* menu = results()->findChild<FindingKindsMenu*>("findingKindsMenu");
    ASSERT_NE(menu, nullptr);
    menu->ActionOf(FindingKind::RapidIntoStock)->trigger();
    EXPECT_EQ(findingLines(), (std::vector<int>{5, 8, 11, 17, 21}));
    EXPECT_EQ(results()->findChild<QLabel*>("resultsSummary")->text(),
              "5 findings (1 more of kinds not shown)");
    // The rapid across at line 5 starts there too.
    EXPECT_TRUE(ringAt(0, 0));
    menu->ActionOf(FindingKind::RapidAcrossStock)->trigger();
    EXPECT_FALSE(ringAt(0, 0));
    EXPECT_TRUE(ringAt(60, 0));

    // The next run shows the same kinds.
    window.reset();
    window = std::make_unique<TTolvex_Form1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    openAndAnalyse(kCliData + "machine.nc");
    EXPECT_EQ(findingLines(), (std::vector<int>{8, 11, 17, 21}));
    menu = results()->findChild<FindingKindsMenu*>("findingKindsMenu");
    EXPECT_FALSE(menu->ActionOf(FindingKind::RapidIntoStock)->isChecked());
    EXPECT_TRUE(menu->ActionOf(FindingKind::FeedWithoutRate)->isChecked());
    menu->ActionOf(FindingKind::RapidIntoStock)->trigger();
    EXPECT_EQ(findingLines(), (std::vector<int>{4, 8, 11, 17, 21}));
}

TEST_F(MachineFindingsViewTest, MarkersComeAndGoWithTheSteps) {
    openAndAnalyse(kCliData + "machine.nc");
    clickLine(3);
    EXPECT_FALSE(ringAt(0, 0));
    QTest::keyClick(view(), Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentLine(), 4);
    EXPECT_TRUE(ringAt(0, 0));
    QTest::keyClick(view(), Qt::Key_Up);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentLine(), 3);
    EXPECT_FALSE(ringAt(0, 0));
}

TEST_F(MachineFindingsViewTest, ADoubleClickOnAFindingStepsToItsLine) {
    openAndAnalyse(kCliData + "machine.nc");
    clickLine(1);
    auto* table = results()->findChild<QTableView*>("resultsFindings");
    const QRect row = table->visualRect(table->model()->index(3, 2));
    // A click first selects the row; the double-click then steps to it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CurrentLine(), 11);
    EXPECT_TRUE(ringAt(30, 0));
}

}  // namespace
}  // namespace tolvex
