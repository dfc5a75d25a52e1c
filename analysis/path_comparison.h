#pragma once

#include <functional>
#include <string>
#include <string_view>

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
    bool complete = true;  // false when the comparison was stopped before the end
    int differences = 0;   // blocks reported
    int movedBlocks = 0;   // blocks moved by the reported changes
    double largest = 0;    // the largest distance between the two paths
    int largestLine = 0;   // the new program's line where it is; 0 when the paths are the same

    bool Same() const { return complete && differences == 0; }
};

// Compares the machine paths of two programs. Their blocks are matched by an alignment of their
// normalized texts, as a line diff matches lines, so that a block inserted, removed or changed
// does not make every later block differ. Each block of the new program whose path differs is
// handed to `report`, in line order: a changed or inserted block with its own path, or the
// place where removed blocks were; blocks that are as they were but moved by a change before
// them are counted with that change. Blocks whose texts differ but whose paths are the same
// (X10. and X10.000) make no difference; the same path made at other rates (G00 for G01) does.
// Memory grows with the number of blocks, time about with it too when the programs are alike.
// `keepGoing`, when given, is asked every few thousand blocks; false stops the comparison there.
PathComparison ComparePaths(const kNcGeometry& oldProgram, const kNcGeometry& newProgram,
                            const std::function<void(const PathDifference&)>& report,
                            const std::function<bool()>& keepGoing = {});

// A difference in words, as --diff prints it after "NEW:LINE: " and the window lists it; the
// old program's lines are written `oldName:LINE`:
//     changed from old.nc:7, up to 0.5000 off the old path: arc to (40, 0.5, -1)
//     inserted, up to 5.0000 off the old path: rapid to (5, 0, 5); moves 3 blocks after it by
//         up to 5.0000
//     old.nc:8 removed, which went up to 3.0000 off the new path
//     moved by up to 1.0000 (as old.nc:11): feed to (10, 1, 0)
//     inserted, on the old path: no move; moves 6 blocks after it by up to 20.6155
std::string DescribeDifference(const PathDifference& difference, std::string_view oldName);
// The comparison in a line: "OLD -> NEW: same path", or "OLD -> NEW: 2 blocks differ, 3 more
// moved; largest deviation 0.5000 at NEW:7".
std::string DescribeComparison(const PathComparison& comparison, std::string_view oldName,
                               std::string_view newName);

}  // namespace tolvex
