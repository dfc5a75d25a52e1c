#include <gtest/gtest.h>

#include <vector>

#include "analysis/program_analysis.h"
#include "tests/analysis/loaded_geometry.h"

namespace tolvex {
namespace {

// Something of every kind the analysis counts or finds: feeds by value and by variable, a
// rapid, an arc that fits and one that does not, a dwell, a tool change, a number too large,
// and a comment left open at the end.
constexpr const char* kProgram =
    "VAR $FAST = 800.\n"
    "G00 X0 Y0 Z5.\n"
    "G01 Z-1. F100\n"
    "G01 X10. F$FAST\n"
    "G02 X20. Y0 I5. J0\n"
    "G03 X30. Y0 I5. J3.\n"
    "G04 P500\n"
    "T2 M06\n"
    "G01 X99999999999.\n"
    "G00 Z50.\n"
    "(THE END\n"
    "X1.\n";

void ExpectSameStatistics(const ProgramStatistics& a, const ProgramStatistics& b) {
    EXPECT_EQ(a.blocks, b.blocks);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.feedLength, b.feedLength);
    EXPECT_EQ(a.rapidLength, b.rapidLength);
    EXPECT_EQ(a.arcs, b.arcs);
    EXPECT_EQ(a.toolChanges, b.toolChanges);
    EXPECT_EQ(a.dwells, b.dwells);
    ASSERT_EQ(a.extents.has_value(), b.extents.has_value());
    for (std::size_t axis = 0; a.extents && axis < 3; ++axis) {
        EXPECT_EQ((*a.extents)[axis].min, (*b.extents)[axis].min);
        EXPECT_EQ((*a.extents)[axis].max, (*b.extents)[axis].max);
    }
    EXPECT_EQ(a.rapidRate, b.rapidRate);
    EXPECT_EQ(a.feedMinutes, b.feedMinutes);
    EXPECT_EQ(a.rapidMinutes, b.rapidMinutes);
    EXPECT_EQ(a.dwellMinutes, b.dwellMinutes);
    EXPECT_EQ(a.untimedFeedMoves, b.untimedFeedMoves);
}

// However the blocks are cut into steps, the result is the one of the analysis in one piece.
TEST(ProgramAnalyzer, StepsGiveTheWholeAnalysis) {
    const LoadedGeometry loaded(kProgram);
    const ProgramAnalysis whole = AnalyzeProgram(*loaded.geometry, loaded.penKinds, kProgram, 3000);
    // Off centre, out of range, never closed; four cuts with the spindle never started and the
    // tool changed below the stock top.
    ASSERT_EQ(whole.findings.size(), 8u);

    for (const int blocks : {1, 2, 5, 1000}) {
        SCOPED_TRACE(blocks);
        ProgramAnalyzer analyzer(*loaded.geometry, loaded.penKinds, kProgram, 3000);
        while (analyzer.Step(blocks)) {
        }
        EXPECT_TRUE(analyzer.Finished());
        const ProgramAnalysis stepped = analyzer.Take();
        EXPECT_EQ(stepped.findings, whole.findings);
        ExpectSameStatistics(stepped.statistics, whole.statistics);
    }
}

TEST(ProgramAnalyzer, EmptyProgramIsFinishedAfterOneStep) {
    const LoadedGeometry loaded("");
    ProgramAnalyzer analyzer(*loaded.geometry, loaded.penKinds, "");
    EXPECT_FALSE(analyzer.Step(10));
    EXPECT_TRUE(analyzer.Finished());
    const ProgramAnalysis analysis = analyzer.Take();
    EXPECT_TRUE(analysis.findings.empty());
    EXPECT_FALSE(analysis.statistics.extents);
}

}  // namespace
}  // namespace tolvex
