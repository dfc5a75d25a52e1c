#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "analysis/path_comparison.h"
#include "cli/loaded_program.h"

namespace tolvex {

// One line of --diff for a difference, without its line end: "NEW:LINE: " and the difference
// in words (DescribeDifference).
std::string DiffLine(std::string_view oldName, std::string_view newName,
                     const PathDifference& difference);

// The summary line (DescribeComparison).
std::string DiffSummary(std::string_view oldName, std::string_view newName,
                        const PathComparison& comparison);

// What --diff prints: a DiffLine per difference, in the new program's line order, then the
// summary. Returns the comparison.
PathComparison WriteDiffReport(std::string_view oldName, const LoadedProgram& oldProgram,
                               std::string_view newName, const LoadedProgram& newProgram,
                               const std::function<void(std::string_view)>& write);

}  // namespace tolvex
