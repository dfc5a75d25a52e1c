#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cli/loaded_program.h"
#include "machine/machine_options.h"

namespace tolvex {

// What --explain prints for line `line` (1 to the program's line count) of a program named
// `name`: "NAME:LINE: TEXT", the block as read, then the explanation's sections (see
// ExplanationText). The feed variables come from the program's text, the findings from the
// whole program.
// Names are quoted (quotedName) and the program's bytes escaped (escapedText) for a terminal.
// The machine path is read under `options`.
void WriteExplainReport(std::string_view name, const LoadedProgram& program, int line,
                        double rapidRate, const std::function<void(std::string_view)>& write,
                        const MachineOptions& options = {});

}  // namespace tolvex
