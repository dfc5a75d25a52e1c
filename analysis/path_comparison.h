#pragma once

#include <functional>
#include <string>

#include "nc/nc_geometry.h"

namespace tolvex {

// Paths closer than this are the same: far below what a machine can cut, and below the four
// decimals the reports print.
inline constexpr double kSamePathDistance = 0.00005;

// What the alignment compares a block by: its text without comments, blanks and block number
// (an N word at its start). A block with nothing left takes no part in the alignment.
std::string NormalizedBlockText(const kNcGeometry& geometry, int block);

// Why a block of the new program has a path of its own.
enum class DifferenceKind {
    Inserted,  // the block is new: no block of the old program stands where it stands
    Changed,   // the block replaces old blocks (oldFirst to oldLast)
    Removed,   // old blocks (oldFirst to oldLast) are gone just before this block
    Moved,     // the block is as it was, but an earlier change moved its path
};

// One block of the new program whose machine path differs from the old program's there.
struct PathDifference {
    DifferenceKind kind = DifferenceKind::Changed;
    int newLine = 0;   // the new program's line (for Removed, where the old blocks were)
    int oldFirst = 0;  // the old program's lines it replaces or lost; 0 when none
    int oldLast = 0;
    // How far the block's path lies from the old program's path there, at most.
    double deviation = 0;
    // What the block does now, in words (see explain_texts.h): "rapid to (5, 0, 5)".
    std::string path;
    // Blocks after this one, as they were in the old program, whose paths this change moved,
    // and by how much at most.
    int movedBlocks = 0;
    double movedBy = 0;
    // The path is the same, but made at other rates: rapid where it fed, or the other way.
    bool ratesChanged = false;
};

struct PathComparison {
    int differences = 0;  // blocks reported
    int movedBlocks = 0;  // blocks moved by the reported changes
    double largest = 0;   // the largest distance between the two paths
    int largestLine = 0;  // the new program's line where it is; 0 when the paths are the same

    bool Same() const { return differences == 0; }
};

// Compares the machine paths of two programs. Their blocks are matched by an alignment of their
// normalized texts, as a line diff matches lines, so that a block inserted, removed or changed
// does not make every later block differ. Each block of the new program whose path differs is
// handed to `report`, in line order: a changed or inserted block with its own path, or the
// place where removed blocks were; blocks that are as they were but moved by a change before
// them are counted with that change. Blocks whose texts differ but whose paths are the same
// (X10. and X10.000) make no difference; the same path made at other rates (G00 for G01) does.
// Memory grows with the number of blocks, time about with it too when the programs are alike.
PathComparison ComparePaths(const kNcGeometry& oldProgram, const kNcGeometry& newProgram,
                            const std::function<void(const PathDifference&)>& report);

}  // namespace tolvex
