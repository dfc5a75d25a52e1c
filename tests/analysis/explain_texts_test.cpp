/*
 * Table-driven cases check that ExplainNumber rounds to at most three decimals and drops trailing
 * zeros. ExplainDuration splits seconds into hours, minutes and seconds, and Explained fills each
 * positional value into its place in a text.
 */
#include "analysis/explain_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "tests/support/case_name.h"

// The numbers, points and times of the explanations, and the filling in of the texts.
namespace tolvex {
namespace {

struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

// Lets gtest print a failing case by its name.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

// -0.0001 rounds to zero and must print as "0", with no minus sign.
const NumberCase kNumberCases[] = {
    {"Whole", 5, "5"},
    {"ThreeDecimals", 15.70796, "15.708"},
    {"TrailingZerosGo", 0.5, "0.5"},
    {"Negative", -2.746, "-2.746"},
    {"TinyNegativeIsZero", -0.0001, "0"},
    {"Large", 1e9, "1000000000"},
    {"Infinite", std::numeric_limits<double>::infinity(), "inf"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "nan"},
};

class ExplainNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ExplainNumberTest, WritesAtMostThreeDecimals) {
    EXPECT_EQ(ExplainNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ExplainNumberTest, ::testing::ValuesIn(kNumberCases), CaseName());

// Rounding happens before the split. 59.96 rounds to 60 s and carries into "1 min 0 s". 3725.4 is
// 3600 + 120 + 5.4, and once hours appear the seconds are whole, so it gives "5 s".
const NumberCase kDurationCases[] = {
    {"Nothing", 0, "0 s"},
    {"UnderASecond", 0.072, "0.072 s"},
    {"Seconds", 4.712, "4.7 s"},
    {"WholeSeconds", 6, "6 s"},
    {"AlmostAMinute", 59.96, "1 min 0 s"},
    {"Minutes", 125.34, "2 min 5.3 s"},
    {"Hours", 3725.4, "1 h 2 min 5 s"},
    {"Endless", std::numeric_limits<double>::infinity(), "inf s"},
};

class ExplainDurationTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ExplainDurationTest, WritesSecondsMinutesAndHours) {
    EXPECT_EQ(ExplainDuration(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Durations, ExplainDurationTest, ::testing::ValuesIn(kDurationCases),
                         CaseName());

TEST(ExplainedTest, FillsInTheValuesInTheirPlaces) {
    EXPECT_EQ(Explained(ExplainText::Plane, {"18", "ZX"}), "G18: arcs in ZX from here on.");
    // A value may stand in a text more than once.
    EXPECT_EQ(Explained(ExplainText::ToolSelected, {"4"}), "T4: tool 4 is selected.");
    // A missing value leaves its place empty rather than failing.
    EXPECT_EQ(Explained(ExplainText::Plane, {"18"}), "G18: arcs in  from here on.");
}

TEST(ExplainedTest, PointsInThePlaneAndInSpace) {
    EXPECT_EQ(ExplainPoint(0, 10), "(0, 10)");
    // A third argument adds a third coordinate.
    EXPECT_EQ(ExplainPoint(1.5, -2, 500), "(1.5, -2, 500)");
}

}  // namespace
}  // namespace tolvex
