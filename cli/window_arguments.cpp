/*
 * Reads the window's arguments. Each --line takes its value, the first other argument becomes the
 * path, and SplitFileAndLine then removes any ":LINE" ending. A --line option wins over a line
 * taken from FILE:LINE, and the last valid --line given counts.
 */
#include "cli/window_arguments.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "util/quoted_name.h"
#include "util/text.h"

namespace tolvex {

namespace {

constexpr std::string_view kLineOption = "--line";

// A line number: digits only, 1 or more, no sign.
bool readLine(std::string_view text, int& line) {
    // The digit check turns away signs and stray characters. from_chars then catches values too
    // large for an int, such as "99999999999", and the final test turns away 0.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
    return error == std::errc() && end == text.data() + text.size() && line >= 1;
}

bool exists(std::string_view path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

}  // namespace

FileAndLine SplitFileAndLine(std::string_view arg) {
    FileAndLine named{std::string(arg), 0};
    const std::size_t colon = arg.rfind(':');
    int line = 0;
    if (colon != std::string_view::npos && !exists(arg) && readLine(arg.substr(colon + 1), line)) {
        named.path.resize(colon);
        named.line = line;
    }
    return named;
}

int LineNumberOf(std::string_view text) {
    int line = 0;
    return readLine(text, line) ? line : 0;
}

bool IsWindowOption(std::string_view arg) {
    return arg == kLineOption || arg.starts_with("--line=");
}

WindowTarget ParseWindowArguments(const std::vector<std::string_view>& args) {
    WindowTarget target;
    int lineOption = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (IsWindowOption(arg)) {
            std::string_view value;
            if (arg == kLineOption) {
                if (i + 1 >= args.size()) {
                    target.error = "option '--line' needs a line number";
                    return target;
                }
                value = args[++i];
            } else {
                // kLineOption.size() + 1 is 7, so "--line=5" leaves "5".
                value = arg.substr(kLineOption.size() + 1);
            }
            if (!readLine(value, lineOption)) {
                target.error = withPrefix("invalid line number ", inQuotes(value)) + " for --line";
                return target;
            }
            continue;
        }
        // Only the first argument that is not an option is kept; later ones are ignored.
        if (target.path.empty()) {
            target.path = std::string(arg);
        }
    }
    const FileAndLine named = SplitFileAndLine(target.path);
    target.path = named.path;
    target.line = named.line;
    // lineOption is nonzero only after a valid --line, and in that case it replaces the line from
    // FILE:LINE.
    if (lineOption > 0) {
        target.line = lineOption;
    }
    return target;
}

}  // namespace tolvex
