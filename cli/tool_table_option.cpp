/*
 * Turns the --tools option into tool offsets. Without the option the table is empty; with it, the
 * file goes through ReadToolTableFile and any error is passed to `err`.
 */
#include "cli/tool_table_option.h"

#include <string>

#include "machine/tool_table.h"
#include "util/quoted_name.h"

namespace tolvex {

std::optional<std::vector<ToolOffset>> LoadToolsOption(
    const Options& options, const std::function<void(std::string_view)>& err) {
    if (!options.toolsGiven) {
        return std::vector<ToolOffset>();
    }
    const ToolTableFile table = ReadToolTableFile(options.toolsPath, quotedName);
    if (!table.error.empty()) {
        err("tolvex: " + table.error + "\n");
        return std::nullopt;
    }
    return ToolOffsetsOf(table.entries);
}

}  // namespace tolvex
