#pragma once

#include <optional>
#include <span>
#include <vector>

#include "machine/cutter_compensation.h"
#include "machine/machine_move.h"
#include "machine/machine_options.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// The tool-centre path of a program kept for drawing: the blocks whose moves cutter
// compensation changed (see ToolCentreReader), with their moves, and the issues it found. A
// program without compensation, or read without a tool table, keeps nothing.
class ToolCentrePath {
  public:
    struct Block {
        int block = 0;
        Point3 start;  // where the tool centre is when the block begins
        int firstMove = 0;
        int moveCount = 0;
        double radius = 0;  // the tool radius the block is compensated with; 0 when it is not
        int side = 0;       // +1 left (G41), -1 right (G42), 0
    };

    ToolCentrePath() = default;

    // Reads every block of `geometry`, whose load has ended, with the tool table of `options`.
    void Build(const kNcGeometry& geometry, const MachineOptions& options);
    void Clear();

    bool Empty() const { return blocks_.empty(); }
    // The changed blocks in order.
    std::span<const Block> Blocks() const { return blocks_; }
    std::span<const MachineMove> MovesOf(const Block& block) const;
    // The changed block `block`; null for a block drawn as programmed.
    const Block* Find(int block) const;
    // Where the tool centre is after `block`, when that block is a changed one.
    std::optional<Point3> EndOf(int block) const;
    std::span<const CompensationIssue> Issues() const { return issues_; }

  private:
    std::vector<Block> blocks_;
    std::vector<MachineMove> moves_;
    std::vector<CompensationIssue> issues_;
};

}  // namespace tolvex
