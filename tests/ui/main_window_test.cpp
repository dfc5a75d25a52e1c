/*
 * Drives the main window with GoogleTest to check its layout, its drawn picture, file loading from
 * the command line, drops and direct opens, the block panel, and the boxes it raises. Most tests
 * open a data file from the ui test folder, click a line, and compare control texts, background
 * colours or picture pixels. expectModal arms an ExpectedModals answer before running an action,
 * because an action that opens a box blocks inside the box's event loop until the answer's timer
 * closes it. PictureTest turns program coordinates into picture pixels from the window's scale and
 * view centre, so its pixel checks sample at program points.
 */
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/ui/modal_helper.h"
#include "tests/ui/window_test_support.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/program_text_view.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

using testing::readBytes;
using testing::waitFor;
using testing::WindowTest;
using testing::writeFeedMoves;

// TOLVEX_TEST_DATA_DIR comes from the build; every data file named below lives in its ui
// subfolder.
const std::string kDataDir = std::string(TOLVEX_TEST_DATA_DIR) + "/ui/";

// Joins the name without checking that the file exists, because some tests open missing paths on
// purpose.
std::string dataPath(const std::string& name) {
    return kDataDir + name;
}

// A box or dialog the window opened, as the test saw it before closing it.
struct SeenModal {
    QString title;
    QString text;
};

class MainWindowTest : public WindowTest {
  protected:
    // Runs `action`, which must open one modal box, and closes that box.
    SeenModal expectModal(const std::function<void()>& action) {
        // The answer is registered before action() runs because the action does not return while
        // its box is up; the answer's timer fires inside the box's event loop, fills `seen` and
        // closes the box.
        SeenModal seen;
        testing::ExpectedModals box;
        // Text is read only from a QMessageBox; for any other modal widget it stays empty, so text
        // checks assume a message box.
        box.expect([&seen](QWidget* modal) {
            seen.title = modal->windowTitle();
            if (auto* message = qobject_cast<QMessageBox*>(modal)) {
                seen.text = message->text();
            }
        });
        action();
        // Waits in case the box opens after the action returns; finish() then reports any answer
        // that never came as a failure at the expecting line.
        EXPECT_TRUE(waitFor([&box] { return box.allCame(); }));
        box.finish();
        return seen;
    }

    // Line edits paint their background with the Base role and other widgets with the Window role,
    // so the role must match the control type or colour checks compare the wrong colour.
    QColor background(const char* name) {
        QWidget* widget = control<QWidget>(name);
        return qobject_cast<QLineEdit*>(widget) != nullptr
                   ? widget->palette().color(QPalette::Base)
                   : widget->palette().color(QPalette::Window);
    }
};

TEST_F(MainWindowTest, TitleIsTheDesignCaptionWithTheVersion) {
    // The comparison is exact, so the trailing space is part of the expected title.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pelmora Ver2.6 "));
}

TEST_F(MainWindowTest, ControlsSitWhereTheFormPlacesThem) {
    struct Placement {
        const char* name;
        QRect geometry;
    };
    // Each rectangle is relative to the control's parent; streaming the name on failure shows
    // which control moved.
    const Placement placements[] = {
        {"pnlGCode", QRect(355, 8, 70, 25)},    {"pnlG90", QRect(430, 8, 70, 25)},
        {"pnlG40", QRect(355, 38, 145, 25)},    {"leditX", QRect(510, 30, 100, 31)},
        {"leditY", QRect(615, 30, 100, 31)},    {"leditZ", QRect(720, 30, 100, 31)},
        {"leditCX", QRect(840, 30, 100, 31)},   {"leditCY", QRect(945, 30, 100, 31)},
        {"leditR", QRect(1050, 30, 100, 31)},   {"editMouseX", QRect(4, 8, 121, 24)},
        {"editMouseY", QRect(131, 8, 121, 24)}, {"btnReDrow", QRect(266, 8, 76, 27)},
        {"cboxScale", QRect(380, 8, 80, 24)},   {"btnScale", QRect(460, 8, 60, 25)},
        {"bbtnReset", QRect(540, 8, 80, 25)},   {"bbtnAbort", QRect(86, 292, 161, 145)},
    };
    for (const Placement& p : placements) {
        EXPECT_EQ(control<QWidget>(p.name)->geometry(), p.geometry) << p.name;
    }
    EXPECT_EQ(control<QWidget>("Panel2")->height(), 68);
    EXPECT_EQ(control<QWidget>("pnlBottom")->height(), 40);
    EXPECT_EQ(control<QWidget>("pnlLeft")->width(), 350);
    EXPECT_EQ(background("Panel2"), QColor(255, 255, 225));
    EXPECT_EQ(background("pnlBottom"), QColor(192, 220, 192));
    EXPECT_EQ(background("Panel3"), QColor(166, 202, 240));
    EXPECT_TRUE(control<QWidget>("bbtnAbort")->isHidden());
    EXPECT_TRUE(control<QWidget>("bbtnReplace")->isHidden());
    EXPECT_TRUE(control<QWidget>("bbtnRead")->isHidden());
    EXPECT_FALSE(control<QWidget>("btnReDrow")->isEnabled());
    EXPECT_EQ(control<QComboBox>("cboxScale")->count(), 15);
    EXPECT_EQ(text("pnlG40"), QStringLiteral("G40"));
    EXPECT_NE(window->findChild<QAction*>(QStringLiteral("menuFileName")), nullptr);
}

TEST_F(MainWindowTest, FirstShowDrawsTheAxesOverTheWholePicture) {
    QWidget* image = control<QWidget>("Image1");
    // The picture only takes Image1's size once the first show has laid the window out, so reading
    // it earlier would sample the wrong image.
    ASSERT_TRUE(waitFor([&] { return window->Picture().size() == image->size(); }));
    const QImage& picture = window->Picture();
    // Counts black pixels down the centre column; more than a third of the height means the
    // vertical axis spans the picture rather than a short stub.
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // Masking with 0xFFFFFF drops the alpha byte so only RGB is compared.
        black += (picture.pixel(picture.width() / 2, y) & 0xFFFFFF) == 0 ? 1 : 0;
    }
    EXPECT_GT(black, picture.height() / 3);
}

TEST_F(MainWindowTest, ResizingRedrawsAndShowsTheWindowSize) {
    auto* mouseX = control<QLineEdit>("editMouseX");
    auto* mouseY = control<QLineEdit>("editMouseY");
    window->resize(1000, 600);
    // After a resize the window writes its new width and height into the two mouse edits, so
    // waiting on X alone is enough before checking Y.
    ASSERT_TRUE(waitFor([&] { return mouseX->text() == QStringLiteral("1000"); }));
    EXPECT_EQ(mouseY->text(), QStringLiteral("600"));
    // The size changed, so Redraw is offered although the picture was just redrawn.
    EXPECT_TRUE(control<QWidget>("btnReDrow")->isEnabled());
}

TEST_F(MainWindowTest, ResizingALargeFileRedrawsOnFewerEvents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("large.nc")).toStdString();
    {
        std::ofstream out(path);
        const std::string line = "G01 X10. Y10. F100.\n";  // 20 bytes
        // 150000 / 20 = 7500 lines of 20 bytes, exactly 150,000 bytes on disk.
        for (int i = 0; i < 150000 / 20; ++i) {
            out << line;
        }
    }
    open(path);
    auto* mouseX = control<QLineEdit>("editMouseX");
    // 150,000 bytes: 150 / 15 = 10, so only every 11th resize event redraws.
    int redrawnAt = 0;
    // Stops at the first redraw or after eleven events; a redraw on event 11 means events 1 to 10
    // were skipped.
    for (int event = 1; event <= 11 && redrawnAt == 0; ++event) {
        // The "-" marker is reset before each event; only a redraw overwrites it with the size, so
        // a changed text marks the event that redrew.
        mouseX->setText(QStringLiteral("-"));
        window->resize(900 + event, 600);
        QCoreApplication::processEvents();
        if (mouseX->text() != QStringLiteral("-")) {
            redrawnAt = event;
        }
    }
    EXPECT_EQ(redrawnAt, 11);
}

TEST_F(MainWindowTest, CommandLineFileOpensOnceAtFirstShow) {
    // A separate window is built so the command-line path can be set before its first show.
    TTolvex_Form1 second;
    const std::string path = dataPath("panel.nc");
    second.SetCommandLinePath(path);
    second.show();
    ASSERT_TRUE(waitFor([&] { return second.CurrentLine() == 1 && !second.IsLoading(); }));
    auto* edit = second.findChild<ProgramTextView*>(QStringLiteral("reditNcFile"));
    EXPECT_EQ(edit->toPlainText().toStdString(), readBytes(path));
    EXPECT_EQ(second.NcGeometry().BlockCount(), 10);  // block 0 and nine lines

    // Showing it again (an activation) must not reload and throw away the caret.
    caretToLine(*edit, 4);
    second.hide();
    second.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(caretLine(*edit), 4);
}

TEST_F(MainWindowTest, DroppedFileIsShownAndInterpreted) {
    const std::string path = dataPath("panel.nc");
    // Two paths are dropped; the text and menu caption checks show that only the first is loaded.
    drop({QString::fromStdString(path), QString::fromStdString(dataPath("pixels.nc"))});
    waitForLoad();
    EXPECT_EQ(view()->toPlainText().toStdString(), readBytes(path));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("menuFileName"))->text(),
              QString::fromStdString(path));
    EXPECT_EQ(window->NcGeometry().BlockCount(), 10);
    EXPECT_EQ(caretLine(*view()), 1);
}

TEST_F(MainWindowTest, DroppedFolderOpensItsNcFile) {
    const std::string folder = dataPath("folder");
    drop({QString::fromStdString(folder)});
    waitForLoad();
    // The editor keeps the text as stored; the interpreter reads it upper-cased.
    EXPECT_TRUE(view()->toPlainText().contains(QStringLiteral("g01 x10. y5. f100.")));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("menuFileName"))->text(),
              QString::fromStdString(folder + "/NcFile.NC"));
    EXPECT_DOUBLE_EQ(window->NcGeometry().AbsoluteX(2), 10.0);
    EXPECT_DOUBLE_EQ(window->NcGeometry().AbsoluteY(2), 5.0);
}

TEST_F(MainWindowTest, UnreadablePathsShowTheOpenFailureBox) {
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    const std::string folder = emptyFolder.path().toStdString();
    const std::string missing = dataPath("no_such_file.nc");
    const std::string unreadable = folder + "/unreadable.nc";
    std::ofstream(unreadable) << "G01X1.\n";
    // An empty permission set removes every read bit, so opening fails unless the process runs as
    // root.
    QFile::setPermissions(QString::fromStdString(unreadable), {});
    struct Case {
        std::string opened;
        std::string shown;
        std::string reason;
    };
    // Each case holds the path opened, the path the box names and the reason line; the folder case
    // names NcFile.NC because the folder is searched for it, and /dev/null exists but is not a
    // regular file.
    std::vector<Case> cases = {
        {missing, missing, "No such file or directory"},
        {folder, folder + "/NcFile.NC", "No such file or directory"},
        {"/dev/null", "/dev/null", "Not a regular file"},
    };
    // Permissions do not stop root.
    if (::geteuid() != 0) {
        cases.push_back({unreadable, unreadable, "Permission denied"});
    }
    for (const Case& c : cases) {
        const SeenModal seen = expectModal([&] { window->OpenNcFile(c.opened); });
        EXPECT_EQ(seen.title, QStringLiteral("File Open Error"));
        EXPECT_EQ(seen.text, QString::fromStdString("No Open " + c.shown + "\n" + c.reason));
        // Every case runs in the same window, so the editor must stay empty after each failed
        // open.
        EXPECT_TRUE(view()->toPlainText().isEmpty());
    }
}

TEST_F(MainWindowTest, CommentErrorIsReportedOnceAndTheCaretGoesToItsLine) {
    const SeenModal seen = expectModal([&] { window->OpenNcFile(dataPath("comment_error.nc")); });
    EXPECT_EQ(seen.title, QStringLiteral("Message"));
    EXPECT_EQ(seen.text, QStringLiteral("コメント構文エラー"));
    EXPECT_EQ(caretLine(*view()), 3);
    // The load stopped after the block in error; the window goes on.
    EXPECT_EQ(window->NcGeometry().BlockCount(), 4);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, PanelShowsTheClickedBlock) {
    open(dataPath("panel.nc"));
    struct Row {
        int line;
        const char* gcode;
        QColor gcodeColour;
        const char* distance;
        QColor distanceColour;
        const char* x;
        const char* y;
        const char* cx;
        const char* cy;
        const char* r;
    };
    const QColor infoBk(255, 255, 225);
    const QColor moneyGreen(192, 220, 192);
    const Row rows[] = {
        {1, "G00", QColor(255, 0, 255), "G90", moneyGreen, "X10.000", "Y0.000", "", "", ""},
        {2, "G01", QColor(0xF8, 0xF8, 0xFF), "G90", moneyGreen, "X20.000", "Y0.000", "", "", ""},
        {3, "G02", QColor(0xFF, 0xEF, 0xD5), "G90", moneyGreen, "X30.000", "Y10.000", "20.0000",
         "10.0000", "10.0000"},
        {4, "G03", QColor(0xF0, 0xFF, 0xF0), "G90", moneyGreen, "X20.000", "Y20.000", "20.0000",
         "10.0000", "10.0000"},
        {5, "G01", QColor(0xF8, 0xF8, 0xFF), "G91", infoBk, "X25.000", "Y20.000", "", "", ""},
        {9, "G33", QColor(240, 240, 240), "G90", moneyGreen, "X1.000", "Y0.000", "", "", ""},
    };
    for (const Row& row : rows) {
        // Labels each failure with the line being checked, because all rows share the same
        // assertions.
        SCOPED_TRACE(row.line);
        clickLine(row.line);
        EXPECT_EQ(text("pnlGCode"), QString::fromLatin1(row.gcode));
        EXPECT_EQ(background("pnlGCode"), row.gcodeColour);
        EXPECT_EQ(text("pnlG90"), QString::fromLatin1(row.distance));
        EXPECT_EQ(background("pnlG90"), row.distanceColour);
        EXPECT_EQ(text("leditX"), QString::fromLatin1(row.x));
        EXPECT_EQ(text("leditY"), QString::fromLatin1(row.y));
        // Z reads Z500.000 on every row of this file.
        EXPECT_EQ(text("leditZ"), QStringLiteral("Z500.000"));
        EXPECT_EQ(text("leditCX"), QString::fromLatin1(row.cx));
        EXPECT_EQ(text("leditCY"), QString::fromLatin1(row.cy));
        EXPECT_EQ(text("leditR"), QString::fromLatin1(row.r));
        EXPECT_EQ(window->CurrentLine(), row.line);
        EXPECT_EQ(lineColor(*view(), row.line), QColor(Qt::red));
    }
    // Only the current line is red.
    EXPECT_EQ(lineColor(*view(), 1), view()->palette().color(QPalette::Text));
}

TEST_F(MainWindowTest, CompensationPanelShowsTheBlockAfterAClickedOne) {
    open(dataPath("panel.nc"));
    // A click redraws through the clicked block, and the redraw's bound is the next block.
    clickLine(6);
    // The expected text keeps its trailing space; with compensation active the panel is green with
    // white text, and G40 turns it back to grey with black text.
    EXPECT_EQ(text("pnlG40"), QStringLiteral("G41 D07 "));
    EXPECT_EQ(background("pnlG40"), QColor(0, 128, 0));
    EXPECT_EQ(control<QWidget>("pnlG40")->palette().color(QPalette::WindowText), QColor(Qt::white));
    clickLine(7);
    EXPECT_EQ(text("pnlG40"), QStringLiteral("G40"));
    EXPECT_EQ(background("pnlG40"), QColor(240, 240, 240));
    EXPECT_EQ(control<QWidget>("pnlG40")->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(MainWindowTest, FailedArcTurnsTheArcEditsYellow) {
    open(dataPath("panel.nc"));
    // With panel.nc loaded, the radius edit's background is white; this is the colour the failed
    // arc changes.
    EXPECT_EQ(background("leditR"), QColor(255, 255, 255));
    // The load builds the elements of the whole program and reports its failed arc.
    open(dataPath("failed_arc.nc"));
    clickLine(3);
    EXPECT_EQ(text("leditCX"), QStringLiteral("0.0000"));
    EXPECT_EQ(text("leditCY"), QStringLiteral("0.0000"));
    EXPECT_EQ(text("leditR"), QStringLiteral("10.0000"));
    const QColor yellow(255, 255, 0);
    EXPECT_EQ(background("leditCX"), yellow);
    EXPECT_EQ(background("leditCY"), yellow);
    EXPECT_EQ(background("leditR"), yellow);
}

TEST_F(MainWindowTest, ScaleIsFittedAfterALoad) {
    open(dataPath("pixels.nc"));
    // Extents 20..100 on both axes, so the view is centred on (60, 60).
    EXPECT_DOUBLE_EQ(window->ViewCentre().x, -60.0);
    EXPECT_DOUBLE_EQ(window->ViewCentre().y, -60.0);
    const QImage& picture = window->Picture();
    // Integer division truncates before the 0.7 factor; for an 800 by 500 picture, min(10, 6) = 6
    // gives a scale of 4.2.
    const double expected = 0.7 * std::min(picture.width() / 80, picture.height() / 80);
    EXPECT_DOUBLE_EQ(window->ViewScale(), expected);
    // Fitting the scale after a load leaves Redraw disabled.
    EXPECT_FALSE(control<QWidget>("btnReDrow")->isEnabled());
}

// Pixel checks on the drawing of pixels.nc through its last line.
class PictureTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        open(dataPath("pixels.nc"));
        clickLine(5);
        picture = window->Picture();
        scale = window->ViewScale();
        // Program (0, 0) lands at the picture centre shifted by the view centre times scale; for
        // width 800, centre -60 and scale 4.2, originX = 400 - 252 = 148.
        originX = picture.width() / 2 + window->ViewCentre().x * scale;
        // Y is subtracted because picture rows grow downward while program y grows upward.
        originY = picture.height() / 2 - window->ViewCentre().y * scale;
    }

    QPoint pixelOf(double x, double y) const {
        // Casting truncates, so a point can fall one pixel off its line; colourNear's reach allows
        // for that.
        return QPoint(static_cast<int>(originX + x * scale), static_cast<int>(originY - y * scale));
    }

    // Whether a pixel within `reach` of the program point has the colour.
    bool colourNear(double x, double y, QColor colour, int reach = 1) const {
        const QPoint p = pixelOf(x, y);
        // Searches a square of side 2 * reach + 1 (3 by 3 by default); a reach of 0 tests one
        // pixel only.
        for (int dx = -reach; dx <= reach; ++dx) {
            for (int dy = -reach; dy <= reach; ++dy) {
                const QPoint q = p + QPoint(dx, dy);
                // valid() keeps points near the picture edge from reading outside the image.
                if (picture.valid(q) && picture.pixelColor(q) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    // Counts the colours along the vertical pixel run at x between two program y values.
    std::map<QRgb, int> coloursAlongVertical(double x, double y0, double y1) const {
        std::map<QRgb, int> counts;
        const QPoint top = pixelOf(x, y1);
        const QPoint bottom = pixelOf(x, y0);
        // The run starts at y1 because the larger program y is higher on screen, and two pixels
        // are skipped at each end to stay clear of lines meeting there.
        for (int y = top.y() + 2; y <= bottom.y() - 2; ++y) {
            ++counts[picture.pixel(top.x(), y) & 0xFFFFFF];
        }
        return counts;
    }

    QImage picture;
    double scale = 0;
    double originX = 0;
    double originY = 0;
};

TEST_F(PictureTest, AxesPassThroughTheProgramOrigin) {
    // x = 0 from y 30 to 100 lies on the vertical axis, so both dash and gap colours must appear
    // along the run.
    const auto counts = coloursAlongVertical(0, 30, 100);
    EXPECT_GT(counts.count(0x000000), 0u);  // dash-dot: black dashes
    EXPECT_GT(counts.count(0xFFFFFF), 0u);  // and white gaps
}

TEST_F(PictureTest, FeedSegmentIsBlack) {
    EXPECT_TRUE(colourNear(60, 20, Qt::black, 0));
    EXPECT_TRUE(colourNear(40, 20, Qt::black, 0));
}

TEST_F(PictureTest, RapidSegmentIsBlueAndDotted) {
    // The run at x = 100 from y 20 to 60 lies on the rapid move: blue dots and white gaps, with no
    // black pixels.
    const auto counts = coloursAlongVertical(100, 20, 60);
    EXPECT_GT(counts.count(0x0000FF), 0u);
    EXPECT_GT(counts.count(0xFFFFFF), 0u);
    EXPECT_EQ(counts.count(0x000000), 0u);
}

TEST_F(PictureTest, ArcIsDrawnOnItsCircle) {
    // c ≈ 28.28 gives (88.28, 88.28), the 45° point of a radius-40 circle centred on (60, 60).
    const double c = 40 * std::sqrt(0.5);
    EXPECT_TRUE(colourNear(60 + c, 60 + c, Qt::black));
    // The centre of the arc stays white.
    EXPECT_TRUE(colourNear(60, 60, Qt::white, 0));
}

TEST_F(MainWindowTest, FailedArcIsDrawnWithTheErrorPen) {
    open(dataPath("failed_arc.nc"));
    clickLine(4);
    const QImage& picture = window->Picture();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Counts pure red pixels over the whole picture; more than 20 rules out a stray pixel.
            red += (picture.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
}

TEST_F(MainWindowTest, DropDuringALoadReplacesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    writeFeedMoves(big, 200000);
    const std::string small = dataPath("panel.nc");
    // The drop arrives while the big file is being interpreted.
    QTimer::singleShot(30, window.get(), [&] { window->OpenNcFile(small); });
    window->OpenNcFile(big);
    waitForLoad();
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("menuFileName"))->text(),
              QString::fromStdString(small));
    // Caption, block count and text all come from the small file, so nothing of the big load is
    // left.
    EXPECT_EQ(window->NcGeometry().BlockCount(), 10);
    EXPECT_EQ(view()->toPlainText().toStdString(), readBytes(small));
}

TEST_F(MainWindowTest, AbortStopsTheLoadAndKeepsTheBlocksRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string big = dir.filePath(QStringLiteral("big.nc")).toStdString();
    writeFeedMoves(big, 300000);
    auto* abort = control<QPushButton>("bbtnAbort");
    // Pressed once the interpretation has begun (the editor is filled first).
    QTimer poll;
    // Polls every 5 ms; a block count above 1 means interpretation has produced blocks beyond
    // block 0.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window->NcGeometry().BlockCount() > 1) {
            poll.stop();
            EXPECT_TRUE(abort->isVisible());
            EXPECT_EQ(abort->text(), QStringLiteral("図形処理中：強制終了"));
            abort->click();
        }
    });
    poll.start();
    window->OpenNcFile(big);
    waitForLoad();
    const int blocks = window->NcGeometry().BlockCount();
    EXPECT_GT(blocks, 1);
    // Fewer than 300001 blocks (block 0 plus all 300000 moves) shows the load stopped early, and
    // more than 1 shows the blocks already read were kept.
    EXPECT_LT(blocks, 300001);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(abort->isHidden());

    // The flag does not outlive the load it stopped.
    open(dataPath("panel.nc"));
    EXPECT_EQ(window->NcGeometry().BlockCount(), 10);
}

TEST_F(MainWindowTest, TextShownInPartCanNeitherBeEditedNorSaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("long.nc")).toStdString();
    {
        std::ofstream out(path);
        // A 40,000-character comment line between two moves makes the editor show the file only in
        // part.
        out << "G01 X1.\n(" << std::string(40000, 'A') << ")\nG01 X2.\n";
    }
    open(path);
    EXPECT_FALSE(control<QRadioButton>("rbtnEdit")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("bbtnReplace")->isEnabled());
    // Nor through the shortcut.
    const std::string before = readBytes(path);
    // Triggering the save action must raise a refusal box whose text says the file cannot be
    // saved.
    const SeenModal refusal = expectModal([this] { control<QAction>("actionSave")->trigger(); });
    EXPECT_TRUE(refusal.text.contains(QStringLiteral("cannot be saved")))
        << refusal.text.toStdString();
    EXPECT_EQ(readBytes(path), before);
    // The folder still holds only long.nc, so the refused save wrote no other file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"long.nc"}));

    // A file shown whole makes both usable again.
    const std::string shortPath = dir.filePath(QStringLiteral("short.nc")).toStdString();
    std::ofstream(shortPath) << "G01 X1.\n";
    // A one-line file is shown whole, which turns editing and replacing back on.
    open(shortPath);
    EXPECT_TRUE(control<QRadioButton>("rbtnEdit")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbtnReplace")->isEnabled());
}

}  // namespace
}  // namespace tolvex
