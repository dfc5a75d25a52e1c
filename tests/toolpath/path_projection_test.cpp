/*
 * Checks PathProjection, which maps a 3D point to a 2D view point and a depth and maps them back.
 * It covers the exact axis views, the iso view and free views given by azimuth and elevation. It
 * also checks ParseViewName, which turns view names into projections, and ViewName, which turns
 * them back.
 */
#include "toolpath/path_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Where the axis views put the point (1, 2, 3) and how deep it lies, exactly.
struct AxisViewCase {
    const char* name;
    ViewKind kind;
    kPoint seen;
    double depth;
};

// Top sees (x, y) with depth z, Front sees (x, z) with depth -y, and Right sees (y, z) with depth
// x.
const AxisViewCase kAxisViews[] = {
    {"Top", ViewKind::Top, kPoint(1, 2), 3},
    {"Front", ViewKind::Front, kPoint(1, 3), -2},
    {"Right", ViewKind::Right, kPoint(2, 3), 1},
};

class AxisViewTest : public ::testing::TestWithParam<AxisViewCase> {};

TEST_P(AxisViewTest, ShowsTwoAxesWithoutRounding) {
    // Axis views are compared with exact equality, and Unproject with the depth must give the
    // point back unchanged.
    const PathProjection projection(GetParam().kind);
    const Point3 p{1, 2, 3};
    EXPECT_EQ(projection.Project(p), GetParam().seen);
    EXPECT_EQ(projection.Depth(p), GetParam().depth);
    EXPECT_EQ(projection.Unproject(GetParam().seen, GetParam().depth), p);
}

INSTANTIATE_TEST_SUITE_P(Views, AxisViewTest, ::testing::ValuesIn(kAxisViews), CaseName());

TEST(PathProjectionTest, FreeViewsAtTheAxisAnglesAreTheAxisViews) {
    for (const ViewKind kind : {ViewKind::Top, ViewKind::Front, ViewKind::Right}) {
        const ViewAngles angles = AnglesOf(kind);
        // Free views at an axis view's angles must match the exact view on each unit axis to
        // 1e-12.
        const PathProjection free = PathProjection::Free(angles.azimuth, angles.elevation);
        const PathProjection exact(kind);
        for (const Point3 p : {Point3{1, 0, 0}, Point3{0, 1, 0}, Point3{0, 0, 1}}) {
            EXPECT_NEAR(free.Project(p).x, exact.Project(p).x, 1e-12);
            EXPECT_NEAR(free.Project(p).y, exact.Project(p).y, 1e-12);
            EXPECT_NEAR(free.Depth(p), exact.Depth(p), 1e-12);
        }
    }
}

TEST(PathProjectionTest, IsoShowsTheThreeAxesAlikeWithZUp) {
    const PathProjection iso(ViewKind::Iso);
    const kPoint x = iso.Project({1, 0, 0});
    const kPoint y = iso.Project({0, 1, 0});
    const kPoint z = iso.Project({0, 0, 1});
    EXPECT_NEAR(Hypot(x.x, x.y), Hypot(y.x, y.y), 1e-12);
    EXPECT_NEAR(Hypot(x.x, x.y), Hypot(z.x, z.y), 1e-12);
    EXPECT_EQ(z.x, 0);
    EXPECT_GT(z.y, 0);
    // X runs to the lower right, Y to the upper right, as seen from the front right corner.
    EXPECT_GT(x.x, 0);
    EXPECT_LT(x.y, 0);
    EXPECT_GT(y.x, 0);
    EXPECT_GT(y.y, 0);
    // The cube's diagonal from the origin points at the eye.
    EXPECT_NEAR(iso.Project({1, -1, 1}).x, 0, 1e-12);
    EXPECT_NEAR(iso.Project({1, -1, 1}).y, 0, 1e-12);
}

TEST(PathProjectionTest, UnprojectUndoesATurnedView) {
    // An arbitrary turned view must still be inverted by Unproject to 1e-12.
    const PathProjection view = PathProjection::Free(123, -37);
    const Point3 p{12.5, -7, 3.25};
    const Point3 back = view.Unproject(view.Project(p), view.Depth(p));
    EXPECT_NEAR(back.x, p.x, 1e-12);
    EXPECT_NEAR(back.y, p.y, 1e-12);
    EXPECT_NEAR(back.z, p.z, 1e-12);
}

TEST(PathProjectionTest, TurningGivesAFreeViewWithinItsRange) {
    // Turning gives a free view. The azimuth wraps by whole turns, so 725 becomes 5. The elevation
    // is clamped to [-90, 90], so iso plus 80 stops at 90 and -100 becomes -90.
    const PathProjection turned = PathProjection(ViewKind::Iso).Turned(-60, 80);
    EXPECT_EQ(turned.Kind(), ViewKind::kFree);
    EXPECT_DOUBLE_EQ(turned.Angles().azimuth, 345);
    EXPECT_DOUBLE_EQ(turned.Angles().elevation, 90);
    EXPECT_DOUBLE_EQ(PathProjection::Free(725, -100).Angles().azimuth, 5);
    EXPECT_DOUBLE_EQ(PathProjection::Free(725, -100).Angles().elevation, -90);
}

struct ViewNameCase {
    const char* name;
    const char* text;
    std::optional<ViewKind> kind;  // nullopt: not a view
    // Left default when the text is not a view; only compared when a kind is expected.
    ViewAngles angles = {};
};

// Only lowercase names and "rot:azimuth,elevation" without spaces parse. Exponents, nan, a missing
// angle and an elevation past 90 are rejected instead of clamped, while a negative azimuth wraps,
// -45.5 to 314.5.
const ViewNameCase kViewNames[] = {
    {"Top", "top", ViewKind::Top, {0, 90}},
    {"Front", "front", ViewKind::Front, {0, 0}},
    {"Right", "right", ViewKind::Right, {90, 0}},
    {"Iso", "iso", ViewKind::Iso, AnglesOf(ViewKind::Iso)},
    {"Rotated", "rot:30,20", ViewKind::kFree, {30, 20}},
    {"RotatedNegativeAndDecimal", "rot:-45.5,-10", ViewKind::kFree, {314.5, -10}},
    {"Capitalised", "Top", std::nullopt},
    {"Empty", "", std::nullopt},
    {"RotatedWithoutAngles", "rot:", std::nullopt},
    {"RotatedOneAngle", "rot:30", std::nullopt},
    {"RotatedBlank", "rot:30, 20", std::nullopt},
    {"RotatedBeyondStraightDown", "rot:0,91", std::nullopt},
    {"RotatedExponent", "rot:1e3,0", std::nullopt},
    {"RotatedNotANumber", "rot:nan,0", std::nullopt},
    {"Bottom", "bottom", std::nullopt},
};

class ViewNameTest : public ::testing::TestWithParam<ViewNameCase> {};

TEST_P(ViewNameTest, ParsesTheNamesOfTheViews) {
    const ViewNameCase& c = GetParam();
    const std::optional<PathProjection> view = ParseViewName(c.text);
    ASSERT_EQ(view.has_value(), c.kind.has_value());
    if (view) {
        EXPECT_EQ(view->Kind(), *c.kind);
        EXPECT_DOUBLE_EQ(view->Angles().azimuth, c.angles.azimuth);
        EXPECT_DOUBLE_EQ(view->Angles().elevation, c.angles.elevation);
        // The name of a view reads back as that view.
        const std::optional<PathProjection> again = ParseViewName(ViewName(*view));
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->Kind(), view->Kind());
        EXPECT_EQ(again->Angles(), view->Angles());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ViewNameTest, ::testing::ValuesIn(kViewNames), CaseName());

}  // namespace
}  // namespace tolvex
