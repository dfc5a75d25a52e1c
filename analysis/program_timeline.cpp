/*
 * Builds in two phases: the VAR lines are read a slice of bytes at a time, then path and clock are
 * extended together, the path first, since the clock times only blocks the path has built.
 */
#include "analysis/program_timeline.h"

#include <algorithm>
#include <limits>

namespace tolvex {

void ProgramTimeline::Reset(std::string_view text) {
    reader_.emplace(text);
    variables_ = FeedVariables();
    path_.Clear();
    clock_.Clear();
}

void ProgramTimeline::SetRapidRate(double rate) {
    if (rate != rapidRate_) {
        rapidRate_ = rate;
        // The path does not depend on the rate, so only the clock is cleared.
        clock_.Clear();
    }
}

void ProgramTimeline::ReadVariables() {
    if (reader_) {
        while (reader_->Continue(std::numeric_limits<std::size_t>::max())) {
        }
        variables_ = reader_->Take();
        reader_.reset();
    }
}

bool ProgramTimeline::Step(int blocks, std::size_t bytes) {
    if (reader_) {
        if (!reader_->Continue(bytes)) {
            variables_ = reader_->Take();
            reader_.reset();
        }
        return true;
    }
    // Timed 100 with 50 more builds through 149, so upTo is 150.
    const int target = std::min(clock_.TimedBlocks() + blocks, geometry_.BlockCount());
    BuildThrough(target - 1);
    return clock_.TimedBlocks() < geometry_.BlockCount();
}

void ProgramTimeline::BuildThrough(int block) {
    ReadVariables();
    const int upTo = std::min(block + 1, geometry_.BlockCount());
    path_.Extend(geometry_, upTo);
    clock_.Extend(geometry_, path_, variables_, rapidRate_, upTo);
}

}  // namespace tolvex
