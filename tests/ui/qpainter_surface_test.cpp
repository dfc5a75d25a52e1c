/*
 * Tests QPainterSurface by painting into a 40 by 40 white QImage and reading pixels back. The
 * tests cover the BGR colour and pen style mapping, fills, solid and dotted lines, and arcs drawn
 * both directly and through kCanvas. Each fixture test sets a pen or brush, draws, then calls
 * Finish before checking chosen pixels. Dotted lines are judged by the lengths of the runs of the
 * pen colour along one row.
 */
#include "ui/views/qpainter_surface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include "graphics/canvas.h"
#include "graphics/gcircle.h"
#include "ui/views/standard_colors.h"

namespace tolvex {
namespace {

// Colours are BGR, with red in the low byte: 0x0000FF maps to QColor(255, 0, 0) and 0xFF0000 to
// blue, as the mapping test checks.
constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x008000;
constexpr Color kBlue = 0xFF0000;

// A small white image and a surface on it; Finish() ends painting before pixels are read.
class QPainterSurfaceTest : public testing::Test {
  protected:
    QPainterSurfaceTest() : image(40, 40, QImage::Format_RGB32) {
        image.fill(Qt::white);
        // image is declared before surface, so the surface is destroyed first and never outlives
        // the image it paints on.
        surface = std::make_unique<QPainterSurface>(image);
    }

    const QImage& Finish() {
        surface.reset();
        return image;
    }

    void UsePen(Color color, std::uint8_t style, int width) {
        surface->SetPenColor(color);
        surface->SetPenStyle(style);
        surface->SetPenWidth(width);
    }

    // Lengths of the runs of `color` along row y.
    static std::vector<int> RunsInRow(const QImage& picture, int y, QColor color) {
        std::vector<int> runs;
        // run counts consecutive matching pixels and is reset by the first pixel that does not
        // match.
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == color) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        // A run that reaches the last column has no later mismatch to close it, so it is pushed
        // here.
        if (run > 0) {
            runs.push_back(run);
        }
        return runs;
    }

    QImage image;
    std::unique_ptr<QPainterSurface> surface;
};

TEST(QPainterSurfaceMappingTest, ColoursAndStyles) {
    EXPECT_EQ(colorFromBgr(kRed), QColor(255, 0, 0));
    EXPECT_EQ(colorFromBgr(kGreen), QColor(0, 128, 0));
    EXPECT_EQ(colorFromBgr(kBlue), QColor(0, 0, 255));
    EXPECT_EQ(colorFromBgr(0x00FFFF), QColor(255, 255, 0));  // yellow
    EXPECT_EQ(QPainterSurface::ToQtPenStyle(0), Qt::SolidLine);
    EXPECT_EQ(QPainterSurface::ToQtPenStyle(1), Qt::DashLine);
    EXPECT_EQ(QPainterSurface::ToQtPenStyle(2), Qt::DotLine);
    EXPECT_EQ(QPainterSurface::ToQtPenStyle(3), Qt::DashDotLine);
}

TEST_F(QPainterSurfaceTest, SizeAndFill) {
    EXPECT_EQ(surface->Width(), 40);
    EXPECT_EQ(surface->Height(), 40);
    surface->SetBrushColor(kGreen);
    // The right and bottom edges are exclusive: a 10 by 5 rectangle at the origin covers x 0..9
    // and y 0..4, as the checks at (10, 4) and (9, 5) show.
    surface->FillRect(0, 0, 10, 5);
    const QImage& picture = Finish();
    EXPECT_EQ(picture.pixelColor(9, 4), QColor(0, 128, 0));
    EXPECT_EQ(picture.pixelColor(10, 4), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(9, 5), QColor(Qt::white));
}

TEST_F(QPainterSurfaceTest, SolidLineLandsOnItsPixels) {
    UsePen(kRed, 0, 1);
    surface->MoveTo(5, 10);
    surface->LineTo(30, 10);
    const QImage& picture = Finish();
    // Only x 5..29 is required to be red; the end point at x 30 is not checked either way.
    for (int x = 5; x < 30; ++x) {
        EXPECT_EQ(picture.pixelColor(x, 10), QColor(255, 0, 0)) << x;
    }
    EXPECT_EQ(picture.pixelColor(4, 10), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(15, 9), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(15, 11), QColor(Qt::white));
}

TEST_F(QPainterSurfaceTest, DottedLineHasGaps) {
    UsePen(kBlue, 2, 1);
    surface->MoveTo(0, 20);
    surface->LineTo(39, 20);
    const std::vector<int> runs = RunsInRow(Finish(), 20, QColor(0, 0, 255));
    // At least eight runs, none longer than one pixel, show that the 40-pixel line is broken into
    // single dots.
    ASSERT_GE(runs.size(), 8u);
    EXPECT_EQ(*std::max_element(runs.begin(), runs.end()), 1);
}

TEST_F(QPainterSurfaceTest, WideDottedLineKeepsItsDotsShort) {
    UsePen(kBlue, 2, 2);
    surface->MoveTo(0, 20);
    surface->LineTo(39, 20);
    const std::vector<int> runs = RunsInRow(Finish(), 20, QColor(0, 0, 255));
    ASSERT_GE(runs.size(), 4u);
    // Dots of two pixels; a square cap would stretch them to four.
    EXPECT_LE(*std::max_element(runs.begin(), runs.end()), 2);
}

TEST_F(QPainterSurfaceTest, ArcRunsCounterClockwiseAfterTheJoiningLine) {
    UsePen(kGreen, 0, 1);
    surface->MoveTo(20, 20);
    // The current point (20, 20) is joined by a line to the arc's start at (30, 20), radius 10 at
    // 0 degrees. The arc then sweeps 90 degrees counter-clockwise on the screen to (20, 10).
    surface->AngleArc(20, 20, 10, 0, 90);
    const QImage& picture = Finish();
    const QColor green(0, 128, 0);
    EXPECT_EQ(picture.pixelColor(25, 20), green);  // the line from the centre to the arc's start
    EXPECT_EQ(picture.pixelColor(30, 20), green);  // 0 degrees
    EXPECT_EQ(picture.pixelColor(20, 10), green);  // 90 degrees, up on the screen
    // At 45 degrees, x is 20 + 10·cos 45 ≈ 27.07 and y is 20 − 7.07 ≈ 12.93, which rounds to the
    // pixel (27, 13).
    EXPECT_EQ(picture.pixelColor(27, 13), green);  // 45 degrees
    EXPECT_EQ(picture.pixelColor(13, 27), QColor(Qt::white));  // 225 degrees is not swept
    EXPECT_EQ(picture.pixelColor(20, 30), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(10, 20), QColor(Qt::white));
}

TEST_F(QPainterSurfaceTest, CanvasDrawsAClockwiseArcThroughTheSurface) {
    kCanvas canvas;
    canvas.Bind(*surface);  // origin (20, 20), scale 1
    canvas.Set(0xFFFFFF, kRed, 0, 1);
    GCircle circle(0, 0, -10);
    // Program y points up. Going clockwise from (0, 10) at the top to (10, 0) on the right, the
    // arc passes program point (7.07, 7.07), which is pixel (27, 13) from the bound origin.
    ASSERT_TRUE(circle.SetArc(kPoint(0, 10), kPoint(10, 0), 4));
    EXPECT_TRUE(canvas.DrawCircle(circle));
    const QImage& picture = Finish();
    const QColor red(255, 0, 0);
    EXPECT_EQ(picture.pixelColor(27, 13), red);                // 45 degrees, on the arc
    EXPECT_EQ(picture.pixelColor(13, 27), QColor(Qt::white));  // the other side
}

}  // namespace
}  // namespace tolvex
