/*
 * GoogleTest cases drive the main window through the WindowTest fixture: each writes a short
 * G-code program into a temporary directory, opens it, moves to a line and inspects the rendered
 * picture or the menu state. Difference and ShapeOf turn what a step adds to the picture into a
 * dot or a stroke. PixelOf maps a program point to a picture pixel with the window's current
 * projection, scale and centre, so checks hold whatever the fit. TearDown clears the stored
 * settings, so every test starts in the top view with rapids shown.
 */
#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/ui/window_test_support.h"
#include "toolpath/path_projection.h"
#include "ui/views/image_view.h"
#include "ui/views/path_picture.h"
#include "ui/views/view_choice.h"
#include "ui/window/main_window.h"

// The picture seen from the top, the front, the right, at an angle or turned by dragging: the
// View menu, its shortcuts, stepping and picking in every view, rapids hidden, the choice kept.
namespace tolvex {
namespace {

using testing::waitFor;
using testing::WindowTest;

// The first line's rapid comes from wherever the machine starts; what follows is fed along one
// axis, so that each view shows it as a stroke or as a dot.
const char* const kZOnly = "G00 X20. Y10. Z5. S1000 M03\nG01 Z-20. F100.\nG01 Z5.\n";
// Seen from the front, looking along Y, this feed collapses to a dot; from the top it runs up the
// picture, and from the right it runs across.
const char* const kYOnly = "G00 X20. Y10. Z5. S1000 M03\nG01 Y40. F100.\nG01 Y10.\n";
// Rapids and feeds over each other in the XZ plane.
const char* const kRapidsAndFeeds =
    "G00 X0. Y0. Z10. S1000 M03\nG01 Z-5. F100.\nG01 X30.\nG00 Z10.\nG00 X60.\nG01 Z-5.\nG01 "
    "X90.\n";

// The forms a box of changed pixels can take, as ShapeOf classifies it.
enum class Shape { Dot, Upright, Level };

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Dot:
            return "a dot";
        case Shape::Upright:
            return "an upright stroke";
        case Shape::Level:
            return "a level stroke";
    }
    // Reached only for a value outside the three enumerators, since the switch returns for each of
    // them.
    return "?";
}

// The box around the pixels that differ between two pictures of the same size.
QRect Difference(const QImage& before, const QImage& after) {
    // A default QRect is empty, and uniting an empty rect with another yields the other, so the
    // first differing pixel sets the box.
    QRect box;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    // Identical pictures give an empty box of 0 x 0, which ShapeOf reports as a dot.
    return box;
}

Shape ShapeOf(const QRect& box) {
    constexpr int kThin = 4;
    if (box.width() <= kThin && box.height() <= kThin) {
        return Shape::Dot;
    }
    // A 3 x 60 box is upright and 60 x 3 is level; a square wider than kThin, such as 10 x 10,
    // counts as level because height is not greater.
    return box.height() > box.width() ? Shape::Upright : Shape::Level;
}

int PixelsOfColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so colour is given as plain RGB, for example 0x0000FF
            // for blue.
            count += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        }
    }
    return count;
}

class ViewChoiceTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Stops here if the base fixture's setup already failed, so no test runs without a window.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(scratch.isValid());
    }

    void TearDown() override {
        // Hides a tooltip left by the picking test so that it does not carry into the next test.
        QToolTip::hideText();
        WindowTest::TearDown();
        // The next program to open a window starts from the top view again.
        QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex")).clear();
    }

    std::string Write(const char* name, const char* program) {
        const std::string path = scratch.filePath(QString::fromLatin1(name)).toStdString();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the path is handed to open.
        std::ofstream(path) << program;
        return path;
    }

    QAction* Entry(const char* name) { return control<QAction>(name); }

    // Ctrl+digit picks a view: Qt::Key_0 to Key_9 are consecutive codes, so digit 2 gives Key_2.
    void PressShortcut(int digit) {
        window->activateWindow();
        // The window is made active first, because the shortcut is delivered only to the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    ImageView* image() { return control<ImageView>("Image1"); }
    // Converted to RGB32 so that pixel and whole-image comparisons do not depend on the format the
    // window draws in.
    QImage Picture() { return window->Picture().convertToFormat(QImage::Format_RGB32); }

    // The pixel a point of the program is drawn at in the picture's view.
    QPoint PixelOf(const Point3& point) {
        // Example: with a 400-pixel-wide picture, centre.x -20, a projected x of 30 and scale 2,
        // the pixel x is 200 + 10 * 2 = 220; y is subtracted because picture rows grow downward.
        const kPoint at = window->Drawing().Projection().Project(point);
        const QImage& picture = window->Picture();
        const double s = window->ViewScale();
        const kPoint centre = window->ViewCentre();
        return QPointF(picture.width() / 2 + (centre.x + at.x) * s,
                       picture.height() / 2 - (centre.y + at.y) * s)
            .toPoint();
    }

    QTemporaryDir scratch;
};

TEST_F(ViewChoiceTest, TheViewMenuOffersEachViewOnItsShortcutTopFirst) {
    struct Entry {
        const char* name;
        const char* caption;
        int digit;
    };
    const Entry entries[] = {{"actionViewTop", "Top", 1},
                             {"actionViewFront", "Front", 2},
                             {"actionViewRight", "Right", 3},
                             {"actionViewIso", "Isometric", 4},
                             {"actionViewFree", "Free", 5}};
    auto* menu = control<QMenu>("menuView");
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        // this-> is needed because the local struct Entry hides the member function of the same
        // name.
        QAction* action = this->Entry(e.name);
        EXPECT_TRUE(menu->actions().contains(action));
        EXPECT_EQ(action->text(), e.caption);
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->shortcut(),
                  QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + e.digit)));
        // A first run shows today's picture from the top.
        EXPECT_EQ(action->isChecked(), e.digit == 1);
    }
    EXPECT_TRUE(this->Entry("actionRapids")->isChecked());
    EXPECT_TRUE(menu->actions().contains(this->Entry("actionToolCentre")));
}

TEST_F(ViewChoiceTest, EachViewShowsTheProgramFromItsSide) {
    struct Case {
        const char* program;
        int digit;
        Shape shape;
    };
    // Z-only motion is a dot from the top and upright from the front, right and isometric views;
    // Y-only motion is upright from the top, a dot from the front and level from the right.
    const Case cases[] = {
        {kZOnly, 1, Shape::Dot},     {kZOnly, 2, Shape::Upright}, {kZOnly, 3, Shape::Upright},
        {kZOnly, 4, Shape::Upright}, {kYOnly, 1, Shape::Upright}, {kYOnly, 2, Shape::Dot},
        {kYOnly, 3, Shape::Level},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " Ctrl+" + std::to_string(c.digit));
        // The view is chosen before the program is opened, so it is drawn in that view from the
        // start.
        PressShortcut(c.digit);
        open(Write("axis.nc", c.program));
        // Through the first line's rapid, then through the feeds: what they add is compared.
        clickLine(1);
        const QImage before = Picture();
        clickLine(3);
        const QRect drawn = Difference(before, Picture());
        // An empty difference is allowed only where a dot is expected, since a feed seen end-on
        // may add no new pixels.
        EXPECT_TRUE(c.shape == Shape::Dot || !drawn.isEmpty());
        EXPECT_EQ(ShapeOf(drawn), c.shape) << "expected " << ShapeName(c.shape) << ", drawn "
                                           << drawn.width() << " x " << drawn.height();
        EXPECT_TRUE(Entry(c.digit == 1   ? "actionViewTop"
                          : c.digit == 2 ? "actionViewFront"
                          : c.digit == 3 ? "actionViewRight"
                                         : "actionViewIso")
                        ->isChecked());
    }
}

TEST_F(ViewChoiceTest, ChoosingAViewRedrawsTheLoadedProgramFitted) {
    open(Write("axis.nc", kZOnly));
    clickLine(3);
    const QImage top = Picture();
    Entry("actionViewFront")->trigger();
    EXPECT_EQ(window->Drawing().Projection().Kind(), ViewKind::Front);
    // The whole stroke is in the picture, which is no longer the top's.
    EXPECT_NE(Picture(), top);
    const QRect inside = window->Picture().rect();
    EXPECT_TRUE(inside.contains(PixelOf({20, 10, -20})));
    EXPECT_TRUE(inside.contains(PixelOf({20, 10, 5})));
    // Still through the current block.
    EXPECT_EQ(window->CurrentLine(), 3);
}

TEST_F(ViewChoiceTest, SteppingInASideViewDrawsWhatAClickDraws) {
    PressShortcut(2);
    open(Write("steps.nc", kRapidsAndFeeds));
    for (const int line : {7, 4}) {
        SCOPED_TRACE(line);
        clickLine(line);
        const QImage clicked = Picture();
        clickLine(line == 7 ? 1 : 7);
        const int step = line == 7 ? 1 : -1;
        // Each key press moves one line, so the loop stops exactly on the target.
        while (window->CurrentLine() != line) {
            QTest::keyClick(view(), step > 0 ? Qt::Key_Down : Qt::Key_Up);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Picture(), clicked);
    }
}

TEST_F(ViewChoiceTest, PickingInASideViewStepsToTheBlockAndShowsItsLine) {
    PressShortcut(2);
    open(Write("pick.nc", kRapidsAndFeeds));
    clickLine(7);
    // The middle of line 3's cut along X at Z-5, and of line 7's.
    for (const int line : {3, 7}) {
        SCOPED_TRACE(line);
        const QPoint at = PixelOf({line == 3 ? 15.0 : 75.0, 0, -5});
        QHelpEvent help(QEvent::ToolTip, at, image()->mapToGlobal(at));
        QCoreApplication::sendEvent(image(), &help);
        QCoreApplication::processEvents();
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Line %1: ").arg(line)));
        // Ctrl with a left click steps to the block under the pointer.
        QTest::mouseClick(image(), Qt::LeftButton, Qt::ControlModifier, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->CurrentLine(), line);
        clickLine(7);
    }
}

TEST_F(ViewChoiceTest, TheCurrentBlocksEndIsRingedInASideViewOnly) {
    PressShortcut(2);
    open(Write("ends.nc", kRapidsAndFeeds));
    const auto near = [](std::optional<QPoint> mark, QPoint expected) {
        // A mark within two pixels, counted as the Manhattan distance, is taken as on the point.
        return mark && (*mark - expected).manhattanLength() <= 2;
    };
    clickLine(3);
    EXPECT_TRUE(near(image()->Mark(), PixelOf({30, 0, -5})));
    QTest::keyClick(view(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_TRUE(near(image()->Mark(), PixelOf({30, 0, 10})));
    QTest::keyClick(view(), Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_TRUE(near(image()->Mark(), PixelOf({30, 0, -5})));
    // The top view stays as it was, without one.
    PressShortcut(1);
    EXPECT_FALSE(image()->Mark());
}

TEST_F(ViewChoiceTest, TheWheelZoomsAboutThePointerInASideView) {
    PressShortcut(2);
    open(Write("zoom.nc", kRapidsAndFeeds));
    clickLine(7);
    const Point3 cut{75, 0, -5};
    const QPoint at = PixelOf(cut);
    const double scale = window->ViewScale();
    // The pointer is moved over the cut first, so the zoom centres on it.
    QMouseEvent over(QEvent::MouseMove, QPointF(at), image()->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image(), &over);
    // Every second wheel event acts.
    for (int i = 0; i < 2; ++i) {
        // One notch forward, an angle delta of 120, for each event.
        QWheelEvent wheel(QPointF(at), image()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(image(), &wheel);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(window->ViewScale(), scale);
    // The scale box keeps three decimals: the point stays within a pixel or two.
    EXPECT_LE((PixelOf(cut) - at).manhattanLength(), 2);
}

TEST_F(ViewChoiceTest, HidingRapidsLeavesTheCutsInASideView) {
    // Rapids are drawn in pure blue, so any such pixel belongs to a rapid.
    constexpr QRgb kRapidBlue = 0x0000FF;
    PressShortcut(2);
    open(Write("rapids.nc", kRapidsAndFeeds));
    clickLine(7);
    const QImage withRapids = Picture();
    ASSERT_GT(PixelsOfColour(withRapids, kRapidBlue), 0);
    Entry("actionRapids")->trigger();
    EXPECT_FALSE(Entry("actionRapids")->isChecked());
    const QImage cuts = Picture();
    EXPECT_EQ(PixelsOfColour(cuts, kRapidBlue), 0);
    // The cut at Z-5 along X is still drawn.
    const QPoint cut = PixelOf({15, 0, -5});
    EXPECT_EQ(cuts.pixel(cut) & 0xFFFFFF, withRapids.pixel(cut) & 0xFFFFFF);
    // The cut's pixel must still carry the drawing, not the white background.
    EXPECT_NE(cuts.pixel(cut) & 0xFFFFFF, 0xFFFFFFu);
    Entry("actionRapids")->trigger();
    EXPECT_EQ(Picture(), withRapids);
}

TEST_F(ViewChoiceTest, DraggingWithTheRightButtonTurnsTheViewAndTheLeftStillCentres) {
    // No view is chosen, so the drag starts from the top view restored by TearDown.
    open(Write("rapids.nc", kRapidsAndFeeds));
    clickLine(7);
    const QPoint from = image()->rect().center();
    QTest::mousePress(image(), Qt::RightButton, Qt::NoModifier, from);
    // The move carries RightButton in its held buttons, which is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, 20)),
                     image()->mapToGlobal(QPointF(from + QPoint(40, 20))), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image(), &move);
    QTest::mouseRelease(image(), Qt::RightButton, Qt::NoModifier, from + QPoint(40, 20));
    QCoreApplication::processEvents();
    const PathProjection turned = window->Drawing().Projection();
    EXPECT_EQ(turned.Kind(), ViewKind::kFree);
    EXPECT_TRUE(Entry("actionViewFree")->isChecked());
    EXPECT_NE(turned.Angles(), AnglesOf(ViewKind::Top));

    const kPoint centre = window->ViewCentre();
    QTest::mouseClick(image(), Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 30));
    QCoreApplication::processEvents();
    // A left click recentres without turning, so the angles stay as the drag left them.
    EXPECT_EQ(window->Drawing().Projection().Angles(), turned.Angles());
    EXPECT_NE(window->ViewCentre().x, centre.x);
}

TEST_F(ViewChoiceTest, TheViewAndTheRapidsAreKeptForTheNextWindow) {
    struct Case {
        const char* entry;
        ViewKind kind;
    };
    for (const Case& c :
         {Case{"actionViewRight", ViewKind::Right}, Case{"actionViewIso", ViewKind::Iso}}) {
        SCOPED_TRACE(c.entry);
        Entry(c.entry)->trigger();
        // Toggled once per case, so rapids are off for the right view and on again for the
        // isometric one, and both states must survive a new window.
        Entry("actionRapids")->trigger();
        const bool rapids = Entry("actionRapids")->isChecked();
        window.reset();
        window = std::make_unique<TTolvex_Form1>();
        EXPECT_TRUE(Entry(c.entry)->isChecked());
        EXPECT_EQ(Entry("actionRapids")->isChecked(), rapids);
        EXPECT_EQ(window->Drawing().Projection().Kind(), c.kind);
        EXPECT_EQ(window->Drawing().ViewOptions().showRapids, rapids);
    }
    // A free view comes back at its angles.
    window->findChild<ViewChoice*>()->Choose(PathProjection::Free(40, 25));
    window.reset();
    window = std::make_unique<TTolvex_Form1>();
    EXPECT_TRUE(Entry("actionViewFree")->isChecked());
    EXPECT_EQ(window->Drawing().Projection().Angles(), (ViewAngles{40, 25}));
}

}  // namespace
}  // namespace tolvex
