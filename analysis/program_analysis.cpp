/*
 * Runs every check over a loaded program in two phases. First the editor text is read in slices
 * for the feed variables and the setup comments. Then each block in turn goes to the problem
 * finder, the machine finder, the statistics counter and the compensation check. Take merges their
 * findings in line order. AnalyzeProgram drives the same analyzer to the end in one call.
 */
#include "analysis/program_analysis.h"

#include <algorithm>
#include <iterator>

namespace tolvex {

ProgramAnalysis AnalyzeProgram(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                               std::string_view editorText, double rapidRate,
                               const SetupChoice& setup, std::span<const ToolOffset> tools) {
    ProgramAnalyzer analyzer(geometry, blockPenKinds, editorText, rapidRate, setup, tools);
    // Each call reads a slice of text or adds every block; the loop runs until Step returns false.
    while (analyzer.Step(geometry.BlockCount())) {
    }
    return analyzer.Take();
}

std::vector<Finding> MergeFindings(std::vector<Finding> first, std::vector<Finding> later) {
    if (later.empty()) {
        return first;
    }
    // Taken before the insert, as the boundary between the two sorted halves.
    const auto middle = static_cast<std::ptrdiff_t>(first.size());
    first.insert(first.end(), std::make_move_iterator(later.begin()),
                 std::make_move_iterator(later.end()));
    // inplace_merge is stable, so on equal lines the findings of `first` stay ahead; both inputs
    // must already be in line order.
    std::inplace_merge(first.begin(), first.begin() + middle, first.end(),
                       [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return first;
}

ProgramAnalyzer::ProgramAnalyzer(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                                 std::string_view editorText, double rapidRate,
                                 const SetupChoice& setup, std::span<const ToolOffset> tools)
    : geometry_(geometry),
      blockCount_(geometry.BlockCount()),
      reader_(editorText),
      setupReader_(editorText),
      choice_(setup),
      finder_(geometry, &blockPenKinds),
      counter_(geometry, variables_, rapidRate),
      compensation_(geometry, tools) {}

bool ProgramAnalyzer::Step(int blocks) {
    if (reading_) {
        // About as long as analysing that many blocks takes.
        constexpr std::size_t kBytesPerBlock = 256;
        // At least one block's worth, so Step(0) still makes progress: 1000 blocks read 256000
        // bytes from each reader.
        const std::size_t bytes = static_cast<std::size_t>(std::max(blocks, 1)) * kBytesPerBlock;
        const bool variablesLeft = reader_.Continue(bytes);
        const bool setupLeft = setupReader_.Continue(bytes);
        if (!variablesLeft && !setupLeft) {
            variables_ = reader_.Take();
            declared_ = setupReader_.Take();
            // The machine finder needs the setup of the whole program, so it can only be built
            // once reading is done.
            setup_ = choice_.With(declared_.setup);
            machineFinder_.emplace(geometry_, setup_);
            reading_ = false;
        }
        return !Finished();
    }
    // Never goes past blockCount_, so next_ stops there and Finished becomes true.
    const int end = next_ + std::min(blocks, blockCount_ - next_);
    for (; next_ < end; ++next_) {
        finder_.Add(next_);
        machineFinder_->Add(next_);
        counter_.Add(next_);
        compensation_.Add(next_);
    }
    return !Finished();
}

ProgramAnalysis ProgramAnalyzer::Take() {
    std::vector<Finding> findings =
        MergeFindings(MergeFindings(finder_.Finish(), std::move(declared_.findings)),
                      machineFinder_ ? machineFinder_->Finish() : std::vector<Finding>{});
    ProgramAnalysis analysis{std::move(findings), counter_.Finish(), setup_};
    // Compensation gets the merged findings and the statistics last, to add its own.
    compensation_.Finish(analysis.findings, &analysis.statistics);
    return analysis;
}

}  // namespace tolvex
