#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "machine/machine_options.h"

namespace tolvex {

// The tool table --tools names: none (an empty table) without the option; nullopt when the file
// cannot be read or a line of it is no tool entry, after `err` got "tolvex: " and the reason,
// which names the file and the line.
std::optional<std::vector<ToolOffset>> LoadToolsOption(
    const Options& options, const std::function<void(std::string_view)>& err);

}  // namespace tolvex
