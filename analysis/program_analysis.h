#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <span>

#include "analysis/compensation_check.h"
#include "analysis/feed_variables.h"
#include "analysis/finding.h"
#include "analysis/machine_findings.h"
#include "analysis/machine_setup.h"
#include "analysis/program_findings.h"
#include "analysis/program_statistics.h"
#include "analysis/setup_comments.h"
#include "nc/nc_geometry.h"
#include "nc/value_list.h"

namespace tolvex {

// Everything the checks know of a loaded program: what --check --stats prints, for a window to
// list. Reads the geometry as every read does (the value lists move their cursor), so not while
// another thread reads the same geometry.
struct ProgramAnalysis {
    // FindProblems, then the setup comments' and FindMachineProblems', in line order (a line's
    // own in that order).
    std::vector<Finding> findings;
    ProgramStatistics statistics;  // ComputeStatistics
    MachineSetup setup;            // what the machine's findings took
};

// `blockPenKinds` is the full drawing's pen kind column (BuildGraphics) and `editorText` the
// text the program was loaded from (ProgramLoader::EditorText), where the "VAR" lines keep the
// values the interpreter does not get and the setup comments are read. With a tool table
// (`tools`), cutter compensation adds its findings and the tool-centre lengths
// (CompensationCheck).
ProgramAnalysis AnalyzeProgram(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                               std::string_view editorText, double rapidRate = kDefaultRapidRate,
                               const SetupChoice& setup = {},
                               std::span<const ToolOffset> tools = {});

// `later` after `first`, in line order; a line's findings of `first` before its own of `later`.
std::vector<Finding> MergeFindings(std::vector<Finding> first, std::vector<Finding> later);

// AnalyzeProgram a few blocks at a time, so that a window can analyse a program of millions of
// blocks between its events. The geometry, the pen kinds and the text must stay as they are
// until the analyzer is done or dropped.
class ProgramAnalyzer {
  public:
    ProgramAnalyzer(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                    std::string_view editorText, double rapidRate = kDefaultRapidRate,
                    const SetupChoice& setup = {}, std::span<const ToolOffset> tools = {});
    // The counter keeps a reference to the variables held here.
    ProgramAnalyzer(const ProgramAnalyzer&) = delete;
    ProgramAnalyzer& operator=(const ProgramAnalyzer&) = delete;

    // Analyses up to `blocks` more blocks (or reads the text for as long); false once every
    // block is done.
    bool Step(int blocks);
    bool Finished() const { return !reading_ && next_ >= blockCount_; }
    // What AnalyzeProgram returns; once, when Finished.
    ProgramAnalysis Take();

  private:
    const kNcGeometry& geometry_;
    int blockCount_;
    int next_ = 1;
    // The variables and the setup comments are read from the text first: the statistics of a
    // block need the variables above it, the machine's findings the setup of the whole program.
    FeedVariables::Reader reader_;
    SetupCommentReader setupReader_;
    bool reading_ = true;
    FeedVariables variables_;
    SetupChoice choice_;
    SetupDeclarations declared_;
    MachineSetup setup_;
    ProblemFinder finder_;
    std::optional<MachineFinder> machineFinder_;
    StatisticsCounter counter_;
    CompensationCheck compensation_;
};

}  // namespace tolvex
