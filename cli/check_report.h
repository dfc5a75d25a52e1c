#pragma once

#include <string>

#include "cli/loaded_program.h"

namespace tolvex {

struct CheckReport {
    std::string text;
    bool hasFindings = false;
};

// What --check prints for one program, named by `path`: the line
// "PATH: N blocks, X [MIN, MAX], Y [MIN, MAX]", then "PATH:LINE: MESSAGE" for each arc the full
// drawing marks as failed, in block order, and last for the comment syntax error that ended the
// load. Numbers have four decimals.
CheckReport MakeCheckReport(const std::string& path, const LoadedProgram& program);

}  // namespace tolvex
