#pragma once

#include <functional>
#include <string_view>

#include "cli/loaded_program.h"

namespace tolvex {

// What --dump prints: a header row; one tab-separated row per block from block 0, each column
// read at the block's own index, with the block's pen kind last; then the row
// "extents MINX MAXX MINY MAXY". Numbers have four decimals. The text goes to `write` in pieces
// of about a mebibyte that end at a row's end, so a long program's table is never held whole.
void WriteDumpReport(const LoadedProgram& program,
                     const std::function<void(std::string_view)>& write);

}  // namespace tolvex
