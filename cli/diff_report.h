#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "analysis/path_comparison.h"
#include "cli/loaded_program.h"

namespace tolvex {

// One line of --diff for a difference, without its line end:
//     NEW:7: changed from OLD:7, up to 0.5000 off the old path: arc to (40, 0.5, -1)
//     NEW:5: inserted, up to 5.0000 off the old path: rapid to (5, 0, 5); moves 3 blocks after it
//         by up to 5.0000
//     NEW:9: OLD:8 removed, which went up to 3.0000 off the new path
//     NEW:12: moved by up to 1.0000 (as OLD:11): feed to (10, 1, 0)
//     NEW:4: inserted, on the old path: no move; moves 6 blocks after it by up to 20.6155
std::string DiffLine(std::string_view oldName, std::string_view newName,
                     const PathDifference& difference);

// The summary line: "OLD -> NEW: same path", or "OLD -> NEW: 2 blocks differ, 3 more moved;
// largest deviation 0.5000 at NEW:7".
std::string DiffSummary(std::string_view oldName, std::string_view newName,
                        const PathComparison& comparison);

// What --diff prints: a DiffLine per difference, in the new program's line order, then the
// summary. Returns the comparison.
PathComparison WriteDiffReport(std::string_view oldName, const LoadedProgram& oldProgram,
                               std::string_view newName, const LoadedProgram& newProgram,
                               const std::function<void(std::string_view)>& write);

}  // namespace tolvex
