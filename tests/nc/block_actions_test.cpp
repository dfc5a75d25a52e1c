#include "nc/block_actions.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/nc/interpreter_fixture.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

struct ActionCase {
    const char* name;
    const char* text;  // a block without comments, upper-cased, with its line end
    std::optional<double> dwellMilliseconds;
    bool toolChange;
};

void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

const ActionCase kActionCases[] = {
    {"DwellInSeconds", "G04X1.5\n", 1500, false},
    {"ShortDwellCode", "G4 X0.25\n", 250, false},
    {"DwellTruncatedToWholeMilliseconds", "G04 X0.0017\n", 1, false},
    {"DwellInMilliseconds", "G04 P500\n", 500, false},
    {"DwellWithoutTime", "G04\n", 0, false},
    {"DwellWithAnUnreadableTime", "G04 X\n", 0, false},
    {"DwellAfterACompensationCode", "G41 G04 X2.\n", 2000, false},
    {"CompensationIsNoDwell", "G40 G01 X1.\n", std::nullopt, false},
    {"UnknownCodeStopsTheScan", "G65 G04 X1.\n", std::nullopt, false},
    {"ToolChange", "M06 T02\n", std::nullopt, true},
    {"ShortToolChange", "T3 M6\n", std::nullopt, true},
    {"ReferenceReturnDropsTheToolChange", "G91 G28 Z0 M06\n", std::nullopt, false},
    // The rewrite to G04P keeps nothing else of the block; a dwell in P keeps it all.
    {"DwellInSecondsDropsTheToolChange", "G04 X1. M06\n", 1000, false},
    {"DwellInMillisecondsKeepsTheToolChange", "G04 P100 M06\n", 100, true},
    {"PlainMove", "G01 X10. F300.\n", std::nullopt, false},
    // The interpreter looks for the texts "G04" and "G4" before it reads the codes.
    {"SignedDwellCodeIsNotLookedFor", "G+04 X1.\n", std::nullopt, false},
    {"DwellWithAFraction", "G4.5 P20\n", 20, false},
    {"DwellAmongOtherCodes", "G00 G04 X0.1\n", 100, false},
    {"ThreeDigitDwellCodeIsNotLookedFor", "G004 X1.\n", std::nullopt, false},
};

// The cheap test spares the blocks of a compensated contour (G40 to G49) and plain moves.
TEST(MayHoldBlockActions, PassesOverCodesThatOnlyStartLikeADwell) {
    for (const char* text : {"G41 D07 G01 X1.\n", "G40 G01 Y2.\n", "G43 H1 Z5.\n",
                             "G01 X4. (G40)\n", "G01 X1. Y4.\n"}) {
        EXPECT_FALSE(MayHoldBlockActions(text)) << text;
    }
}

class BlockActionsTest : public testing::TestWithParam<ActionCase> {};

TEST_P(BlockActionsTest, AreReadAsTheInterpreterRewritesTheBlock) {
    const ActionCase& c = GetParam();
    const BlockActions actions = ReadBlockActions(c.text);
    EXPECT_EQ(actions.dwellMilliseconds, c.dwellMilliseconds);
    EXPECT_EQ(actions.toolChange, c.toolChange);
    EXPECT_TRUE(MayHoldBlockActions(c.text) || (!c.dwellMilliseconds && !c.toolChange));

    // The interpreter agrees: a tool change ends at (0, 0, 500), a dwell in X does not move.
    kNcGeometry geometry = LoadedGeometry();
    InterpretLines(geometry, {"G90 G01 X10. Y20. Z5.\n", c.text});
    const bool atToolChange =
        geometry.AbsoluteX(0) == 0 && geometry.AbsoluteY(0) == 0 && geometry.AbsoluteZ(0) == 500;
    EXPECT_EQ(atToolChange, c.toolChange);
    if (c.dwellMilliseconds && !c.toolChange) {
        EXPECT_EQ(geometry.AbsoluteX(0), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockActionsTest, testing::ValuesIn(kActionCases), CaseName());

}  // namespace
}  // namespace tolvex
