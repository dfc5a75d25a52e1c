#pragma once

#include <memory>
#include <span>
#include <vector>

#include "machine/canned_cycle.h"
#include "machine/machine_move.h"
#include "machine/machine_options.h"
#include "machine/machine_reader.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// The moves of one block, read from a MachinePath: a view of the moves it keeps for a cycle
// block, or the one move of a block without a cycle, made when asked for.
class BlockMoves {
  public:
    BlockMoves() = default;
    explicit BlockMoves(std::span<const MachineMove> kept) : kept_(kept) {}
    explicit BlockMoves(const MachineMove& made) : made_(made), isMade_(true) {}

    std::size_t size() const { return isMade_ ? 1 : kept_.size(); }
    bool empty() const { return size() == 0; }
    const MachineMove* begin() const { return isMade_ ? &made_ : kept_.data(); }
    const MachineMove* end() const { return begin() + size(); }
    const MachineMove& operator[](std::size_t i) const { return begin()[i]; }
    const MachineMove& back() const { return begin()[size() - 1]; }

  private:
    std::span<const MachineMove> kept_;
    MachineMove made_;
    bool isMade_ = false;
};

// The machine path of a program kept for reading in any order, built a slice of blocks at a
// time (Extend) as a window builds its drawing. It keeps only what differs from the
// interpreter: the moves, holes and cycle data of cycle blocks and the blocks where the offset
// (see MachineReader) changes, so a program without cycles costs nothing per block. A block
// without a cycle has its one move made from the interpreter when read (MovesOf).
//
// How to read it: block b's moves are MovesOf(b); the first starts at EndOf(b - 1) (block 0
// ends at the interpreter's start point); CycleOf(b) and HolesOf(b) are its cycle. Reads of
// blocks not yet built (b >= BuiltBlocks()) see an empty block at the last built position.
class MachinePath {
  public:
    MachinePath() = default;
    MachinePath(const MachinePath&) = delete;
    MachinePath& operator=(const MachinePath&) = delete;

    // Drops what was built: the next Extend starts at block 1 of its geometry.
    void Clear();
    // Reads the blocks of `geometry` before `upTo` that are not built yet (all of them after a
    // Clear or for another geometry). The geometry must stay as it is, apart from growing,
    // while it is read. The moves of cycle blocks before `keepMovesFrom` are not kept, only
    // their cycles, holes and where they leave the tool: a reader of one block, or a picture of
    // the holes, needs no other moves. Their MovesOf is empty.
    void Extend(const kNcGeometry& geometry, int upTo, const MachineOptions& options = {},
                int keepMovesFrom = 1);
    // Blocks built, block 0 included (0 before the first Extend).
    int BuiltBlocks() const { return built_; }
    const kNcGeometry* Geometry() const { return geometry_; }

    BlockMoves MovesOf(int block) const;
    // Where block `block` leaves the tool; block 0's end is the interpreter's start point.
    Point3 EndOf(int block) const;
    Point3 StartOf(int block) const { return EndOf(block - 1); }
    // The block's canned cycle; null for a block without one.
    const CycleBlock* CycleOf(int block) const;
    std::span<const kPoint> HolesOf(int block) const;
    // Whether any block built so far has a cycle, or an offset: when not, every block is the
    // interpreter's.
    bool HasCycles() const { return !kept_.empty(); }
    // The blocks with a cycle, in order.
    std::vector<int> CycleBlocks() const;
    // Whether block `block` and every block before it are the interpreter's own moves, as in a
    // program without cycles (no cycle and no offset so far).
    bool FollowsInterpreter(int block) const { return KeptAtOrBefore(block) == nullptr; }
    // The spindle as block `block` finds it.
    Spindle SpindleAt(int block) const;
    // The block whose moves would have taken the run past MachineOptions::maxMoves, which makes
    // no move and ends the path; 0 while the run is within it.
    int StoppedAt() const { return stoppedAt_; }

  private:
    // A block that is not simply the interpreter's: a cycle block, or one that changes the
    // offset.
    struct KeptBlock {
        int block = 0;
        int firstMove = 0;
        int moveCount = 0;
        int cycle = -1;  // index into cycles_, or -1
        int firstHole = 0;
        Point3 offset;  // after the block
        Point3 end;     // where the block leaves the tool
    };
    struct SpindleChange {
        int block = 0;  // from this block's first move on
        Spindle spindle = Spindle::Off;
    };

    // The kept block at or before `block`; null when none.
    const KeptBlock* KeptAtOrBefore(int block) const;
    MachineMove MadeMove(int block) const;

    const kNcGeometry* geometry_ = nullptr;
    std::unique_ptr<MachineReader> reader_;
    int built_ = 0;
    int stoppedAt_ = 0;
    Point3 stoppedEnd_;
    std::vector<KeptBlock> kept_;
    std::vector<MachineMove> moves_;
    std::vector<CycleBlock> cycles_;
    std::vector<kPoint> holes_;
    std::vector<SpindleChange> spindle_;
};

}  // namespace tolvex
