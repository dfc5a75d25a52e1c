#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvex {

// Laying out a single line of megabytes takes an editor minutes; longer lines are shown up to
// this many bytes, followed by "…".
inline constexpr std::size_t kLongestShownLine = 16384;

// One row of program text (UTF-8, without its line feed) as the window shows it, appended to
// `out`: a carriage return that does not end the line becomes the symbol U+240D, so that row k
// stays block k; a row longer than kLongestShownLine bytes is cut there, never inside a
// character, and "…" added. Returns whether the row was cut.
bool appendShownLine(std::string_view row, std::string& out);

}  // namespace tolvex
