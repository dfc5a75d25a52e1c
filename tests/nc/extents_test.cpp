// The extents of the path: the first point that counts on an axis sets both of its ends, so
// points beyond ±9999 are kept whole; an axis no point counted keeps -9999/9999.
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

constexpr double kUnset = 9999.0;  // an axis no point counted: min 9999, max -9999

struct ExtentsCase {
    const char* name;
    std::vector<std::string_view> lines;
    double minX, maxX, minY, maxY;
};

void PrintTo(const ExtentsCase& c, std::ostream* os) {
    *os << c.name;
}

const ExtentsCase kExtentsCases[] = {
    {"WithinTheInitialValues", {"G01X10.Y5.", "X-3."}, -3, 10, 5, 5},
    {"BeyondThemPositive", {"G01 X20000 Y20000"}, 20000, 20000, 20000, 20000},
    {"BeyondThemNegative", {"G01 X-20000 Y-20000"}, -20000, -20000, -20000, -20000},
    {"FarThenNear", {"G01 X20000", "X10."}, 10, 20000, kUnset, -kUnset},
    {"OnlyXNamed", {"G01 X-12345.5"}, -12345.5, -12345.5, kUnset, -kUnset},
    {"NoAxisNamed", {"G01 Z-5."}, kUnset, -kUnset, kUnset, -kUnset},
    // The tool change restarts the extents at its own point (0, 0).
    {"AfterAToolChange", {"G01 X20000 Y20000", "M06", "G01 X-30000"}, -30000, 0, 0, 0},
    // From (20000, 0) around (10000, 0): the circle reaches X 0 and 20000, Y -10000 and 10000.
    {"ArcBeyondThem", {"G00 X20000 Y0", "G02 X20000 Y0 I-10000 J0"}, 0, 20000, -10000, 10000},
};

class ExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(ExtentsTest, TheFirstPointThatCountsSetsBothEnds) {
    const ExtentsCase& c = GetParam();
    kNcGeometry geometry = LoadedGeometry();
    for (const std::string_view line : c.lines) {
        geometry.InterpretBlock(line);
    }
    EXPECT_EQ(geometry.minX, c.minX);
    EXPECT_EQ(geometry.maxX, c.maxX);
    EXPECT_EQ(geometry.minY, c.minY);
    EXPECT_EQ(geometry.maxY, c.maxY);
}

INSTANTIATE_TEST_SUITE_P(Programs, ExtentsTest, ::testing::ValuesIn(kExtentsCases), CaseName());

}  // namespace
}  // namespace tolvex
