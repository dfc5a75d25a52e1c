#pragma once

#include <string_view>
#include <vector>

#include "analysis/finding.h"
#include "analysis/program_statistics.h"
#include "nc/nc_geometry.h"
#include "nc/value_list.h"

namespace tolvex {

// Everything the checks know of a loaded program: what --check --stats prints, for a window to
// list. Reads the geometry as every read does (the value lists move their cursor), so not while
// another thread reads the same geometry.
struct ProgramAnalysis {
    std::vector<Finding> findings;  // FindProblems
    ProgramStatistics statistics;   // ComputeStatistics
};

// `blockPenKinds` is the full drawing's pen kind column (BuildGraphics) and `editorText` the
// text the program was loaded from (ProgramLoader::EditorText), where the "VAR" lines keep the
// values the interpreter does not get.
ProgramAnalysis AnalyzeProgram(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                               std::string_view editorText, double rapidRate = kDefaultRapidRate);

}  // namespace tolvex
