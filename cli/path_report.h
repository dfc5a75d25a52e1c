#pragma once

#include <functional>
#include <string_view>

#include "cli/loaded_program.h"
#include "cli/options.h"
#include "machine/machine_options.h"

namespace tolvex {

// What --path prints: the machine path, one row per move in order, each with the line of its
// block. As text, a header "line kind x y z cx cy cz" and tab-separated rows; the kind is rapid,
// feed, cw, ccw or dwell, numbers have four decimals and the centre columns are empty for all
// but arcs. As JSON, an array of objects with the same names (a centre of null but for arcs).
// A block without a cycle that stays where it is makes no row, unless it dwells. The text goes
// to `write` in pieces of about a mebibyte. With a tool table in `options` the moves are those
// of the tool's centre under cutter compensation (ToolCentreReader): the arc round an outside
// corner is a row of the block after the corner.
void WritePathReport(const LoadedProgram& program, CheckFormat format,
                     const std::function<void(std::string_view)>& write,
                     const MachineOptions& options = {});

}  // namespace tolvex
