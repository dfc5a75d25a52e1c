#pragma once

#include <optional>
#include <span>
#include <vector>

#include "machine/block_words.h"
#include "machine/canned_cycle.h"
#include "machine/machine_move.h"
#include "machine/machine_options.h"
#include "nc/nc_geometry.h"
#include "util/plane_math.h"

namespace tolvex {

// The machine's state at a block, beside its moves: what findings about the machine (feeding
// with the spindle stopped, no feed rate, the tool in use) read.
struct MachineState {
    Spindle spindle = Spindle::Off;  // as the block's first move finds it
    int tool = 0;                    // the T in force
    double feed = 0;                 // the F in force as a number (0 for F0 and F$NAME)
    bool feedGiven = false;          // any F at all so far
    bool toolChange = false;         // the block changes the tool (M06)
};

// The machine path of a program, block by block, in order: the moves the machine makes, as
// opposed to the end points the interpreter keeps. Interpretation stays the interpreter's; this
// is a second reading of the blocks it made (their texts, words and modes).
//
// A block without a canned cycle is one move: the interpreter's own move, a rapid, feed, arc
// or (G04) dwell, to the interpreter's end point shifted by the offset in force (see below). A
// cycle block is the moves of all its holes (none outside G17, without R or Z, or with K0).
// After a cycle the tool is at the initial level (G98) or at R (G99), where the interpreter
// has it at the hole's bottom; the difference is the offset, which every later block keeps on
// each axis until a block in G90 writes that axis (or a tool change, M99, moves it absolutely).
// A program without cycles has no offset: its machine path is the interpreter's path exactly.
//
// How to walk it:
//     MachineReader reader(geometry);
//     while (reader.Next()) {
//         Point3 from = reader.Start();
//         for (const MachineMove& move : reader.Moves()) { ...from -> move.end...; from = move.end;
//         }
//     }
// It holds one block's moves at a time; MachinePath keeps them for reading in any order.
//
// The moves are counted as they are made (a block that stays where it is makes none); the
// block whose moves would pass options.maxMoves makes none and ends the reading (Stopped). A
// cycle block's moves are counted before they are made, so that no block holds more.
//
// The moves are the programmed ones: the path of the tool's tip as written. Cutter compensation
// belongs after this reading, as a step that takes these moves (with MachineOptions::tools)
// and gives the tool centre's moves in the same form, block by block; views and findings read
// either path alike.
class MachineReader {
  public:
    explicit MachineReader(const kNcGeometry& geometry, MachineOptions options = {});

    // Reads the next block, block 1 first; false once every block of the geometry is read. The
    // geometry may grow between calls (a load still adding blocks).
    bool Next();

    int Block() const { return block_; }
    // Where the tool was when the block began.
    Point3 Start() const { return start_; }
    // Where the block leaves it.
    Point3 End() const { return position_; }
    // The block's moves, valid until the next call of Next.
    std::span<const MachineMove> Moves() const { return moves_; }
    // The block's canned cycle; null for a block without one.
    const CycleBlock* Cycle() const { return cycle_ ? &*cycle_ : nullptr; }
    // Where its holes are, in order (in the XY plane).
    std::span<const kPoint> Holes() const { return holes_; }
    const MachineState& State() const { return state_; }
    // End() minus the interpreter's end point of the block.
    Point3 Offset() const { return offset_; }
    // The block's move is the interpreter's own (no cycle), shifted by Offset().
    bool IsPlain() const { return !cycle_; }

    const MachineOptions& Options() const { return options_; }

    // The block makes no move because its moves would take the run past options.maxMoves: the
    // run stops at it, and Next gives no block after it.
    bool Stopped() const { return stopped_; }

  private:
    // The canned cycle kept from block to block: its data as written, and in which distance mode.
    struct CycleMode {
        int code = 0;  // 0: no cycle in force
        int run = 0;
        double initialLevel = 0;
        std::optional<double> r;
        bool rIncremental = false;
        std::optional<double> z;
        bool zIncremental = false;
        std::optional<double> q;
        std::optional<double> p;
    };

    void UpdateCycleMode(const BlockWords& words);
    void ReadCycle(const BlockWords& words);
    // `text` is the block's text without comments when `words` were read from it.
    void ReadPlain(std::string_view text, const BlockWords* words);
    // Whether the run may make the moves of the holes of `cycle` (holes_) within its budget.
    bool WithinBudget(const CycleBlock& cycle) const;

    const kNcGeometry& geometry_;
    MachineOptions options_;
    int block_ = 0;
    Point3 start_;
    Point3 position_;
    Point3 offset_;
    std::vector<MachineMove> moves_;
    std::optional<CycleBlock> cycle_;
    std::vector<kPoint> holes_;
    MachineState state_;
    CycleMode mode_;
    int runs_ = 0;
    Spindle spindle_ = Spindle::Off;
    // Whether the block's text may hold a dwell or a tool change, asked once a block.
    bool mayHoldActions_ = false;
    int knownBlocks_ = 0;       // the geometry's block count when last looked at
    std::int64_t made_ = 0;     // moves made by the blocks before this one
    std::int64_t counted_ = 0;  // this block's, once Next moves on
    bool stopped_ = false;
};

}  // namespace tolvex
