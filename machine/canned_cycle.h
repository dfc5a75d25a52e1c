#pragma once

#include <optional>
#include <span>
#include <vector>

#include "machine/machine_move.h"
#include "machine/machine_options.h"
#include "util/plane_math.h"

namespace tolvex {

// A canned cycle as one block carries it out: the cycle's data in force at that block (written
// there or kept from the blocks before it since the cycle began) and where its holes are.
//
// The reading is the common one of machining-centre controls: R, Z, Q and P stay in force until
// G80 or a motion code (G00 to G03, G33) ends the cycle; K (or L) is the block's own. In G91, R
// is measured from the initial level and Z from R. The initial level is the tool's height when
// the cycle began; a tool below R rapids straight up to R first, and then R is the level it
// returns to under G98 too.
struct CycleBlock {
    int code = 81;         // 73, 74, 76 or 81 to 89
    int plane = 17;        // only G17 cycles are carried out; others make no move
    int returnLevel = 98;  // G98: back to the initial level after each hole; G99: to R
    double initialLevel = 0;
    double startZ = 0;             // the tool's height when the block began
    std::optional<double> r;       // R level, absolute; none while no R was given
    std::optional<double> bottom;  // the hole's bottom (G87: the top it bores up to), absolute
    std::optional<double> q;       // peck depth (G73, G83) or shift off the wall (G76, G87)
    std::optional<double> p;       // dwell at the bottom, milliseconds
    int repeats = 1;               // K, or L; 1 without either
    int holeCount = 0;             // holes drilled: 0 when the cycle cannot be carried out
    int run = 1;  // which cycle of the program, from its code to G80 or a motion code

    // The level the tool is left at after each hole.
    double ClearLevel() const;
};

// Appends the moves of one hole at `at` to `moves`: from `from`, the tool's position, down the
// cycle at the hole and back out to the cycle's clear level. `spindle` is the spindle as the
// block found it; the cycle's own stops and reversals are in the moves' spindle states.
// The cycle must be able to be carried out (R and bottom present).
void AppendHoleMoves(const CycleBlock& cycle, kPoint at, Point3 from, Spindle spindle, int block,
                     const MachineOptions& options, std::vector<MachineMove>& moves);

}  // namespace tolvex
