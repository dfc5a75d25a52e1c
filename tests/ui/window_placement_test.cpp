// Where the results window opens beside the main window, and that it comes back where the user
// left it.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/ui/window_test_support.h"
#include "ui/views/results_window.h"
#include "ui/views/window_placement.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::WindowTest;

constexpr QSize kWanted(720, 640);

std::string describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}
constexpr QSize kSmallest(400, 300);

struct PlacementCase {
    const char* name;
    QRect screen;
    QRect main;
    QRect keepClear;
    QRect expected;
};

// The main window is 1154 wide; what must stay in sight starts 355 pixels into it.
const PlacementCase kPlacements[] = {
    {"RightOfTheWindowShrunkToTheRoom", QRect(0, 0, 1920, 1080), QRect(100, 100, 1154, 700),
     QRect(455, 100, 799, 700), QRect(1254, 100, 666, 640)},
    {"LeftWhenTheRightIsFull", QRect(0, 0, 1920, 1080), QRect(766, 100, 1154, 700),
     QRect(1121, 100, 799, 700), QRect(46, 100, 720, 640)},
    {"BelowWhenNeitherSideHasRoom", QRect(0, 0, 1280, 1600), QRect(50, 50, 1154, 700),
     QRect(405, 50, 799, 700), QRect(50, 750, 720, 640)},
    {"LevelWithTheWindowAsFarAsTheScreenAllows", QRect(0, 0, 1920, 1080),
     QRect(100, 700, 1154, 370), QRect(455, 700, 799, 370), QRect(1254, 440, 666, 640)},
    {"OnASecondScreen", QRect(1920, 0, 2560, 1440), QRect(1920, 0, 1154, 700),
     QRect(2275, 0, 799, 700), QRect(3074, 0, 720, 640)},
    // No room beside the window: over the program text, never over the boxes or the picture.
    {"OverTheProgramTextOnASmallScreen", QRect(0, 0, 1366, 768), QRect(100, 100, 1154, 700),
     QRect(455, 100, 799, 700), QRect(0, 100, 455, 640)},
    {"AtTheRightEdgeWhenNothingHasRoom", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600),
     QRect(350, 0, 450, 600), QRect(80, 0, 720, 600)},
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, GoesWhereTheScreenHasRoom) {
    const PlacementCase& c = GetParam();
    const QRect place = placeBeside(c.main, c.keepClear, c.screen, kWanted, kSmallest);
    EXPECT_EQ(place, c.expected);
    EXPECT_TRUE(c.screen.contains(place));
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest, ::testing::ValuesIn(kPlacements), CaseName());

class ResultsPlacementTest : public WindowTest {
  protected:
    ResultsWindow* results(TTolvex_Form1& form) {
        return form.findChild<ResultsWindow*>(QStringLiteral("resultsWindow"));
    }

    void showResults(TTolvex_Form1& form) {
        form.findChild<QAction*>(QStringLiteral("actionResults"))->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(results(form)));
    }

    // The block boxes and the picture of the window, on the screen.
    QRect inSight() {
        return screenRectOf({control<QLabel>("pnlGCode"), control<QLineEdit>("leditX"),
                             control<QLineEdit>("leditR"), control<QWidget>("pnlImage")});
    }
};

// On the test platform's screen, the results window finds no room beside the main window and
// goes over the program text.
TEST_F(ResultsPlacementTest, OpensOnTheScreenClearOfTheBoxesAndThePicture) {
    showResults(*window);
    const QRect screen = window->screen()->availableGeometry();
    const QRect place = results(*window)->frameGeometry();
    EXPECT_TRUE(screen.contains(place)) << describe(place) << " on " << describe(screen);
    EXPECT_FALSE(place.intersects(inSight())) << describe(place) << " over " << describe(inSight());
    EXPECT_GE(place.width(), kSmallest.width());
}

struct KeptCase {
    const char* name;
    bool closedByTheUser;  // else it is still open when the program ends
};

class ResultsKeptTest : public ResultsPlacementTest,
                        public ::testing::WithParamInterface<KeptCase> {};

TEST_P(ResultsKeptTest, ComesBackWhereTheUserLeftIt) {
    showResults(*window);
    ResultsWindow* moved = results(*window);
    moved->resize(500, 420);
    moved->move(30, 40);
    ASSERT_TRUE(QTest::qWaitFor([moved] { return moved->pos() == QPoint(30, 40); }));
    const QRect left = moved->geometry();
    if (GetParam().closedByTheUser) {
        moved->close();
    }
    window->close();
    window.reset();

    TTolvex_Form1 next;
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    showResults(next);
    EXPECT_EQ(results(next)->geometry(), left);
}

INSTANTIATE_TEST_SUITE_P(Ends, ResultsKeptTest,
                         ::testing::Values(KeptCase{"ClosedByTheUser", true},
                                           KeptCase{"OpenAtTheEnd", false}),
                         CaseName());

}  // namespace
}  // namespace tolvex
