#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tolvex {

// Which elements of two sequences an alignment leaves without a partner, as a line diff finds
// them: the elements marked in neither list are matched in order, one to one, each to an equal
// element of the other sequence.
struct SequenceDiff {
    std::vector<bool> removed;  // per element of the old sequence
    std::vector<bool> added;    // per element of the new sequence
};

// Aligns two sequences of keys (hashes of lines, say) by Myers' difference algorithm in linear
// space: the middle snake splits the problem in two, and the halves are solved in turn. An
// element whose key the other sequence lacks is unmatched from the start, and a search that
// grows costly settles for a good split rather than the best, as text diff tools do; so
// millions of elements take memory in proportion to their number and time far below the
// product of the lengths.
SequenceDiff DiffSequences(std::span<const std::uint64_t> oldKeys,
                           std::span<const std::uint64_t> newKeys);

}  // namespace tolvex
