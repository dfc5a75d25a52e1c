#pragma once

#include <optional>
#include <string_view>

#include "machine/machine_move.h"

namespace tolvex {

// The words of a block that the machine needs and the interpreter keeps no column for (R, Q, P,
// K, L, the codes of the cycle and return-level groups, the spindle's M codes), read from the
// block's text without comments with the interpreter's own number reading: a word's number is
// the one after the first occurrence of its letter.
struct BlockWords {
    bool x = false;  // the letter is written
    bool y = false;
    bool z = false;
    std::optional<double> r;
    std::optional<double> q;
    std::optional<double> p;
    std::optional<double> k;
    std::optional<double> l;
    // The number of K (or of L without K) has an exponent after it (K1E3), which the reading
    // stops before.
    bool repeatsExponent = false;
    // The code of a group the block writes, as the interpreter takes its G-codes; none when the
    // block leaves the group as it was.
    std::optional<int> motion;       // 0, 1, 2, 3, 33
    std::optional<int> cycle;        // 73, 74, 76, 80 to 89
    std::optional<int> returnLevel;  // 98, 99
    std::optional<int> plane;        // 17, 18, 19
    // The spindle as M03, M04 turn it before the block's motion, and as M05, M06 (which stops it
    // for the tool change), M02 or M30 leave it after; the last such code of the block wins.
    std::optional<Spindle> spindleBefore;
    bool spindleStopsAfter = false;
};

BlockWords ReadBlockWords(std::string_view text);

// Whether ReadBlockWords can find a cycle or return-level code, or a spindle code, in a block's
// full text, comments included: a cheap test that spares most blocks the reading. Never false
// where ReadBlockWords finds one.
bool MayHoldMachineWords(std::string_view blockText);

}  // namespace tolvex
