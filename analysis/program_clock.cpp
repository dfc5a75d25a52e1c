/*
 * Keeps the running machining time at each block's end, so that a time can be mapped to a block
 * and a tool position. Extend times blocks as the path gets built, resuming where it left off, and
 * ends_ begins with a 0. EndOf and BlockAt look times up in ends_, and ToolAt replays one block's
 * moves with the rapid rate saved by Extend.
 */
#include "analysis/program_clock.h"

#include <algorithm>

#include "analysis/machine_timing.h"
#include "machine/move_geometry.h"

namespace tolvex {

namespace {

// The seconds of one move; a move that cannot be timed takes none.
double SecondsOf(const MachineMove& move, Point3 from, const MoveRates& rates) {
    // A move that cannot be timed, such as one without a feed rate, adds nothing.
    return MoveSeconds(move, from, rates).value_or(0.0);
}

}  // namespace

void ProgramClock::Clear() {
    ends_.clear();
}

void ProgramClock::Extend(const kNcGeometry& geometry, const MachinePath& path,
                          const FeedVariables& variables, double rapidRate, int upTo) {
    // Kept so that ToolAt times moves exactly as Extend did.
    rapidRate_ = rapidRate;
    if (ends_.empty()) {
        ends_.push_back(0);
    }
    // Only blocks the path has built so far; a later call continues from TimedBlocks().
    const int last = std::min(upTo, path.BuiltBlocks());
    double elapsed = ends_.back();
    for (int block = TimedBlocks(); block < last; ++block) {
        const MoveRates rates{FeedRateAt(geometry, variables, block), rapidRate};
        Point3 from = path.StartOf(block);
        for (const MachineMove& move : path.MovesOf(block)) {
            elapsed += SecondsOf(move, from, rates);
            from = move.end;
        }
        ends_.push_back(elapsed);
    }
}

double ProgramClock::EndOf(int block) const {
    // Blocks at or before 0 are at time 0, and blocks past the timed ones are clamped to the last.
    if (ends_.empty() || block <= 0) {
        return 0;
    }
    return ends_[static_cast<std::size_t>(std::min(block, TimedBlocks() - 1))];
}

int ProgramClock::BlockAt(double seconds) const {
    if (ends_.size() < 2) {
        return 0;
    }
    // The first end strictly after `seconds`: with ends 0, 2, 5, 9, both 3 and 2 give block 2, so
    // a time exactly at a block's end belongs to the next block.
    const auto after = std::upper_bound(ends_.begin() + 1, ends_.end(), seconds);
    if (after == ends_.end()) {
        return TimedBlocks() - 1;
    }
    return static_cast<int>(after - ends_.begin());
}

Point3 ProgramClock::ToolAt(const kNcGeometry& geometry, const MachinePath& path,
                            const FeedVariables& variables, int block, double seconds) const {
    const MoveRates rates{FeedRateAt(geometry, variables, block), rapidRate_};
    Point3 from = path.StartOf(block);
    double left = seconds;
    for (const MachineMove& move : path.MovesOf(block)) {
        const double takes = SecondsOf(move, from, rates);
        // A move taking 0 seconds never satisfies this, so it is skipped with no division by zero.
        if (left < takes) {
            return PointAlong(move, from, left / takes);
        }
        left -= takes;
        from = move.end;
    }
    // Seconds past the block's moves give the block's end.
    return from;
}

}  // namespace tolvex
