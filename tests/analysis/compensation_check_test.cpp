/*
 * Checks how cutter-radius compensation feeds into program analysis. When a tool table gives the
 * program's D a radius, AnalyzeProgram adds tool-centre lengths to its statistics; without one it
 * adds a single finding and nothing else. CompensationFinding turns each kind of CompensationIssue
 * into its finding kind and message on the block's line. These findings merge in line order with
 * the other checks' findings, and a ProgramAnalyzer driven in steps of any size reports what one
 * whole call reports.
 */
#include "analysis/compensation_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/program_analysis.h"
#include "machine/tool_table.h"
#include "tests/analysis/loaded_geometry.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Entry 1 gives D01, which kSquare uses, the radius 5 its comment speaks of. ToolOffsetsOf turns
// the table entries into the offsets that AnalyzeProgram takes.
const std::vector<ToolOffset> kTools =
    ToolOffsetsOf(std::vector<ToolTableEntry>{{1, 5, 0, ""}, {2, 2, 0, ""}});

// The 50 x 50 square cut inside with the tool of radius 5: 276.7107 programmed, 240.0312 for
// the tool centre (tests/data/cli/README.md works both out).
constexpr const char* kSquare =
    "G00 X25. Y25. Z5. M03\nG01 Z-1. F100.\nG41 D01 G01 X0. Y0.\nG01 X50.\nG01 Y50.\nG01 X0.\n"
    "G01 Y0.\nG40 G01 X25. Y25.\nG00 Z5.\n";

TEST(CompensationCheckTest, AddsTheToolCentreLengthsBesideTheProgrammedOnes) {
    const LoadedGeometry loaded(kSquare);
    const ProgramAnalysis analysis =
        AnalyzeProgram(*loaded.geometry, loaded.penKinds, kSquare, 5000, {}, kTools);
    EXPECT_TRUE(analysis.findings.empty());
    // A tolerance of 5e-5 accepts any value that rounds to the four decimals given.
    EXPECT_NEAR(analysis.statistics.feedLength, 276.7107, 5e-5);
    ASSERT_TRUE(analysis.statistics.toolCentre);
    EXPECT_NEAR(analysis.statistics.toolCentre->feedLength, 240.0312, 5e-5);
    // Every G00 in kSquare lies outside G41...G40, so the tool-centre rapid length must equal the
    // programmed one exactly.
    EXPECT_EQ(analysis.statistics.toolCentre->rapidLength, analysis.statistics.rapidLength);
}

// Without a table, or with one that lacks the program's D, the analysis is today's but for
// the one finding that says so.
TEST(CompensationCheckTest, NothingChangesWithoutARadiusForTheProgramsD) {
    const LoadedGeometry loaded(kSquare);
    const ProgramAnalysis plain = AnalyzeProgram(*loaded.geometry, loaded.penKinds, kSquare);
    EXPECT_TRUE(plain.findings.empty());
    EXPECT_FALSE(plain.statistics.toolCentre);

    // The only entry is D7, so the D01 of kSquare finds no radius.
    const std::vector<ToolOffset> other = {{7, 3, 0}};
    const ProgramAnalysis lacking =
        AnalyzeProgram(*loaded.geometry, loaded.penKinds, kSquare, kDefaultRapidRate, {}, other);
    EXPECT_EQ(lacking.findings,
              (std::vector<Finding>{{FindingKind::CompensationNoRadius, 3, "no radius for D01"}}));
    EXPECT_FALSE(lacking.statistics.toolCentre);
    // The programmed length is compared exactly: a missing radius must not alter it.
    EXPECT_EQ(lacking.statistics.feedLength, plain.statistics.feedLength);
}

// Each issue the compensation finds, as the reports word it.
struct MessageCase {
    const char* name;
    CompensationIssue issue;
    FindingKind kind;
    const char* message;
};

CompensationIssue Issue(CompensationIssueKind kind, double radius = 5, double length = 0,
                        GougeCause cause = GougeCause::Reverses) {
    CompensationIssue issue;
    issue.block = 12;
    issue.kind = kind;
    issue.code = 42;
    issue.d = 7;
    issue.previousD = 1;
    issue.plane = 18;
    issue.radius = radius;
    issue.length = length;
    issue.cause = cause;
    return issue;
}

// The third argument is the measured length. For ConcaveArc it is the arc radius 2 against the
// tool radius 5; for ShortStart and ShortEnd it is the length of the move.
const MessageCase kMessages[] = {
    {"NoRadius", Issue(CompensationIssueKind::NoRadius), FindingKind::CompensationNoRadius,
     "no radius for D07"},
    {"OutsidePlane", Issue(CompensationIssueKind::OutsidePlane),
     FindingKind::CompensationOutsideG17, "G42 outside G17 (G18): not compensated"},
    {"DChange", Issue(CompensationIssueKind::RadiusChange), FindingKind::CompensationDChange,
     "D changes from D01 to D07 under compensation"},
    {"ConcaveArc", Issue(CompensationIssueKind::ConcaveArc, 5, 2),
     FindingKind::CompensationConcaveArc,
     "concave arc of radius 2.0000 is not larger than the tool radius 5.0000"},
    {"GougeReverses", Issue(CompensationIssueKind::Gouge), FindingKind::CompensationGouge,
     "the tool (radius 5.0000) cannot reach this move without gouging: its offset runs "
     "backwards"},
    {"GougeFlips", Issue(CompensationIssueKind::Gouge, 5, 0, GougeCause::Flips),
     FindingKind::CompensationGouge,
     "the tool (radius 5.0000) cannot reach this arc without gouging: its offset arc turns the "
     "other way round"},
    {"GougeNoMeeting", Issue(CompensationIssueKind::Gouge, 5, 0, GougeCause::NoMeeting),
     FindingKind::CompensationGouge,
     "the tool (radius 5.0000) cannot reach this corner without gouging: the offset curves do "
     "not meet"},
    {"ShortStart", Issue(CompensationIssueKind::ShortStart, 5, 3),
     FindingKind::CompensationShortStart,
     "compensation starts with a move of 3.0000, not longer than the tool radius 5.0000"},
    {"ArcStart", Issue(CompensationIssueKind::ArcStart), FindingKind::CompensationArcStart,
     "compensation starts with an arc, drawn as a line"},
    {"ShortEnd", Issue(CompensationIssueKind::ShortEnd, 2, 1.5), FindingKind::CompensationShortEnd,
     "compensation ends with a move of 1.5000, not longer than the tool radius 2.0000"},
    {"ArcEnd", Issue(CompensationIssueKind::ArcEnd), FindingKind::CompensationArcEnd,
     "compensation ends with an arc, drawn as a line"},
};

class CompensationMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CompensationMessageTest, SaysWhatIsWrongOnTheBlocksLine) {
    // Only the issue is converted here; no program is analysed.
    const Finding finding = CompensationFinding(GetParam().issue);
    EXPECT_EQ(finding.kind, GetParam().kind);
    EXPECT_EQ(finding.line, 12);
    EXPECT_EQ(finding.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Issues, CompensationMessageTest, ::testing::ValuesIn(kMessages),
                         CaseName());

// The compensation's findings join the others in line order, after those of their own line.
TEST(CompensationCheckTest, FindingsJoinTheOthersInLineOrder) {
    constexpr const char* program =
        "G01 X20. Y20. Z-1. F100. M03\nG41 D01 G01 X10. Y0. F100.\nG01 X48.\n"
        "G03 X50. Y2. I0. J2.\nG01 Y40.\nG01 X99999999999.\nG40 G01 X20. Y20.\n";
    const LoadedGeometry loaded(program);
    const ProgramAnalysis analysis =
        AnalyzeProgram(*loaded.geometry, loaded.penKinds, program, kDefaultRapidRate, {}, kTools);
    std::vector<std::string> found;
    for (const Finding& finding : analysis.findings) {
        found.push_back(std::to_string(finding.line) + " " + std::string(KindName(finding.kind)));
    }
    EXPECT_EQ(found,
              (std::vector<std::string>{"4 compensation-concave-arc", "6 number-out-of-range"}));
}

// However the analysis is cut into steps, compensation finds the same.
TEST(CompensationCheckTest, StepsFindWhatTheWholeFinds) {
    const LoadedGeometry loaded(kSquare);
    // A radius of 30 cannot fit inside the 50-wide square, so compensation is sure to report
    // something to compare.
    const std::vector<ToolOffset> tight = {{1, 30, 0}};
    const ProgramAnalysis whole =
        AnalyzeProgram(*loaded.geometry, loaded.penKinds, kSquare, kDefaultRapidRate, {}, tight);
    // This guards against an empty comparison, which would pass trivially.
    ASSERT_FALSE(whole.findings.empty());
    // Step sizes of 1 to 3 cut the program between blocks in different places; 1000 exceeds its
    // block count and finishes in one step.
    for (const int blocks : {1, 2, 3, 1000}) {
        ProgramAnalyzer analyzer(*loaded.geometry, loaded.penKinds, kSquare, kDefaultRapidRate, {},
                                 tight);
        // Step returns true while blocks remain.
        while (analyzer.Step(blocks)) {
        }
        const ProgramAnalysis stepped = analyzer.Take();
        EXPECT_EQ(stepped.findings, whole.findings) << blocks;
        ASSERT_TRUE(stepped.statistics.toolCentre);
        // The comparison is exact, so stepping must not change the summation.
        EXPECT_EQ(stepped.statistics.toolCentre->feedLength,
                  whole.statistics.toolCentre->feedLength);
    }
}

}  // namespace
}  // namespace tolvex
