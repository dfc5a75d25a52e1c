/*
 * Checks the findings that need no machine setup: comments left open or malformed, arcs given by
 * radius, without a centre or off their centre, numbers out of range, and canned cycles with
 * missing or misplaced levels. Each case runs twice. The first run passes the pen kinds of the
 * full drawing; the second calls the overload without them, under MutedDiagnostics. Both runs must
 * give the same list, in line order and, within a line, in kind order. AnalyzeProgram is checked
 * for returning these findings together with statistics from the same text, and KindName for the
 * fixed name each kind prints as.
 */
#include "analysis/program_findings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "analysis/program_analysis.h"
#include "tests/analysis/loaded_geometry.h"
#include "tests/support/case_name.h"

namespace tolvex {

// Found by GoogleTest through the namespace of Finding.
void PrintTo(const Finding& f, std::ostream* os) {
    *os << KindName(f.kind) << " at " << f.line << ": " << f.message;
}

namespace {

// The expected Findings in the table give kind, line and message; any further member of Finding
// keeps its default value.
struct FindingsCase {
    const char* name;
    const char* program;
    std::vector<Finding> findings;
};

void PrintTo(const FindingsCase& c, std::ostream* os) {
    *os << c.name;
}

// Short names keep each case in the table on a line or two.
constexpr auto kUnclosed = FindingKind::UnclosedComment;
constexpr auto kSyntax = FindingKind::CommentSyntax;
constexpr auto kRadius = FindingKind::ArcRadiusNotSupported;
constexpr auto kNoCentre = FindingKind::ArcWithoutCentre;
constexpr auto kOffCentre = FindingKind::ArcOffCentre;
constexpr auto kNumber = FindingKind::NumberOutOfRange;
constexpr auto kLevels = FindingKind::CycleWithoutLevels;
constexpr auto kRBelow = FindingKind::CycleRBelowBottom;
constexpr auto kPeck = FindingKind::CycleWithoutPeck;
constexpr auto kBelowR = FindingKind::CycleStartsBelowR;
constexpr auto kPlane = FindingKind::CycleOutsideXyPlane;

const char* const kNeverClosed = "comment opened here is never closed";
// The same text appears whether R stands alone, sits beside zero offsets, or is used in G18.
const char* const kRadiusMessage = "arc radius R is not supported, give I and J";

// In ArcOffItsCentre the centre is (5, 0) and the start is (0, 0), 5 away. The end (10, 0.5) lies
// √25.25 ≈ 5.0249 from the centre, so it is 0.0249 off. Numbers may reach 1000000000 exactly;
// 1000000000.1 is out of range.
const FindingsCase kFindingsCases[] = {
    {"CleanProgram", "G00 X0 Y0 Z5.\nG01 X10. F100 (CUT)\nG02 X20. Y0 I5. J0\n", {}},
    {"Empty", "", {}},

    {"ParenthesisNeverClosed",
     "G00 X1.\n(SETUP\nG01 X10.\nG01 Y10.\n",
     {{kUnclosed, 2, kNeverClosed}}},
    {"OpenedOnTheLastLine", "G00 X1.\nG01 X2. (NOTE", {{kUnclosed, 2, kNeverClosed}}},
    // Inside a comment only "*/" ends it: the ")" on line 3 does not.
    {"ClosingParenthesisOnALaterLine",
     "G00 X1.\n(TWO\nLINES)\nG01 X2.\n",
     {{kUnclosed, 2, kNeverClosed}}},
    {"BlockCommentNeverClosed", "G00 X1.\n/* HEADER\nX2.\n", {{kUnclosed, 2, kNeverClosed}}},
    {"BlockCommentClosed", "G00 X1.\n/* HEADER\nX2. */\nG01 X3.\n", {}},
    // The last comment began where the one before it ended and another opened.
    {"BlockCommentClosedAndOpenedAgain",
     "/* ONE\nTWO */ G01 X1. /* THREE\nX2.\nX3.\n",
     {{kUnclosed, 2, kNeverClosed}}},
    {"ClosingMarkerWithNothingOpen", "G00 X1.\n)\n", {{kSyntax, 2, "comment syntax error"}}},
    {"TwoLevelsLeftOpen", "G00 X1.\n((A\nX2.\n", {{kSyntax, 2, "comment syntax error"}}},

    {"ArcByRadius", "G02 X10. Y0 R5.\n", {{kRadius, 1, kRadiusMessage}}},
    {"ArcByRadiusWithZeroOffsets", "G03 X10. Y0 R5. I0 J0\n", {{kRadius, 1, kRadiusMessage}}},
    // The offsets give the centre; the R goes unread but does no harm.
    {"RadiusBesideOffsets", "G02 X10. Y0 R5. I5. J0\n", {}},
    {"RadiusInAComment", "G02 X10. Y0 (R5.)\n", {{kNoCentre, 1, "arc without a centre"}}},
    {"RadiusInTheZxPlane", "G18 G02 X10. Z0 R5.\n", {{kRadius, 1, kRadiusMessage}}},
    {"ArcWithoutOffsets", "G00 X0 Y0\nG03 X10. Y10.\n", {{kNoCentre, 2, "arc without a centre"}}},
    // In G18 the centre is given by I and K; a J is read but not used.
    {"ZxArcWithOnlyJ", "G18 G02 X10. Z0 J5.\n", {{kNoCentre, 1, "arc without a centre"}}},
    {"ArcModeKeptOnAZMove", "G02 X10. Y0 I5. J0\nZ-1.\n", {{kNoCentre, 2, "arc without a centre"}}},
    {"ArcModeKeptOnACommentLine", "G02 X10. Y0 I5. J0\n(NEXT)\nM30\n", {}},
    {"ArcOffItsCentre",
     "G02 X10. Y0.5 I5. J0\n",
     {{kOffCentre, 1,
       "arc does not fit its centre: radius -5.0000, start off by 0.0000, end off by 0.0249"}}},

    {"TwentyDigits", "G01 X99999999999999999999.\n", {{kNumber, 1, "number out of range: X"}}},
    {"ExponentReadAsOne", "G01 Y1E308\n", {{kNumber, 1, "number out of range: Y"}}},
    {"SmallExponent", "G01 Y1E2\n", {}},
    {"AtTheBound", "G01 X1000000000. Y-1000000000 F1000000000.0\n", {}},
    {"JustOverTheBound", "G01 X1000000000.1\n", {{kNumber, 1, "number out of range: X"}}},
    {"LeadingZeros", "G01 X000000000000000001.\n", {}},
    {"ManyDecimals", "G01 X0.12345678901234567890\n", {}},
    {"CentreOffsetAndFeed",
     "G02 X2. I1E12 J0 F1E12\n",
     {{kNumber, 1, "number out of range: I, F"}}},
    {"DwellTime", "G04 X1E10\n", {{kNumber, 1, "number out of range: X"}}},
    {"InAComment", "G01 X1. (99999999999999999999)\n", {}},
    {"VariableFeed", "G01 X1. F$1E99999999999\n", {}},
    // The interpreter reads the first X only; so does the check.
    {"SecondWordOfALetter", "G01 X1. X99999999999999999999.\n", {}},

    {"CycleWithoutR", "G81 X1. Z-1.\n", {{kLevels, 1, "canned cycle G81 without R is not drawn"}}},
    {"CycleWithoutZ",
     "G83 X1. R1. Q1.\n",
     {{kLevels, 1, "canned cycle G83 without Z is not drawn"}}},
    {"CycleWithoutEither",
     "G81 X1.\n",
     {{kLevels, 1, "canned cycle G81 without Z or R is not drawn"}}},
    // Once for a cycle, again for the next one.
    {"OncePerCycle",
     "G81 X1. Z-1.\nX2.\nX3.\nG80\nG82 X4. Z-1.\n",
     {{kLevels, 1, "canned cycle G81 without R is not drawn"},
      {kLevels, 5, "canned cycle G82 without R is not drawn"}}},
    {"RBelowTheBottom",
     "G00 Z10.\nG81 X1. Z1. R-1.\n",
     {{kRBelow, 2, "R -1.0000 is below the hole's bottom Z 1.0000"}}},
    {"BackBoringStartsBelow", "G00 Z10.\nG87 X1. Z-1. R-10. Q1.\n", {}},
    {"PeckWithoutQ",
     "G00 Z10.\nG83 X1. Z-5. R1.\n",
     {{kPeck, 2, "G83 without a peck depth Q drills in one pass"}}},
    {"PeckOfNothing",
     "G00 Z10.\nG73 X1. Z-5. R1. Q0\n",
     {{kPeck, 2, "G73 peck depth Q 0.0000 is not above 0: drills in one pass"}}},
    {"ToolBelowR",
     "G00 Z-3.\nG81 X1. Z-5. R1.\nX2.\n",
     {{kBelowR, 2, "the tool starts at Z -3.0000, below R 1.0000: it rapids up to R"}}},
    {"CycleOutsideTheXyPlane",
     "G19 G81 X1. Z-1. R1.\n",
     {{kPlane, 1, "canned cycle G81 in G19 is not drawn"}}},
    // A cycle block in arc mode is no arc.
    {"CycleInArcMode", "G02 X10. Y0 I5. J0\nG81 X20. Z-1. R1.\nX30.\n", {}},
    {"GoodCycle", "G00 Z10.\nG99 G83 X1. Z-5. R1. Q2.\nX2.\nG80\n", {}},

    {"FindingsInLineOrder",
     "G02 X10. Y0\n(OPEN\nX99999999999999999999.\n",
     {{kNoCentre, 1, "arc without a centre"}, {kUnclosed, 2, kNeverClosed}}},
    {"KindsOfOneLineInOrder",
     "G02 X10. Y0 R5. F1E10\n",
     {{kNumber, 1, "number out of range: F"}, {kRadius, 1, kRadiusMessage}}},
};

class ProgramFindingsTest : public testing::TestWithParam<FindingsCase> {};

TEST_P(ProgramFindingsTest, ListsEveryProblem) {
    const LoadedGeometry loaded(GetParam().program);
    EXPECT_EQ(FindProblems(*loaded.geometry, loaded.penKinds), GetParam().findings);
}

// The command line checks without the drawing: each arc built on its own finds the same.
TEST_P(ProgramFindingsTest, FindsTheSameWithoutTheDrawing) {
    const LoadedGeometry loaded(GetParam().program);
    // Held until the end of the test, so the call below runs with diagnostics muted, as the
    // loader's own drawing step does.
    const MutedDiagnostics quiet;
    EXPECT_EQ(FindProblems(*loaded.geometry), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFindingsTest, testing::ValuesIn(kFindingsCases),
                         CaseName());

// The window's one call: the findings, and the statistics with the feeds the "VAR" lines of the
// editor's text declare.
TEST(AnalyzeProgram, FindsAndCountsFromTheLoadedText) {
    // Four lines: a VAR declaration, a feed by that variable, an arc by radius and a comment that
    // is never closed.
    const char* const text =
        "VAR $FAST_FEED = 1000\n"
        "G01 X10. F$FAST_FEED\n"
        "G02 X20. Y0 R5.\n"
        "(NEVER CLOSED\n";
    const LoadedGeometry loaded(text);
    // 100 is passed as the rapid rate, and the statistics report it back.
    const ProgramAnalysis analysis = AnalyzeProgram(*loaded.geometry, loaded.penKinds, text, 100);
    EXPECT_EQ(analysis.findings,
              (std::vector<Finding>{{kRadius, 3, kRadiusMessage}, {kUnclosed, 4, kNeverClosed}}));
    // Every line is counted as a block, the VAR and comment lines included.
    EXPECT_EQ(analysis.statistics.blocks, 4);
    EXPECT_EQ(analysis.statistics.arcs, 1);
    // The feed runs at the 1000 that the VAR line gives $FAST_FEED, so the 20 units of feed take
    // 20 / 1000 minutes. This shows that the variable is read from the text passed in.
    EXPECT_DOUBLE_EQ(analysis.statistics.feedMinutes, 20.0 / 1000);
    EXPECT_EQ(analysis.statistics.rapidRate, 100);
}

// These strings are fixed as written. Two differ from their enumerators: CycleWithoutLevels prints
// as "cycle-without-z-or-r", and CycleStartsBelowR prints as "cycle-initial-below-r".
TEST(FindingKind, NamesAreStable) {
    EXPECT_EQ(KindName(FindingKind::UnclosedComment), "unclosed-comment");
    EXPECT_EQ(KindName(FindingKind::CommentSyntax), "comment-syntax");
    EXPECT_EQ(KindName(FindingKind::ArcRadiusNotSupported), "arc-radius-not-supported");
    EXPECT_EQ(KindName(FindingKind::ArcWithoutCentre), "arc-without-centre");
    EXPECT_EQ(KindName(FindingKind::ArcOffCentre), "arc-off-centre");
    EXPECT_EQ(KindName(FindingKind::NumberOutOfRange), "number-out-of-range");
    EXPECT_EQ(KindName(FindingKind::CycleWithoutLevels), "cycle-without-z-or-r");
    EXPECT_EQ(KindName(FindingKind::CycleRBelowBottom), "cycle-r-below-bottom");
    EXPECT_EQ(KindName(FindingKind::CycleWithoutPeck), "cycle-without-peck");
    EXPECT_EQ(KindName(FindingKind::CycleStartsBelowR), "cycle-initial-below-r");
    EXPECT_EQ(KindName(FindingKind::CycleOutsideXyPlane), "cycle-outside-xy-plane");
}

}  // namespace
}  // namespace tolvex
