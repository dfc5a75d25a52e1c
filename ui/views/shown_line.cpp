/*
 * Turns one row of program text into what the window shows. The row is cut at kLongestShownLine
 * bytes, backed up to a character boundary, and each carriage return is swapped for a visible
 * symbol. An ellipsis goes after a cut row.
 */
#include "ui/views/shown_line.h"

namespace tolvex {

namespace {

constexpr std::string_view kCarriageReturnSymbol = "\u240D";
constexpr std::string_view kEllipsis = "\u2026";

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool appendShownLine(std::string_view row, std::string& out) {
    const bool cut = row.size() > kLongestShownLine;
    if (cut) {
        std::size_t shown = kLongestShownLine;
        // row[shown] is the first byte left out. Stepping back past continuation bytes keeps a
        // character whole: a 3-byte character starting at 16383 gives shown 16383, and the
        // character is dropped whole.
        while (shown > 0 && isContinuationByte(row[shown])) {
            --shown;
        }
        row = row.substr(0, shown);
    }
    // Copies each run between carriage returns, then the symbol; a row without one goes out in a
    // single append.
    for (std::size_t at = 0;;) {
        const std::size_t cr = row.find('\r', at);
        out.append(row.substr(at, cr == std::string_view::npos ? std::string_view::npos : cr - at));
        if (cr == std::string_view::npos) {
            break;
        }
        out.append(kCarriageReturnSymbol);
        at = cr + 1;
    }
    if (cut) {
        out.append(kEllipsis);
    }
    return cut;
}

}  // namespace tolvex
