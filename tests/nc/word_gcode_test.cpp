/*
 * Tests kNcGCode, which sorts a block's G codes into nine modal groups, each one a kNcWord. It
 * starts with one entry of start codes. Every addFromText appends one entry to each group,
 * carrying the previous text forward unless the block sets a new code for that group. The scan of
 * a block stops at the first G word that belongs to no group or has no usable number, keeping
 * whatever was read before it.
 */
#include "nc/gcode_groups.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

using GroupTexts = std::array<std::string, 9>;

// Start texts in the order lastTexts reads the groups; each position is the group number that
// with() takes.
const GroupTexts kStart = {"G28", "G00", "G17", "G90", "G40", "G49", "G80", "G98", "G54"};

GroupTexts lastTexts(const kNcGCode& codes) {
    return {codes.group00.lastText(),     codes.motion.lastText(),
            codes.plane.lastText(),       codes.distanceMode.lastText(),
            codes.cutterComp.lastText(),  codes.toolLengthComp.lastText(),
            codes.cannedCycle.lastText(), codes.returnLevel.lastText(),
            codes.workOffset.lastText()};
}

TEST(NcGCode, StartsWithTheStartEntry) {
    const kNcGCode codes;
    EXPECT_EQ(codes.count, 1);
    EXPECT_EQ(lastTexts(codes), kStart);
    EXPECT_EQ(codes.group00.at(0), 28.0);
    EXPECT_EQ(codes.workOffset.at(0), 54.0);
}

struct ScanCase {
    const char* name;
    std::string before;  // read first, "" for none
    std::string block;
    GroupTexts expected;
};

class GCodeScan : public testing::TestWithParam<ScanCase> {};

TEST_P(GCodeScan, EveryGroupGetsOneEntry) {
    const ScanCase& c = GetParam();
    kNcGCode codes;
    if (!c.before.empty()) {
        codes.addFromText(c.before);
    }
    const int count = codes.addFromText(c.block);
    // The constructor's start entry counts as one, and the optional before block adds a second.
    EXPECT_EQ(count, c.before.empty() ? 2 : 3);
    EXPECT_EQ(lastTexts(codes), c.expected);
    // All groups grow together: both motion values and work-offset texts match the returned count.
    EXPECT_EQ(codes.motion.count(), count);
    EXPECT_EQ(codes.workOffset.textCount(), count);
}

// Builds the expected texts from kStart, replacing only the listed groups; for example, {1, "G01"}
// sets the motion group.
GroupTexts with(std::initializer_list<std::pair<int, std::string>> changes) {
    GroupTexts texts = kStart;
    for (const auto& [group, text] : changes) {
        texts[static_cast<std::size_t>(group)] = text;
    }
    return texts;
}

// G65, G57, G99999999999, G-1, a bare G and the G of GG01 each stop the scan, so later codes in
// those blocks are ignored. Codes read before the stop, like G01 in G01G65G91, are kept. An axis
// word before a code does not stop the scan.
INSTANTIATE_TEST_SUITE_P(
    Blocks, GCodeScan,
    testing::Values(ScanCase{"StartCodes", "", "G17G90G00X0Y0", kStart},
                    ScanCase{"PlaneDistanceAndMotion", "", "G18G91G01X0Y0",
                             with({{1, "G01"}, {2, "G18"}, {3, "G91"}})},
                    ScanCase{"NoCodes", "", "X10.Y5.", kStart},
                    ScanCase{"LineMotionCarriesOn", "G01X1.", "X10.Y5.", with({{1, "G01"}})},
                    ScanCase{"IncrementalReferenceReturn", "", "G91G28Z0",
                             with({{0, "G28"}, {3, "G91"}})},
                    // A code of no group ends the scan: nothing after it is taken.
                    ScanCase{"UnknownCodeFirst", "", "G65P9010G01X1.", kStart},
                    ScanCase{"UnknownCodeBetween", "", "G01G65G91X1.", with({{1, "G01"}})},
                    ScanCase{"AddressAlone", "", "G X1.", kStart},
                    ScanCase{"Arc", "", "G02X10.Y0I5.J0", with({{1, "G02"}})},
                    ScanCase{"ArcMotionCarriesOn", "G02X10.Y0I5.J0", "X20.", with({{1, "G02"}})},
                    ScanCase{"WorkOffsetOfNoGroup", "", "G57", kStart},
                    ScanCase{"Thread", "", "G33Z-10.F1.5", with({{1, "G33"}})},
                    ScanCase{"OneDigitCode", "", "G1X1.", with({{1, "G1"}})},
                    ScanCase{"CodeWithDecimals", "", "G41.1D1", with({{4, "G41.1"}})},
                    ScanCase{"LastOfAGroupWins", "", "G00G01X1.", with({{1, "G01"}})},
                    ScanCase{"FourGroupsInOneBlock", "", "G43H1G81G99G55",
                             with({{5, "G43"}, {6, "G81"}, {7, "G99"}, {8, "G55"}})},
                    ScanCase{"Dwell", "", "G04P1000", with({{0, "G04"}})},
                    ScanCase{"DwellOneDigit", "", "G4X1.5", with({{0, "G4"}})},
                    ScanCase{"CancelCodes", "", "G40G49G80", kStart},
                    ScanCase{"HugeCode", "", "G99999999999", kStart},
                    ScanCase{"NegativeCode", "", "G-1", kStart},
                    ScanCase{"CodeAfterAnAxisWord", "", "X1.G01", with({{1, "G01"}})},
                    ScanCase{"AddressWithoutDigitsBeforeACode", "", "GG01", kStart}),
    CaseName());

TEST(NcGCode, ValuesAreTheCodesAsWritten) {
    kNcGCode codes;
    codes.addFromText("G41.1G1");
    // Values keep their decimals as written, and plane, untouched by the block, carries 17.
    EXPECT_EQ(codes.cutterComp.at(1), 41.1);
    EXPECT_EQ(codes.motion.at(1), 1.0);
    EXPECT_EQ(codes.plane.at(1), 17.0);
}

// A block of many codes is taken in as many passes as it has codes; a long one must finish.
TEST(NcGCode, LongBlocksFinish) {
    std::string block;
    for (int i = 0; i < 100'000; ++i) {
        block += "G01G02";
    }
    kNcGCode codes;
    // Even 200000 codes give a single entry per group, and the last motion code in the block wins.
    EXPECT_EQ(codes.addFromText(block), 2);
    EXPECT_EQ(codes.motion.lastText(), "G02");
}

}  // namespace
}  // namespace tolvex
