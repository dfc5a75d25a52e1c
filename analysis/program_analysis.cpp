#include "analysis/program_analysis.h"

#include "analysis/feed_variables.h"
#include "analysis/program_findings.h"

namespace tolvex {

ProgramAnalysis AnalyzeProgram(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                               std::string_view editorText, double rapidRate) {
    return {FindProblems(geometry, blockPenKinds),
            ComputeStatistics(geometry, FeedVariables::Read(editorText), rapidRate)};
}

}  // namespace tolvex
