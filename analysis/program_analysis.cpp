#include "analysis/program_analysis.h"

#include <algorithm>

namespace tolvex {

ProgramAnalysis AnalyzeProgram(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                               std::string_view editorText, double rapidRate,
                               std::span<const ToolOffset> tools) {
    ProgramAnalyzer analyzer(geometry, blockPenKinds, editorText, rapidRate, tools);
    while (analyzer.Step(geometry.BlockCount())) {
    }
    return analyzer.Take();
}

ProgramAnalyzer::ProgramAnalyzer(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                                 std::string_view editorText, double rapidRate,
                                 std::span<const ToolOffset> tools)
    : blockCount_(geometry.BlockCount()),
      reader_(editorText),
      finder_(geometry, &blockPenKinds),
      counter_(geometry, variables_, rapidRate),
      compensation_(geometry, tools) {}

bool ProgramAnalyzer::Step(int blocks) {
    if (reading_) {
        // About as long as analysing that many blocks takes.
        constexpr std::size_t kBytesPerBlock = 256;
        if (!reader_.Continue(static_cast<std::size_t>(std::max(blocks, 1)) * kBytesPerBlock)) {
            variables_ = reader_.Take();
            reading_ = false;
        }
        return !Finished();
    }
    const int end = next_ + std::min(blocks, blockCount_ - next_);
    for (; next_ < end; ++next_) {
        finder_.Add(next_);
        counter_.Add(next_);
        compensation_.Add(next_);
    }
    return !Finished();
}

ProgramAnalysis ProgramAnalyzer::Take() {
    ProgramAnalysis analysis{finder_.Finish(), counter_.Finish()};
    compensation_.Finish(analysis.findings, &analysis.statistics);
    return analysis;
}

}  // namespace tolvex
