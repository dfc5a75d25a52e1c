/*
 * Tests the checks for written numbers too large to use. IsOutOfRange puts the bound at a
 * magnitude of one billion, with infinity and NaN outside it. LettersOutOfRange names the letters
 * whose first number, read as the interpreter reads it, goes past that bound. MayHoldLargeNumber
 * is a quick pre-test: it may say yes to a harmless line, but it must say yes to any line that
 * holds a large number.
 */
#include "analysis/written_numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tolvex {
namespace {

TEST(WrittenNumbers, TheBoundIsABillionEitherWay) {
    // The bound is inclusive: exactly ±1e9 is in range, and half a unit beyond it is not.
    EXPECT_FALSE(IsOutOfRange(0));
    EXPECT_FALSE(IsOutOfRange(1e9));
    EXPECT_FALSE(IsOutOfRange(-1e9));
    EXPECT_TRUE(IsOutOfRange(1e9 + 0.5));
    EXPECT_TRUE(IsOutOfRange(-1e9 - 0.5));
    EXPECT_TRUE(IsOutOfRange(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(IsOutOfRange(std::numeric_limits<double>::quiet_NaN()));
}

TEST(WrittenNumbers, NameTheLettersAsTheInterpreterFindsThem) {
    struct Case {
        std::string text;
        const char* letters;
    };
    // An empty letter string means nothing is out of range. A run of 400 nines, far beyond any
    // double, is still named.
    const Case cases[] = {
        {"G01X1.Y2.Z3.F100.\n", ""},
        {"G01X99999999999.\n", "X"},
        {"G01X-99999999999.\n", "X"},
        {"X1E10Y1E-10Z1E+10\n", "XZ"},
        {"I1E10J1E10K1E10F1E10\n", "IJKF"},
        {"X1E\n", ""},      // no exponent without a digit
        {"X1.E10\n", "X"},  // after a point
        {"X.5E10\n", "X"},
        {"X1.2.3E10\n", ""},    // the number ends at the second point
        {"X 1E10\n", ""},       // a blank after the letter: no number for X
        {"F$1E10\n", ""},       // a variable
        {"G01X1.X1E10\n", ""},  // the first X only
        {"Y" + std::string(400, '9') + "\n", "Y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LettersOutOfRange(c.text), c.letters) << c.text;
    }
}

TEST(WrittenNumbers, CheapTestLetsEveryLargeNumberThrough) {
    // Many digits below a billion, or an E set apart by a blank, do not trip the quick test; the
    // date comment in the last case trips it harmlessly.
    EXPECT_FALSE(MayHoldLargeNumber("G01 X123456789.123456789 Y-5. F800.\n"));
    EXPECT_FALSE(MayHoldLargeNumber("G01 X1. E5\n"));
    EXPECT_TRUE(MayHoldLargeNumber("G01 X1234567890.\n"));
    EXPECT_TRUE(MayHoldLargeNumber("G01 X1E5\n"));
    EXPECT_TRUE(MayHoldLargeNumber("G01 X1.E5\n"));
    EXPECT_TRUE(MayHoldLargeNumber("(DATE 2024.01.01) X0.0000000001\n"));
}

}  // namespace
}  // namespace tolvex
