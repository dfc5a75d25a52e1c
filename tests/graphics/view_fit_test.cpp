/*
 * Tests FitExtents, which turns the extents of a program and an image size into a PathView. The
 * extents come either as numbers or from interpreted geometry. The view centre is minus the
 * midpoint of the extents. The scale is 0.7 times the smaller image-to-extent ratio, with a
 * zero-width axis or an unused axis counted as 100 units.
 */
#include "graphics/view_fit.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/nc/interpreter_fixture.h"

namespace tolvex {
namespace {

// An axis that no block reached is given with its maximum below its minimum.
constexpr double kUnusedMax = -9999;
constexpr double kUnusedMin = 9999;

TEST(FitExtentsTest, ScaleAndCentre) {
    const struct {
        const char* what;
        double maxX, minX, maxY, minY;
        int width, height;
        double scale, centreX, centreY;
    } cases[] = {
        {"whole ratios are truncated", 100, 0, 50, 0, 800, 500, 5.6, -50, -25},
        {"a single point counts as 100 units", 3, 3, 4, 4, 800, 500, 3.5, -3, -4},
        {"a ratio below 1 is kept", 1000, 0, 10, 0, 800, 500, 0.7 * 0.8, -500, -5},
        {"both axes larger than the image", 2000, -2000, 1000, -1000, 800, 500, 0.7 * 0.2, 0, 0},
        {"an unused axis counts as 100 units", 100, 0, kUnusedMax, kUnusedMin, 800, 500, 3.5, -50,
         0},
        {"block 0 only", kUnusedMax, kUnusedMin, kUnusedMax, kUnusedMin, 800, 500, 3.5, 0, 0},
        {"an image of no size", 100, 0, 100, 0, 0, 0, 0, -50, -50},
    };
    // First case, traced: 800 / 100 = 8 and 500 / 50 = 10, the smaller is 8, and 0.7 × 8 = 5.6.
    // The centre is (-50, -25).
    for (const auto& c : cases) {
        const PathView view = FitExtents(c.maxX, c.minX, c.maxY, c.minY, c.width, c.height);
        EXPECT_DOUBLE_EQ(view.scale, c.scale) << c.what;
        EXPECT_DOUBLE_EQ(view.viewCentre.x, c.centreX) << c.what;
        EXPECT_DOUBLE_EQ(view.viewCentre.y, c.centreY) << c.what;
    }
}

// A NaN extent must give scale 0 and centre 0, not NaN.
TEST(FitExtentsTest, ExtentsThatAreNotNumbersGiveScaleZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PathView view = FitExtents(nan, 0, 10, 0, 800, 500);
    EXPECT_EQ(view.scale, 0);
    EXPECT_EQ(view.viewCentre.x, 0);
}

TEST(FitExtentsTest, ReadsTheInterpretersExtents) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G00X0.Y0.\n", "G01X100.Y50.\n"});
    // A path from (0, 0) to (100, 50) gives the same view as the first numeric case.
    const PathView view = FitExtents(geometry, 800, 500);
    EXPECT_DOUBLE_EQ(view.scale, 5.6);
    EXPECT_DOUBLE_EQ(view.viewCentre.x, -50);
    EXPECT_DOUBLE_EQ(view.viewCentre.y, -25);
}

}  // namespace
}  // namespace tolvex
