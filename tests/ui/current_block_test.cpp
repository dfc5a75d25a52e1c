// Every view follows the current block: the Redraw button draws through it as a click on its
// line does, and the results window selects its finding.
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include <string>

#include <gtest/gtest.h>

#include "tests/ui/window_test_support.h"
#include "ui/views/results_window.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::waitFor;
using testing::WindowTest;

const std::string kDataDir = std::string(TOLVEX_TEST_DATA_DIR);

class CurrentBlockTest : public WindowTest {
  protected:
    void press(int key) {
        QTest::keyClick(view(), key);
        QCoreApplication::processEvents();
    }

    // The rows of the findings table that are selected.
    QList<int> selectedFindings() {
        auto* table = window->findChild<QTableView*>(QStringLiteral("resultsFindings"));
        QList<int> rows;
        for (const QModelIndex& index : table->selectionModel()->selectedRows()) {
            rows << index.row();
        }
        return rows;
    }
};

TEST_F(CurrentBlockTest, RedrawDrawsThroughTheCurrentBlockAsAClickOnItsLineDoes) {
    open(kDataDir + "/ui/stepping/pens.nc");
    clickLine(3);
    const QImage throughLine3 = window->Picture().copy();
    clickLine(4);
    const QImage throughLine4 = window->Picture().copy();
    ASSERT_NE(throughLine3, throughLine4);

    clickLine(1);
    for (int step = 0; step < 3; ++step) {
        press(Qt::Key_Down);
    }
    ASSERT_EQ(window->CurrentLine(), 4);
    window->btnReDrowClick();
    EXPECT_EQ(window->Picture(), throughLine4);
    EXPECT_FALSE(control<QPushButton>("btnReDrow")->isEnabled());
}

TEST_F(CurrentBlockTest, TheResultsSelectTheFindingOfTheCurrentBlock) {
    // Its findings are on lines 4, 5, 8, 11, 17 and 21, one each.
    open(kDataDir + "/cli/machine.nc");
    ASSERT_TRUE(waitFor([this] { return !window->IsAnalysing(); }));
    clickLine(8);
    EXPECT_EQ(selectedFindings(), QList<int>{2});
    press(Qt::Key_Up);
    EXPECT_TRUE(selectedFindings().isEmpty());
    clickLine(5);
    EXPECT_EQ(selectedFindings(), QList<int>{1});
}

}  // namespace
}  // namespace tolvex
