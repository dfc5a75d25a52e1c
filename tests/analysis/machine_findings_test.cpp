/*
 * Checks the machine findings on short programs. Each case is loaded as the window loads it and
 * passed, with a MachineSetup, to FindMachineProblems. The kinds and lines it returns are compared
 * in order with the case's list. A second suite takes one program per kind and checks the first
 * finding's message text and the point it reports. A last test feeds the blocks one at a time to
 * MachineFinder and expects Finish to return the same findings as the whole-program call. Each
 * setup helper changes one field of a default MachineSetup: the stock top, the stock box or the
 * travel limits.
 */
#include "analysis/machine_findings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/analysis/loaded_geometry.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Short names keep each case in the tables to a line or two; each one stands for a single
// FindingKind.
constexpr auto kInto = FindingKind::RapidIntoStock;
constexpr auto kAcross = FindingKind::RapidAcrossStock;
constexpr auto kStopped = FindingKind::FeedSpindleStopped;
constexpr auto kNoRate = FindingKind::FeedWithoutRate;
constexpr auto kTravel = FindingKind::OutsideTravel;
constexpr auto kBottom = FindingKind::BelowStock;
constexpr auto kToolChange = FindingKind::ToolChangeInStock;

// The case table compares only the kind and line of a Finding, so its message and point are left
// out here. The defaulted == compares both fields, which EXPECT_EQ on vectors of Found needs.
struct Found {
    FindingKind kind;
    int line;

    bool operator==(const Found&) const = default;
};

// Lets GoogleTest print a mismatched element as the kind's name and its line rather than as raw
// bytes.
void PrintTo(const Found& f, std::ostream* os) {
    *os << KindName(f.kind) << " at " << f.line;
}

const Box3 kStock{{0, 0, -20}, {100, 80, 0}};
// Wide enough to hold the start at Z500. A point on a face counts as inside: MoveToTheTravelsEnd
// goes to X200 Y-200 Z-100 and gives only a rapid-across finding, no travel one.
const Box3 kLimits{{-200, -200, -100}, {200, 200, 600}};
// Below the interpreter's tool change position, Z 500.
const Box3 kLowLimits{{-200, -200, -100}, {200, 200, 100}};

// Only the stock top differs from the default. With Top(-2), a rapid to Z-2 is no longer into the
// stock; with Top(3), a rapid to Z2 is.
MachineSetup Top(double z) {
    MachineSetup setup;
    setup.stockTop = z;
    return setup;
}

// With a box set, the cases expect that moves at depth outside its X-Y footprint are not findings,
// as with X-10 at Z-5 in RapidDownBesideTheStock.
MachineSetup WithStock() {
    MachineSetup setup;
    setup.stock = kStock;
    return setup;
}

// Defaults to kLimits. kLowLimits tops out at Z100, so ToolChangeMoveIsTheMachines shows that the
// interpreter's own move to Z500 raises no travel finding.
MachineSetup WithLimits(const Box3& limits = kLimits) {
    MachineSetup setup;
    setup.limits = limits;
    return setup;
}

// setup defaults to an empty MachineSetup, so a case that leaves it out runs with no stock box and
// no limits. found lists the expected findings in the order the finder returns them.
struct MachineCase {
    const char* name;
    const char* program;
    std::vector<Found> found;
    MachineSetup setup = {};
};

// Prints only the name, so a failure points at the case and not at its program text.
void PrintTo(const MachineCase& c, std::ostream* os) {
    *os << c.name;
}

// Each fault beside the moves around it that are safe. The spindle turns and a feed rate is in
// force unless a case is about them.
const MachineCase kMachineCases[] = {
    // Rapids and the stock top.
    {"RapidToExactlyTheTop", "G00 X0 Y0 Z5.\nG00 Z0\nG00 X10.\n", {}},
    {"RapidBelowTheTop", "G00 X0 Y0 Z5.\nG00 Z-2.\n", {{kInto, 2}}},
    {"RapidWithinHalfTheLastDecimal", "G00 X0 Y0 Z5.\nG00 Z-0.00004\nG00 X10.\n", {}},
    {"RapidATenThousandthBelow", "G00 X0 Y0 Z5.\nG00 Z-0.0001\n", {{kInto, 2}}},
    {"RapidAcrossAtDepth",
     "G00 X0 Y0 Z5.\nG00 Z-2.\nG00 X10.\nG00 Z5.\n",
     {{kInto, 2}, {kAcross, 3}}},
    {"RapidDiagonallyIntoTheStock", "G00 X0 Y0 Z5.\nG00 X10. Z-1.\n", {{kAcross, 2}}},
    {"RapidDiagonallyOutOfTheStock",
     "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F100\nG00 X10. Z5.\n",
     {{kAcross, 4}}},
    {"RetractStraightUp", "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F100\nG00 Z5.\nG00 X10.\n", {}},
    // Back down into a hole the tool cut, not deeper: a peck by hand.
    {"RapidBackIntoItsHole",
     "M03\nG00 X0 Y0 Z5.\nG01 Z-3. F100\nG00 Z1.\nG00 Z-2.9\nG01 Z-6.\n",
     {}},
    {"RapidDeeperThanItsHole",
     "M03\nG00 X0 Y0 Z5.\nG01 Z-3. F100\nG00 Z1.\nG00 Z-4.\n",
     {{kInto, 5}}},
    // The hole is where the tool cut it: elsewhere the stock is whole.
    {"RapidIntoTheStockBesideItsHole",
     "M03\nG00 X0 Y0 Z5.\nG01 Z-3. F100\nG00 Z1.\nG00 X5.\nG00 Z-2.\n",
     {{kInto, 6}}},
    {"RapidsAboveALowerTop", "G00 X0 Y0 Z5.\nG00 Z-2.\nG00 X10.\n", {}, Top(-2)},
    {"RapidBelowAHigherTop", "G00 X0 Y0 Z5.\nG00 Z2.\n", {{kInto, 2}}, Top(3)},
    // With a stock box the tool may go down beside the stock and cut its side.
    {"RapidDownBesideTheStock",
     "M03\nG00 X-10. Y10. Z5.\nG00 Z-5.\nG01 X-2. F100\nG00 X-10.\nG00 Z5.\n",
     {},
     WithStock()},
    {"RapidIntoTheStockBox", "G00 X10. Y10. Z5.\nG00 Z-5.\n", {{kInto, 2}}, WithStock()},
    {"RapidFromBesideIntoTheBox",
     "G00 X-10. Y10. Z5.\nG00 Z-5.\nG00 X10.\n",
     {{kAcross, 3}},
     WithStock()},
    {"RapidPastTheBoxCorner", "G00 X-10. Y90. Z5.\nG00 Z-5.\nG00 X110.\n", {}, WithStock()},

    // The spindle.
    {"CutBeforeM03", "G00 X0 Y0 Z5.\nG01 Z-1. F100\nG01 X10.\n", {{kStopped, 2}, {kStopped, 3}}},
    {"CutAfterM03", "M03 S1000\nG00 X0 Y0 Z5.\nG01 Z-1. F100\n", {}},
    {"M04TurnsItToo", "M04\nG00 X0 Y0 Z5.\nG01 Z-1. F100\n", {}},
    {"M03OnTheCuttingLine", "G00 X0 Y0 Z5.\nM03 G01 Z-1. F100\n", {}},
    {"CutAfterM05", "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F100\nM05\nG01 X10.\n", {{kStopped, 5}}},
    {"CutAfterM03Again", "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F100\nM05\nM03\nG01 X10.\n", {}},
    // M05 stops it once the block's own move is made.
    {"M05OnTheCuttingLine", "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F100 M05\nG01 X10.\n", {{kStopped, 4}}},
    {"CutAfterAToolChange", "M03\nT2 M06\nG00 X0 Y0 Z5.\nG01 Z-1. F100\n", {{kStopped, 4}}},
    {"CutAfterAToolChangeAndM03", "M03\nT2 M06\nM03\nG00 X0 Y0 Z5.\nG01 Z-1. F100\n", {}},
    {"FeedAboveTheTopWithTheSpindleStopped", "G00 X0 Y0 Z5.\nG01 X10. Z1. F100\n", {}},
    {"FeedDownToExactlyTheTop", "G00 X0 Y0 Z5.\nG01 Z0 F100\n", {}},
    {"ArcBelowTheTop", "G00 X0 Y0 Z-1.\nG02 X10. Y0 I5. J0 F100\n", {{kInto, 1}, {kStopped, 2}}},
    {"CycleWithTheSpindleStopped",
     "G00 X0 Y0 Z10.\nG81 X10. Y10. Z-5. R1. F100\n",
     {{kStopped, 2}}},

    // The feed rate.
    {"CutBeforeAnyF", "M03\nG00 X0 Y0 Z5.\nG01 Z-1.\nG01 X10. F100\n", {{kNoRate, 3}}},
    {"RapidsNeedNoF", "G00 X0 Y0 Z5.\nG00 X10.\n", {}},
    {"FeedRateZero", "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F0\nG01 X10. F50\n", {{kNoRate, 3}}},
    {"FeedRateByAVariable", "VAR $FAST = 800.\nM03\nG00 X0 Y0 Z5.\nG01 Z-1. F$FAST\n", {}},
    {"ArcBeforeAnyF", "M03\nG00 X0 Y0 Z5.\nG02 X10. Y0 I5. J0\n", {{kNoRate, 3}}},
    {"CycleBeforeAnyF", "M03\nG00 X0 Y0 Z10.\nG81 X10. Y10. Z-5. R1.\n", {{kNoRate, 3}}},
    {"FeedWithoutMovingNeedsNoF", "M03\nG00 X0 Y0 Z5.\nG01\n", {}},

    // Canned cycles: their moves inside their own hole are the machine's.
    {"DrillingCycle", "M03\nG00 X0 Y0 Z10.\nG81 X10. Y10. Z-5. R1. F100\nX20.\nG80\n", {}},
    {"PeckingCycles",
     "M03\nG00 X0 Y0 Z10.\nG83 X10. Y10. Z-5. R1. Q1. F100\nG73 X20. Q1.\nG80\n",
     {}},
    {"FineBoringMovesOffTheWall",
     "M03\nG00 X0 Y0 Z10.\nG76 X10. Y10. Z-5. R1. Q0.5 F100\nG80\n",
     {}},
    {"BackBoringGoesDownThroughItsHole",
     "M03\nG00 X0 Y0 Z10.\nG87 X10. Y10. Z-2. R-10. Q0.5 F100\nG80\n",
     {}},
    {"CycleWithRBelowTheTop",
     "M03\nG00 X0 Y0 Z10.\nG99 G81 X10. Y10. Z-5. R-1. F100\nX20.\nG80\n",
     {{kInto, 3}, {kAcross, 4}}},

    // Tool changes.
    {"ToolChangeBelowTheTop", "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F100\nT2 M06\n", {{kToolChange, 4}}},
    {"ToolChangeAfterARetract", "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F100\nG00 Z5.\nT2 M06\n", {}},
    // The interpreter takes a tool change and M99 to (0, 0, 500): the machine's own way.
    {"ToolChangeMoveIsTheMachines",
     "M03\nG00 X10. Y0 Z-1.\nG01 Z-2. F100\nG00 Z5.\nG01 M06\nM99\n",
     {{kAcross, 2}},
     WithLimits(kLowLimits)},

    // Travel limits and the stock's bottom.
    {"MoveBeyondTheTravel",
     "G00 X150. Y0 Z5.\nG00 X250.\nG00 X-150.\n",
     {{kTravel, 2}},
     WithLimits()},
    {"MoveToTheTravelsEnd", "G00 X200. Y-200. Z-100.\n", {{kAcross, 1}}, WithLimits()},
    {"ArcBulgingBeyondTheTravel",
     "M03\nG00 X190. Y0 Z5.\nG02 X190. Y0 I6. J0 F100\n",
     {{kTravel, 3}},
     WithLimits()},
    {"NoLimitsNoTravelFinding", "G00 X5000. Y0 Z5.\n", {}},
    {"CutThroughTheBottom",
     "M03\nG00 X10. Y10. Z5.\nG01 Z-20. F100\nG01 Z-21.\nG00 Z5.\n",
     {{kBottom, 4}},
     WithStock()},

    // At most one finding of a kind per block, whatever its moves.
    {"CycleOfManyHolesOnceABlock",
     "G00 X0 Y0 Z10.\nG91 G81 X10. Z-5. R-9. K5\n",
     {{kNoRate, 2}, {kStopped, 2}}},
};

class MachineFindingsTest : public testing::TestWithParam<MachineCase> {};

TEST_P(MachineFindingsTest, FindsEachFaultAndNotItsSafeNeighbours) {
    // loaded owns the geometry for the whole test, so the reference passed below stays valid while
    // the findings are read.
    const LoadedGeometry loaded(GetParam().program);
    std::vector<Found> found;
    // Only kind and line are kept, so this test passes whatever the message says;
    // MachineMessagesTest checks the texts.
    for (const Finding& f : FindMachineProblems(*loaded.geometry, GetParam().setup)) {
        found.push_back({f.kind, f.line});
    }
    EXPECT_EQ(found, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Programs, MachineFindingsTest, testing::ValuesIn(kMachineCases),
                         CaseName());

// Holds a whole expected Finding, so its message and its point are checked as well as its kind and
// line.
struct MessageCase {
    const char* name;
    const char* program;
    Finding finding;
    MachineSetup setup = {};
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

// What each kind says, and where it puts the machine.
const MessageCase kMessageCases[] = {
    {"RapidInto",
     "G00 X1. Y2. Z5.\nG00 Z-2.\n",
     {kInto, 2, "rapid into the stock below its top Z0.0000, to X1.0000 Y2.0000 Z-2.0000",
      Point3{1, 2, -2}}},
    {"RapidAcross",
     "G00 X1. Y2. Z-2.\n",
     {kAcross, 1,
      "rapid across the stock below its top Z0.0000, from X0.0000 Y0.0000 Z500.0000 to "
      "X1.0000 Y2.0000 Z-2.0000",
      Point3{1, 2, -2}}},
    {"RapidAcrossOutOfTheStock",
     "M03\nG01 Z-1.5 F100\nG00 X3. Z4.\n",
     {kAcross, 3,
      "rapid across the stock below its top Z-1.0000, from X0.0000 Y0.0000 Z-1.5000 to "
      "X3.0000 Y0.0000 Z4.0000",
      Point3{0, 0, -1.5}},
     Top(-1)},
    {"SpindleNeverStarted",
     "G00 X0 Y0 Z5.\nG01 Z-1. F100\n",
     {kStopped, 2,
      "feed below the stock top Z0.0000 with the spindle stopped (no M03 or M04 yet), to "
      "X0.0000 Y0.0000 Z-1.0000",
      Point3{0, 0, -1}}},
    {"SpindleStopped",
     "M03\nG00 X0 Y0 Z5.\nG01 Z-1. F100\nM05\nG01 X2.\n",
     {kStopped, 5,
      "feed below the stock top Z0.0000 with the spindle stopped (stopped at line 4), to "
      "X2.0000 Y0.0000 Z-1.0000",
      Point3{2, 0, -1}}},
    {"SpindleStoppedByAToolChange",
     "M03\nM06\nG00 X0 Y0 Z5.\nG01 Z-1. F100\n",
     {kStopped, 4,
      "feed below the stock top Z0.0000 with the spindle stopped (tool change at line 2, no "
      "M03 or M04 since), to X0.0000 Y0.0000 Z-1.0000",
      Point3{0, 0, -1}}},
    {"NoF",
     "G01 X3.\n",
     {kNoRate, 1, "feed move with no feed rate in force (no F yet), to X3.0000 Y0.0000 Z500.0000",
      Point3{3, 0, 500}}},
    {"F0",
     "G01 X3. F0.\n",
     {kNoRate, 1, "feed move with no feed rate in force (F0.), to X3.0000 Y0.0000 Z500.0000",
      Point3{3, 0, 500}}},
    {"Travel",
     "G00 X250. Y-300. Z5.\n",
     {kTravel, 1,
      "move outside the travel limits (X 250.0000 above 200.0000, Y -300.0000 below "
      "-200.0000), to X250.0000 Y-300.0000 Z5.0000",
      Point3{250, -300, 5}},
     WithLimits()},
    {"Bottom",
     "M03\nG00 X1. Y1. Z5.\nG01 Z-25. F100\n",
     {kBottom, 3, "move below the stock bottom Z-20.0000, to X1.0000 Y1.0000 Z-25.0000",
      Point3{1, 1, -25}},
     WithStock()},
    {"ToolChange",
     "M03\nG00 X1. Y2. Z5.\nG01 Z-1. F100\nM06\n",
     {kToolChange, 4,
      "tool change with the tool below the stock top Z0.0000, at X1.0000 "
      "Y2.0000 Z-1.0000",
      Point3{1, 2, -1}}},
};

class MachineMessagesTest : public testing::TestWithParam<MessageCase> {};

TEST_P(MachineMessagesTest, SaysWhatAndWhere) {
    const LoadedGeometry loaded(GetParam().program);
    const std::vector<Finding> found = FindMachineProblems(*loaded.geometry, GetParam().setup);
    // Stops the test before front() would be called on an empty vector.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().kind, GetParam().finding.kind);
    EXPECT_EQ(found.front().line, GetParam().finding.line);
    EXPECT_EQ(found.front().message, GetParam().finding.message);
    // at is not always the end of the move. For RapidInto it is the end (1, 2, -2), but for
    // RapidAcrossOutOfTheStock it is the start (0, 0, -1.5), where the tool was inside the stock.
    EXPECT_EQ(found.front().at, GetParam().finding.at);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MachineMessagesTest, testing::ValuesIn(kMessageCases), CaseName());

// Added a block at a time as the window does, the findings are those of the whole program.
TEST(MachineFinder, BlocksAddedOneByOneFindTheSame) {
    // Block by block: a rapid into the stock, a rapid across it, a feed with no rate, a feed after
    // M05 and a tool change at depth, so several kinds of finding build up over the blocks.
    const LoadedGeometry loaded(
        "G00 X0 Y0 Z5.\nG00 Z-2.\nG00 X10.\nM03\nG01 Z-1.\nM05\nG01 X5. F100\nM06\n");
    MachineFinder finder(*loaded.geometry, MachineSetup{});
    // Block numbers run from 1, like the lines that findings report, up to BlockCount() - 1.
    for (int block = 1; block < loaded.geometry->BlockCount(); ++block) {
        finder.Add(block);
    }
    // Compares whole Findings, messages and points included, not just kind and line.
    EXPECT_EQ(finder.Finish(), FindMachineProblems(*loaded.geometry, MachineSetup{}));
}

}  // namespace
}  // namespace tolvex
