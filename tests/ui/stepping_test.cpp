/*
 * Tests stepping through a loaded program in the main window, and the controls for the view's
 * scale and position. Down and Up in the view move the current line, draw or erase exactly one
 * element of the picture, fill the panel fields and recolour the lines. The wheel and the scale
 * box change the scale, Reset fits the picture again, a click recentres the view, and the mouse
 * position is shown in program coordinates. SteppingTest maps program points to pixels with the
 * window's scale and centre, so each changed pixel can be checked against the geometry of the
 * element expected. ViewExampleTest sizes the picture to 800x500 so that the fitted numbers are
 * exact.
 */
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/window_test_support.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/image_view.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::waitFor;
using testing::WindowTest;
using testing::writeFeedMoves;

// Folder of this file's test data; TOLVEX_TEST_DATA_DIR is supplied by the build.
const std::string kDataDir = std::string(TOLVEX_TEST_DATA_DIR) + "/ui/stepping/";

// Colours compared with name(), that is as #rrggbb: pens in the picture, line colours in the view,
// and the white of the background.
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// The element one step draws, in program coordinates: a segment, or an arc given by its centre
// and radius.
struct Element {
    // Line number that the Down step onto this element makes current.
    int block;
    QPointF from;
    QPointF to;
    QColor colour;
    bool arc = false;
    // Used only when `arc` is set; the radius is in program units.
    QPointF centre = {};
    double radius = 0;
};

// The blocks of pens.nc, as a Down step onto each line draws them.
const Element kPensElements[] = {
    {2, {10, 10}, {60, 10}, kBlack},
    {3, {60, 10}, {60, 40}, kBlue},
    {4, {60, 40}, {30, 70}, kBlack, true, {30, 40}, 30},
    {5, {30, 70}, {10, 70}, kGreen},
    {6, {10, 70}, {10, 40}, kRed},
    {7, {10, 40}, {10, 40}, kRed},  // no coordinates: nothing is drawn
    {8, {10, 40}, {40, 20}, kBlack},
};

// Projects p onto ab and clamps t to [0, 1], so the nearest point lies on the segment; a
// zero-length segment measures to a. Example: a (0,0), b (10,0), p (15,3) gives t 1.5, clamped to
// 1, so the distance is hypot(5,3), about 5.83.
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Drives the main window of WindowTest through key, mouse and wheel events, and measures what each
// step changed in the picture.
class SteppingTest : public WindowTest {
  protected:
    ImageView* image() { return control<ImageView>("Image1"); }

    // Opens a file of this folder's test data.
    void open(const std::string& name) { WindowTest::open(kDataDir + name); }

    // processEvents runs the work the key posted, so the checks that follow see the step done.
    void press(Qt::Key key) {
        QTest::keyClick(view(), key);
        QCoreApplication::processEvents();
    }

    // Types the value into the scale box and clicks SetScale, as a user would.
    void setScaleText(const QString& value) {
        control<QComboBox>("cboxScale")->setEditText(value);
        control<QPushButton>("btnScale")->click();
        QCoreApplication::processEvents();
    }

    QString scaleText() { return control<QComboBox>("cboxScale")->currentText(); }

    // Sent straight to the image: a move with no buttons at `at` in the image's own coordinates.
    void moveMouseOverImage(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), image()->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(image(), &move);
    }

    // Tells the image the mouse has left it, which the wheel tests use to make events over it not
    // act.
    void leaveImage() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(image(), &leave);
    }

    // One notch of the wheel over `target`, delivered as the windowing system does: an event
    // that no widget takes goes on to the widget's parents.
    void turnWheel(QWidget* target, bool up) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // 120 is one notch of a standard wheel in Qt's angle delta; the sign gives the direction.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(target, &wheel);
        QCoreApplication::processEvents();
    }

    // Pixel position of a program point in the current picture.
    QPointF pixelOf(QPointF p) const {
        // Picture middle plus (view centre + point) times the scale, with y flipped because pixel
        // rows grow downwards. Example: 800x500 picture, scale 2, centre (-50,-25): the point
        // (50,25) lands at (400,250), the middle.
        const QImage& picture = window->Picture();
        const double s = window->ViewScale();
        const kPoint centre = window->ViewCentre();
        return QPointF(picture.width() / 2 + (centre.x + p.x()) * s,
                       picture.height() / 2 - (centre.y + p.y()) * s);
    }

    // Distance in pixels from a pixel to the drawn element.
    double distanceToElement(QPoint pixel, const Element& e) const {
        const QPointF p(pixel);
        // For an arc, the distance is the gap to the whole circle, |distance to the centre −
        // radius in pixels|, without limiting it to the arc's sweep.
        if (e.arc) {
            const QPointF c = pixelOf(e.centre);
            return std::fabs(std::hypot(p.x() - c.x(), p.y() - c.y()) -
                             e.radius * window->ViewScale());
        }
        return distanceToSegment(p, pixelOf(e.from), pixelOf(e.to));
    }

    // Lists every pixel that differs; `before` is read at the size of `after`, so both must have
    // the same size.
    static std::vector<QPoint> changedPixels(const QImage& before, const QImage& after) {
        std::vector<QPoint> changed;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    changed.emplace_back(x, y);
                }
            }
        }
        return changed;
    }
};

// For each Down: more than 20 pixels must change, each within 2 px of the element and in its pen
// colour. Block 7 has no coordinates and must change nothing.
TEST_F(SteppingTest, DownDrawsExactlyTheNextElementInItsPen) {
    open("pens.nc");
    for (const Element& e : kPensElements) {
        SCOPED_TRACE(e.block);
        // copy() keeps a snapshot from before the step to compare against after it.
        const QImage before = window->Picture().copy();
        press(Qt::Key_Down);
        ASSERT_EQ(window->CurrentLine(), e.block);
        const std::vector<QPoint> changed = changedPixels(before, window->Picture());
        if (e.from == e.to) {
            EXPECT_TRUE(changed.empty());
            continue;
        }
        EXPECT_GT(changed.size(), 20u);
        for (const QPoint& p : changed) {
            EXPECT_LE(distanceToElement(p, e), 2.0) << p.x() << "," << p.y();
            EXPECT_EQ(window->Picture().pixelColor(p).name(), e.colour.name())
                << p.x() << "," << p.y();
        }
    }
}

// Steps down over all blocks, recording the pixels each drew, then steps Up back. Each Up may only
// whiten pixels near its element and must whiten every pixel that element drew; at the end, the
// picture must equal the one after loading.
TEST_F(SteppingTest, UpErasesTheElementOfTheBlockLeft) {
    open("pens.nc");
    const QImage loaded = window->Picture().copy();
    std::vector<std::vector<QPoint>> drawn;
    for (std::size_t i = 0; i < std::size(kPensElements); ++i) {
        const QImage before = window->Picture().copy();
        press(Qt::Key_Down);
        drawn.push_back(changedPixels(before, window->Picture()));
    }
    for (int i = static_cast<int>(std::size(kPensElements)) - 1; i >= 0; --i) {
        const Element& e = kPensElements[i];
        SCOPED_TRACE(e.block);
        const QImage before = window->Picture().copy();
        press(Qt::Key_Up);
        // Up from a block goes back to the block before it.
        ASSERT_EQ(window->CurrentLine(), e.block - 1);
        const QImage& after = window->Picture();
        for (const QPoint& p : changedPixels(before, after)) {
            EXPECT_EQ(after.pixelColor(p).name(), kWhite.name());
            EXPECT_LE(distanceToElement(p, e), 2.5) << p.x() << "," << p.y();
        }
        for (const QPoint& p : drawn[static_cast<std::size_t>(i)]) {
            EXPECT_EQ(after.pixelColor(p).name(), kWhite.name()) << p.x() << "," << p.y();
        }
    }
    // The elements lie away from the axes, so nothing of the picture after the load was lost.
    EXPECT_TRUE(window->Picture() == loaded);
}

TEST_F(SteppingTest, LinesPanelAndCurrentBlockFollowEachStep) {
    open("pens.nc");
    struct Step {
        Qt::Key key;
        int current;
        int previous;
        const char* gcode;
        const char* x;
        const char* y;
        const char* compensation;
        const char* radius;
    };
    // Each row is a key, the lines expected after it, and the panel texts; the radius field is
    // filled only on the G03 line, and the compensation text includes its trailing space.
    const Step steps[] = {
        {Qt::Key_Down, 2, 1, "G01", "X60.000", "Y10.000", "G40", ""},
        {Qt::Key_Down, 3, 2, "G00", "X60.000", "Y40.000", "G40", ""},
        {Qt::Key_Down, 4, 3, "G03", "X30.000", "Y70.000", "G40", "30.0000"},
        {Qt::Key_Down, 5, 4, "G01", "X10.000", "Y70.000", "G41 D07 ", ""},
        {Qt::Key_Up, 4, 5, "G03", "X30.000", "Y70.000", "G40", "30.0000"},
        {Qt::Key_Up, 3, 4, "G00", "X60.000", "Y40.000", "G40", ""},
        // Other keys keep the current and previous line.
        {Qt::Key_Right, 3, 4, "G00", "X60.000", "Y40.000", "G40", ""},
        {Qt::Key_Up, 2, 3, "G01", "X60.000", "Y10.000", "G40", ""},
        {Qt::Key_Up, 1, 2, "G00", "X10.000", "Y10.000", "G40", ""},
        // Up on the first line stays there.
        {Qt::Key_Up, 1, 1, "G00", "X10.000", "Y10.000", "G40", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.current);
        press(step.key);
        EXPECT_EQ(window->CurrentLine(), step.current);
        EXPECT_EQ(window->PreviousLine(), step.previous);
        EXPECT_EQ(caretLine(*view()), step.current);
        EXPECT_EQ(text("pnlGCode"), QString::fromLatin1(step.gcode));
        EXPECT_EQ(text("leditX"), QString::fromLatin1(step.x));
        EXPECT_EQ(text("leditY"), QString::fromLatin1(step.y));
        EXPECT_EQ(text("pnlG40"), QString::fromLatin1(step.compensation));
        EXPECT_EQ(text("leditR"), QString::fromLatin1(step.radius));
        // The current line is red; a previous line that differs from it is back to black.
        EXPECT_EQ(lineColor(*view(), step.current), kRed);
        if (step.previous != step.current) {
            EXPECT_EQ(lineColor(*view(), step.previous), kBlack);
        }
    }
}

// Each step clears the yellow of the arc edits; only a failing arc stepped over sets it again.
TEST_F(SteppingTest, ArcEditsReportOnlyTheArcJustStepped) {
    // Opened by full path because this file is not in the stepping folder; the wait lasts until
    // loading has ended and a current line is set.
    window->OpenNcFile(std::string(TOLVEX_TEST_DATA_DIR) + "/ui/failed_arc.nc");
    ASSERT_TRUE(waitFor([this] { return !window->IsLoading() && window->CurrentLine() > 0; }));
    auto* radius = control<QLineEdit>("leditR");
    const QColor yellow(255, 255, 0);
    // The redraw after the load builds the whole program and meets the failing arc.
    EXPECT_EQ(radius->palette().color(QPalette::Base), yellow);
    struct Step {
        Qt::Key key;
        int current;
        QColor colour;
    };
    const Step steps[] = {
        {Qt::Key_Down, 2, kWhite}, {Qt::Key_Down, 3, yellow}, {Qt::Key_Down, 4, kWhite},
        {Qt::Key_Up, 3, kWhite},   {Qt::Key_Up, 2, yellow},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.current);
        const QImage before = window->Picture().copy();
        press(step.key);
        ASSERT_EQ(window->CurrentLine(), step.current);
        EXPECT_EQ(radius->palette().color(QPalette::Base), step.colour);
        // Only stepping Down onto block 3 draws the failing arc, and every pixel that changes must
        // be red.
        if (step.key == Qt::Key_Down && step.current == 3) {
            // The failing arc is drawn with the error pen.
            const std::vector<QPoint> changed = changedPixels(before, window->Picture());
            ASSERT_FALSE(changed.empty());
            for (const QPoint& p : changed) {
                EXPECT_EQ(window->Picture().pixelColor(p).name(), kRed.name());
            }
        }
    }
}

TEST_F(SteppingTest, DownOnTheLastLineStaysThereAndDrawsNothing) {
    open("pens.nc");
    clickLine(8);
    const QImage before = window->Picture().copy();
    // Twice: the caret must not have gone on to the empty line below the text, from where the
    // next Down would step.
    for (int i = 0; i < 2; ++i) {
        press(Qt::Key_Down);
        EXPECT_EQ(window->CurrentLine(), 8);
        EXPECT_EQ(caretLine(*view()), 8);
        EXPECT_EQ(lineColor(*view(), 8), kRed);
        EXPECT_TRUE(window->Picture() == before);
    }
    press(Qt::Key_Up);
    EXPECT_EQ(window->CurrentLine(), 7);
    EXPECT_EQ(caretLine(*view()), 7);
}

TEST_F(SteppingTest, ClickOnALineGivesTheFullDrawingThroughIt) {
    open("pens.nc");
    // A round scale, so that the scale box gives back exactly the scale drawn at.
    setScaleText(QStringLiteral("5"));
    for (int line : {3, 5, 8}) {
        SCOPED_TRACE(line);
        clickLine(line);
        const QImage clicked = window->Picture().copy();

        clickLine(1);
        for (int i = 1; i < line; ++i) {
            press(Qt::Key_Down);
        }
        ASSERT_EQ(window->CurrentLine(), line);
        // SetScale redraws the whole path through the current block.
        control<QPushButton>("btnScale")->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->Picture() == clicked);
    }
}

TEST_F(SteppingTest, NothingHappensBeforeALoadOrInEditMode) {
    const QImage empty = window->Picture().copy();
    press(Qt::Key_Down);
    EXPECT_EQ(window->CurrentLine(), 0);
    EXPECT_TRUE(window->Picture() == empty);

    open("pens.nc");
    control<QRadioButton>("rbtnEdit")->setChecked(true);
    const QImage loaded = window->Picture().copy();
    // Keys go to the editor that edit mode shows.
    QTest::keyClick(editor(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CurrentLine(), 1);
    EXPECT_EQ(lineColor(*view(), 2), view()->palette().color(QPalette::Text));
    EXPECT_EQ(lineColor(*editor(), 2), editor()->palette().color(QPalette::Text));
    EXPECT_TRUE(window->Picture() == loaded);
}

TEST_F(SteppingTest, KeysDuringALoadReadOnlyBlocksThatExist) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    writeFeedMoves(big, 100000);
    open("pens.nc");
    clickLine(8);
    QTimer presses;
    presses.setInterval(5);
    // Each tick sends Down, then Up, so the caret keeps moving while the program is still loading.
    QObject::connect(&presses, &QTimer::timeout, [this] {
        QTest::keyClick(view(), Qt::Key_Down);
        QTest::keyClick(view(), Qt::Key_Up);
    });
    presses.start();
    // The load runs from the event loop: the keys keep coming until it has ended.
    window->OpenNcFile(big);
    ASSERT_TRUE(waitFor([this] { return !window->IsLoading(); }, testing::kSlowWaitLimitMs));
    presses.stop();
    EXPECT_EQ(window->NcGeometry().BlockCount(), 100001);
    press(Qt::Key_Down);
    EXPECT_EQ(window->CurrentLine(), 2);
}

// Wheel steps: every second event acts, and only over the picture.
TEST_F(SteppingTest, WheelStepsTheScale) {
    open("pens.nc");
    struct Case {
        const char* start;
        bool up;
        double expected;
    };
    // At 5.6 a notch adds or takes 0.9 (6.5, 4.7); going down from 0.5, 0.9 and 0.3 halves the
    // scale; going up from 0.3 gives 1.2.
    const Case cases[] = {
        {"5.6", true, 6.5},   {"5.6", false, 4.7},  {"0.5", false, 0.25},
        {"0.9", false, 0.45}, {"0.3", false, 0.15}, {"0.3", true, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        setScaleText(QString::fromLatin1(c.start));
        const double start = window->ViewScale();
        moveMouseOverImage(QPoint(10, 10));
        turnWheel(image(), c.up);
        // The first event of a pair leaves the scale as it was; the second one acts.
        EXPECT_DOUBLE_EQ(window->ViewScale(), start);
        turnWheel(image(), c.up);
        EXPECT_NEAR(window->ViewScale(), c.expected, 1e-9);
        // The box must show the same number the view now uses.
        EXPECT_EQ(scaleText().toDouble(), window->ViewScale());
    }
}

// After Leave, two wheel events over the image both count without changing the scale, which stays
// at 5.6.
TEST_F(SteppingTest, WheelAwayFromThePictureIsCountedButIgnored) {
    open("pens.nc");
    setScaleText(QStringLiteral("5.6"));
    moveMouseOverImage(QPoint(10, 10));
    leaveImage();
    turnWheel(image(), true);
    turnWheel(image(), true);
    EXPECT_DOUBLE_EQ(window->ViewScale(), 5.6);
    // Over the editor or a panel: counted, so the next event over the picture is the second.
    for (QWidget* away : {static_cast<QWidget*>(view()->viewport()), control<QWidget>("Panel2")}) {
        const double before = window->ViewScale();
        turnWheel(away, true);
        moveMouseOverImage(QPoint(10, 10));
        turnWheel(image(), true);
        EXPECT_NEAR(window->ViewScale(), before + 0.9, 1e-9);
        leaveImage();
    }
}

TEST_F(SteppingTest, ScaleBoxTakesTheNumberAtItsStart) {
    open("pens.nc");
    struct Case {
        const char* typed;
        double scale;
        const char* shown;
    };
    // The number at the start of the text is taken: "abc" gives 0 (shown as 1.000), "-3" gives 3,
    // "12.5mm" gives 12.5, and leading spaces are skipped.
    const Case cases[] = {
        {"abc", 0, "1.000"},
        {"-3", 3, "3.000"},
        {"12.5mm", 12.5, "12.500"},
        {"  2", 2, "2.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setScaleText(QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(window->ViewScale(), c.scale);
        EXPECT_EQ(scaleText(), QString::fromLatin1(c.shown));
    }
}

// Typed as a user types: a click into the box's text, the keys, then SetScale or Enter.
TEST_F(SteppingTest, ATypedScaleIsTakenBySetScaleAndByEnter) {
    // For both ways of confirming, the scale must change, the program text must stay the same, and
    // the box must not gain items.
    open("pens.nc");
    const std::string program = editor()->toPlainText().toStdString();
    auto* box = control<QComboBox>("cboxScale");
    const int items = box->count();
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "SetScale");
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        EXPECT_TRUE(box->lineEdit()->hasFocus());
        // Select all so the typed digits replace the text instead of joining it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), enter ? "7.5" : "77");
        if (enter) {
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        } else {
            control<QPushButton>("btnScale")->click();
        }
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(window->ViewScale(), enter ? 7.5 : 77);
        EXPECT_EQ(scaleText(), enter ? QStringLiteral("7.500") : QStringLiteral("77.000"));
        // The keys went to the box, not into the program or a step.
        EXPECT_EQ(editor()->toPlainText().toStdString(), program);
        EXPECT_EQ(box->count(), items);
    }
}

// The picture at the size the examples use.
class ViewExampleTest : public SteppingTest {
  protected:
    // Grows the window by whatever the image still lacks, up to five tries, since one resize may
    // not land on the exact size after layout.
    void SetUp() override {
        SteppingTest::SetUp();
        for (int attempt = 0; attempt < 5 && image()->size() != QSize(800, 500); ++attempt) {
            const QSize missing = QSize(800, 500) - image()->size();
            window->resize(window->size() + missing);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(image()->size(), QSize(800, 500));
    }
};

TEST_F(ViewExampleTest, FitViewCentresTheExtents) {
    struct Case {
        const char* file;
        double scale;
        kPoint centre;
        const char* shown;
    };
    // Fit gives scale 5.6 with centre (-50,-25) for the box, and 3.5 with the origin as centre for
    // the single point; the centre is the negative of the program point drawn at the middle.
    const Case cases[] = {
        {"box_100x50.nc", 5.6, kPoint(-50, -25), "5.600"},
        {"single_point.nc", 3.5, kPoint(0, 0), "3.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        open(c.file);
        EXPECT_NEAR(window->ViewScale(), c.scale, 1e-12);
        EXPECT_DOUBLE_EQ(window->ViewCentre().x, c.centre.x);
        EXPECT_DOUBLE_EQ(window->ViewCentre().y, c.centre.y);
        EXPECT_EQ(scaleText(), QString::fromLatin1(c.shown));
    }
}

// After a zoom to 20 and a click that moves the centre, Reset gives back the fitted scale and
// centre.
TEST_F(ViewExampleTest, ResetScaleFitsAgain) {
    open("box_100x50.nc");
    setScaleText(QStringLiteral("20"));
    QTest::mouseClick(image(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 300));
    control<QPushButton>("bbtnReset")->click();
    QCoreApplication::processEvents();
    EXPECT_NEAR(window->ViewScale(), 5.6, 1e-12);
    EXPECT_DOUBLE_EQ(window->ViewCentre().x, -50);
    EXPECT_DOUBLE_EQ(window->ViewCentre().y, -25);
    EXPECT_EQ(scaleText(), QStringLiteral("5.600"));
}

// At scale 2, a click at the middle (400,250) moves nothing. A right click 100 px to the right
// moves the centre 50 units in x, and a left click 40 px up moves it 20 units in y: both buttons
// recentre, and pixels divide by the scale.
TEST_F(ViewExampleTest, ClickOnThePictureBringsThePointToTheMiddle) {
    open("box_100x50.nc");
    setScaleText(QStringLiteral("2"));
    const kPoint fitted = window->ViewCentre();
    QTest::mouseClick(image(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 250));
    EXPECT_DOUBLE_EQ(window->ViewCentre().x, fitted.x);
    EXPECT_DOUBLE_EQ(window->ViewCentre().y, fitted.y);

    QTest::mouseClick(image(), Qt::RightButton, Qt::NoModifier, QPoint(500, 250));
    EXPECT_DOUBLE_EQ(window->ViewCentre().x, fitted.x - 50);
    EXPECT_DOUBLE_EQ(window->ViewCentre().y, fitted.y);

    QTest::mouseClick(image(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 210));
    EXPECT_DOUBLE_EQ(window->ViewCentre().x, fitted.x - 50);
    EXPECT_DOUBLE_EQ(window->ViewCentre().y, fitted.y - 20);
}

TEST_F(ViewExampleTest, MouseShowsItsPositionInProgramCoordinates) {
    open("box_100x50.nc");
    setScaleText(QStringLiteral("2"));
    // The program origin lies at the middle plus the view centre in pixels.
    const QPoint origin(400 - 100, 250 + 50);
    moveMouseOverImage(origin + QPoint(20, -10));
    EXPECT_EQ(text("editMouseX"), QStringLiteral("10.000"));
    EXPECT_EQ(text("editMouseY"), QStringLiteral("5.000"));

    // At scale 0 the picture is drawn at 1 and the position shows as pixels, y downwards.
    setScaleText(QStringLiteral("0"));
    // At scale 1 the origin sits at (350,275), and the same offset reads as raw pixels: 20 and
    // -10.
    const QPoint originAtOne(400 - 50, 250 + 25);
    moveMouseOverImage(originAtOne + QPoint(20, -10));
    EXPECT_EQ(text("editMouseX"), QStringLiteral("20.000"));
    EXPECT_EQ(text("editMouseY"), QStringLiteral("-10.000"));
}

}  // namespace
}  // namespace tolvex
