/*
 * Collects the tool centre's path by running a ToolCentreReader over the geometry and keeping only
 * the blocks it reports as changed. Each kept Block indexes a slice of one shared moves_ vector
 * through firstMove and moveCount. Blocks that are not kept have no entry, so EndOf gives nothing
 * for them.
 */
#include "machine/tool_centre_path.h"

#include <algorithm>

#include "machine/tool_centre_reader.h"

namespace tolvex {

void ToolCentrePath::Clear() {
    blocks_.clear();
    moves_.clear();
    issues_.clear();
}

void ToolCentrePath::Build(const kNcGeometry& geometry, const MachineOptions& options) {
    Clear();
    // With no tools, or no compensated block, the path stays empty and no block is read.
    if (options.tools.empty() || !AnyCompensation(geometry)) {
        return;
    }
    ToolCentreReader reader(geometry, options);
    while (reader.Next()) {
        if (!reader.Changed()) {
            continue;
        }
        Block kept;
        kept.block = reader.Block();
        kept.start = reader.Start();
        kept.firstMove = static_cast<int>(moves_.size());
        kept.moveCount = static_cast<int>(reader.Moves().size());
        kept.radius = reader.Radius();
        kept.side = reader.Side();
        moves_.insert(moves_.end(), reader.Moves().begin(), reader.Moves().end());
        blocks_.push_back(kept);
    }
    issues_.assign(reader.Issues().begin(), reader.Issues().end());
}

std::span<const MachineMove> ToolCentrePath::MovesOf(const Block& block) const {
    return std::span<const MachineMove>(moves_).subspan(static_cast<std::size_t>(block.firstMove),
                                                        static_cast<std::size_t>(block.moveCount));
}

const ToolCentrePath::Block* ToolCentrePath::Find(int block) const {
    // The binary search needs blocks_ in rising block order, and Build appends them in the order
    // the reader gives them.
    const auto at = std::lower_bound(blocks_.begin(), blocks_.end(), block,
                                     [](const Block& kept, int b) { return kept.block < b; });
    return at != blocks_.end() && at->block == block ? &*at : nullptr;
}

std::optional<Point3> ToolCentrePath::EndOf(int block) const {
    const Block* kept = Find(block);
    if (kept == nullptr) {
        return std::nullopt;
    }
    // A kept block without moves ends where it began.
    return kept->moveCount > 0 ? MovesOf(*kept).back().end : kept->start;
}

}  // namespace tolvex
