#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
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
    // K or L as written, when either is, and whether an exponent followed its number (K1E3),
    // which the reading stops before: what CycleCaps tells apart from `repeats`.
    std::optional<double> repeatsWritten;
    char repeatsLetter = 'K';
    bool repeatsExponent = false;
    int holeCount = 0;  // holes drilled: 0 when the cycle cannot be carried out
    int run = 1;        // which cycle of the program, from its code to G80 or a motion code

    // The level the tool is left at after each hole.
    double ClearLevel() const;
};

// The holes a K or L asks for as the machine drills them: a whole number from 0 to
// options.maxRepeats (1 when neither is written).
int RepeatsOf(const std::optional<double>& written, const MachineOptions& options);

// The depth G73 and G83 peck by: Q, raised where the hole would take more than
// options.maxPecks pecks; 0 when the hole is drilled in one pass.
double PeckStep(const CycleBlock& cycle, const MachineOptions& options);

// Where the machine does not do what a cycle block writes, one sentence each: a K or L that is
// no count of holes or more than the machine drills, a Q that would make more pecks than a hole
// may take, a peck deeper than the hole. Empty when the block is carried out as written.
std::vector<std::string> CycleCaps(const CycleBlock& cycle, const MachineOptions& options);

// The moves AppendHoleMoves makes for a hole at most, whatever its place.
std::int64_t MovesPerHoleAtMost(const CycleBlock& cycle, const MachineOptions& options);

// How many moves AppendHoleMoves makes for `holes` in turn, starting at `from`, counted without
// making them; the count stops once it passes `most`.
std::int64_t CountCycleMoves(const CycleBlock& cycle, std::span<const kPoint> holes, Point3 from,
                             const MachineOptions& options, std::int64_t most);

// Appends the moves of one hole at `at` to `moves`: from `from`, the tool's position, down the
// cycle at the hole and back out to the cycle's clear level. `spindle` is the spindle as the
// block found it; the cycle's own stops and reversals are in the moves' spindle states.
// The cycle must be able to be carried out (R and bottom present).
void AppendHoleMoves(const CycleBlock& cycle, kPoint at, Point3 from, Spindle spindle, int block,
                     const MachineOptions& options, std::vector<MachineMove>& moves);

}  // namespace tolvex
