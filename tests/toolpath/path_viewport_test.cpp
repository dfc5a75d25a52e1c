#include "toolpath/path_viewport.h"

#include <gtest/gtest.h>

#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

struct WheelCase {
    const char* name;
    double scale;
    bool up;
    double expected;
};

class WheelStepTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelStepTest, StepsFromTheDrawnScale) {
    PathViewport viewport;
    viewport.SetScale(GetParam().scale);
    viewport.WheelStep(GetParam().up);
    EXPECT_NEAR(viewport.Scale(), GetParam().expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WheelStepTest,
    ::testing::Values(WheelCase{"UpAddsTheStep", 5.6, true, 6.5},
                      WheelCase{"DownTakesTheStep", 5.6, false, 4.7},
                      // Below the step, zooming out halves rather than turning into zooming in.
                      WheelCase{"DownBelowTheStepHalves", 0.5, false, 0.25},
                      WheelCase{"DownAtTheStepHalves", 0.9, false, 0.45},
                      // Scale 0 is drawn at 1, and the step starts from there.
                      WheelCase{"UpFromZeroStartsAtOne", 0, true, 1.9},
                      WheelCase{"DownFromZeroStartsAtOne", 0, false, 1 - 0.9}),
    CaseName());

struct MappingCase {
    const char* name;
    double scale;
    kPoint centre;
    int width;
    int height;
    kPoint pixel;
    kPoint program;  // what ToProgram gives
    kPoint readout;  // what the mouse position shows
};

class PixelMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PixelMappingTest, PixelsAndProgramCoordinates) {
    const MappingCase& c = GetParam();
    PathViewport viewport;
    kNcGeometry geometry = LoadedGeometry();
    viewport.Fit(geometry, c.width, c.height);  // block 0 only: centre (0, 0)
    viewport.SetScale(c.scale);
    // Move the centre where the case wants it: from (0, 0) by whole program units.
    const double s = viewport.DrawnScale();
    const kPoint origin = viewport.PixelOrigin(c.width, c.height);
    viewport.MovePixelTo(kPoint(origin.x + c.centre.x * s, origin.y - c.centre.y * s), origin,
                         c.width, c.height);
    EXPECT_EQ(viewport.Centre(), kPoint(-c.centre.x, -c.centre.y));

    const kPoint program = viewport.ToProgram(c.pixel, c.width, c.height);
    EXPECT_DOUBLE_EQ(program.x, c.program.x);
    EXPECT_DOUBLE_EQ(program.y, c.program.y);
    const kPoint readout = viewport.Readout(c.pixel, c.width, c.height);
    EXPECT_DOUBLE_EQ(readout.x, c.readout.x);
    EXPECT_DOUBLE_EQ(readout.y, c.readout.y);
}

INSTANTIATE_TEST_SUITE_P(
    Views, PixelMappingTest,
    ::testing::Values(
        MappingCase{"CentreOfTheImageIsTheOrigin", 2, {0, 0}, 800, 500, {400, 250}, {0, 0}, {0, 0}},
        // Program y points up, pixel y down.
        MappingCase{"RightAndUp", 2, {0, 0}, 800, 500, {500, 150}, {50, 50}, {50, 50}},
        // An odd size puts the origin on the whole pixel left of and above the middle.
        MappingCase{"OddSize", 1, {0, 0}, 801, 501, {400, 250}, {0, 0}, {0, 0}},
        MappingCase{"ViewMoved", 4, {10, -5}, 800, 500, {400, 250}, {10, -5}, {10, -5}},
        // At scale 0 the picture is drawn at 1 and the readout gives pixels, y downwards.
        MappingCase{"ScaleZero", 0, {0, 0}, 800, 500, {410, 240}, {10, 10}, {10, -10}}),
    CaseName());

TEST(PathViewportTest, AClickBringsItsPointToTheMiddle) {
    PathViewport viewport;
    viewport.SetScale(2);
    const kPoint middle(400, 250);
    const kPoint clicked(500, 250);
    const kPoint program = viewport.ToProgram(clicked, 800, 500);
    viewport.MovePixelTo(clicked, middle, 800, 500);
    // 100 pixels right of the centre at scale 2 moves the view centre by -50.
    EXPECT_EQ(viewport.Centre(), kPoint(-50, 0));
    const kPoint now = viewport.ToProgram(middle, 800, 500);
    EXPECT_DOUBLE_EQ(now.x, program.x);
    EXPECT_DOUBLE_EQ(now.y, program.y);
}

TEST(PathViewportTest, FitTakesTheProgramsExtents) {
    kNcGeometry geometry = LoadedGeometry();
    geometry.InterpretBlock("G01X100.Y50.\n");
    geometry.InterpretBlock("G01X0Y0\n");
    PathViewport viewport;
    viewport.Fit(geometry, 800, 500);
    EXPECT_DOUBLE_EQ(viewport.Scale(), 5.6);
    EXPECT_EQ(viewport.Centre(), kPoint(-50, -25));
}

}  // namespace
}  // namespace tolvex
