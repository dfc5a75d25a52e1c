/*
 * Checks FitExtents, which turns a program's X and Y extents and an image's width and height into
 * a drawing scale and a view centre. The first tests call it with bare numbers: ordinary sizes, a
 * point, an axis without movement, an image of no size, and extents that are infinite, not a
 * number or nearly zero. The last two interpret blocks into a geometry and let the overload that
 * takes the geometry read its extents. In every expected row the centre is minus the midpoint of
 * each axis, and the scale is 0.7 times the smaller of the two image-to-extent ratios.
 */
#include "toolpath/view_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/nc/interpreter_fixture.h"

namespace tolvex {
namespace {

// Extents of an axis no block moved along, with the maximum below the minimum, in the form the
// cases pass them.
constexpr double kUnusedMax = -9999;
constexpr double kUnusedMin = 9999;

// Worked from the first row: 800 / 100 = 8 and 500 / 50 = 10, the smaller is 8, and 0.7 * 8 = 5.6;
// the centre is -(100 + 0) / 2 = -50 and -(50 + 0) / 2 = -25. A point or an unused axis is taken
// as 100 units, so 800 / 100 = 8 and 500 / 100 = 5 give 0.7 * 5 = 3.5.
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
    // Each failure is labelled with the row's text, so one loop covers every row.
    for (const auto& c : cases) {
        const PathView view = FitExtents(c.maxX, c.minX, c.maxY, c.minY, c.width, c.height);
        EXPECT_DOUBLE_EQ(view.scale, c.scale) << c.what;
        EXPECT_DOUBLE_EQ(view.viewCentre.x, c.centreX) << c.what;
        EXPECT_DOUBLE_EQ(view.viewCentre.y, c.centreY) << c.what;
    }
}

// A NaN maximum gives scale 0, and the centre on that axis comes out 0 rather than NaN.
TEST(FitExtentsTest, ExtentsThatAreNotNumbersGiveScaleZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PathView view = FitExtents(nan, 0, 10, 0, 800, 500);
    EXPECT_EQ(view.scale, 0);
    EXPECT_EQ(view.viewCentre.x, 0);
}

// A coordinate of hundreds of digits reads as infinity; inf - inf is NaN. Whichever axis it is
// on, the fit falls back to scale 0 and never hands on a NaN.
TEST(FitExtentsTest, InfiniteExtentsGiveScaleZeroOnEitherAxis) {
    const double inf = std::numeric_limits<double>::infinity();
    // On each row the finite axis still gets its usual centre, for example Y from 0 to 10 gives
    // -5. The axis that is infinite or NaN gets centre 0.
    const struct {
        const char* what;
        double maxX, minX, maxY, minY;
        double centreX, centreY;
    } cases[] = {
        {"X at +inf only", inf, inf, 10, 0, 0, -5},
        {"Y at +inf only", 10, 0, inf, inf, -5, 0},
        {"X from 0 to +inf", inf, 0, 10, 0, 0, -5},
        {"Y from -inf to 0", 10, 0, 0, -inf, -5, 0},
        {"X from -inf to +inf", inf, -inf, 10, 0, 0, -5},
        {"Y not a number", 10, 0, std::numeric_limits<double>::quiet_NaN(), 0, -5, 0},
        {"both axes infinite", inf, -inf, -inf, -inf, 0, 0},
    };
    for (const auto& c : cases) {
        const PathView view = FitExtents(c.maxX, c.minX, c.maxY, c.minY, 800, 500);
        EXPECT_EQ(view.scale, 0) << c.what;
        EXPECT_EQ(view.viewCentre.x, c.centreX) << c.what;
        EXPECT_EQ(view.viewCentre.y, c.centreY) << c.what;
    }
}

// 800 / 1e-300 is still a finite double, but 800 / 4.9e-324 overflows. The fit has to return a
// finite scale of zero or more for both.
TEST(FitExtentsTest, ATinyExtentGivesAFiniteScaleOrZero) {
    for (const double extent : {1e-300, 4.9e-324}) {
        const PathView view = FitExtents(extent, 0, extent, 0, 800, 500);
        EXPECT_TRUE(std::isfinite(view.scale)) << extent;
        EXPECT_GE(view.scale, 0) << extent;
    }
}

// Four hundred nines make an X extent from 0 to infinity. The scale falls to 0 and the X centre
// stays finite, while the Y extent from 0 to 50 still gives centre -25.
TEST(FitExtentsTest, AnInterpretedCoordinateTooLongToReadGivesScaleZero) {
    kNcGeometry geometry = LoadedGeometry();
    const std::string digits(400, '9');
    InterpretLines(geometry, {"G00X0.Y0.\n"});
    geometry.InterpretBlock("G01X" + digits + ".Y50.\n");
    geometry.InterpretBlock("G01X" + digits + ".Y0.\n");
    const PathView view = FitExtents(geometry, 800, 500);
    EXPECT_TRUE(std::isfinite(view.scale));
    EXPECT_EQ(view.scale, 0);
    EXPECT_TRUE(std::isfinite(view.viewCentre.x));
    EXPECT_DOUBLE_EQ(view.viewCentre.y, -25);
}

// The same extents as the first table row, 0 to 100 by 0 to 50, so the same scale 5.6 and centre
// (-50, -25) are expected.
TEST(FitExtentsTest, ReadsTheInterpretersExtents) {
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G00X0.Y0.\n", "G01X100.Y50.\n"});
    const PathView view = FitExtents(geometry, 800, 500);
    EXPECT_DOUBLE_EQ(view.scale, 5.6);
    EXPECT_DOUBLE_EQ(view.viewCentre.x, -50);
    EXPECT_DOUBLE_EQ(view.viewCentre.y, -25);
}

}  // namespace
}  // namespace tolvex
