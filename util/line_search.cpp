#include "util/line_search.h"

#include <algorithm>

#include "util/encoding.h"

namespace tolvex {

LineSearch::LineSearch(std::string_view text, bool matchCase) : matchCase_(matchCase) {
    if (matchCase) {
        text_.assign(text);
    } else {
        upperCaseText(text, text_);
    }
    // Upper-casing can change a letter's length in bytes but never moves a line feed past
    // another, so the lines are counted on the folded text.
    lineStarts_.reserve(static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
    lineStarts_.push_back(0);
    for (std::size_t at = text_.find('\n'); at != std::string::npos;
         at = text_.find('\n', at + 1)) {
        lineStarts_.push_back(at + 1);
    }
    // A final line feed ends the last line rather than starting an empty one.
    if (lineStarts_.size() > 1 && lineStarts_.back() == text_.size()) {
        lineStarts_.pop_back();
    }
}

int LineSearch::LineAt(std::size_t position) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(after - lineStarts_.begin());
}

std::size_t LineSearch::StartOf(int line) const {
    if (line < 1) {
        return 0;
    }
    if (line > LineCount()) {
        return text_.size();
    }
    return lineStarts_[static_cast<std::size_t>(line - 1)];
}

int LineSearch::Find(std::string_view needle, int fromLine, SearchDirection direction) const {
    if (needle.empty() || needle.find('\n') != std::string_view::npos) {
        return 0;
    }
    std::string folded;
    if (!matchCase_) {
        upperCaseText(needle, folded);
        needle = folded;
    }
    const std::string_view text = text_;
    fromLine = std::clamp(fromLine, 0, LineCount());
    std::size_t found = std::string_view::npos;
    if (direction == SearchDirection::Forward) {
        found = text.find(needle, StartOf(fromLine + 1));
        if (found == std::string_view::npos) {
            found = text.find(needle);
        }
    } else {
        // A match that starts before the line cannot reach into it: no needle holds a line feed.
        const std::size_t start = StartOf(fromLine);
        if (start > 0) {
            found = text.rfind(needle, start - 1);
        }
        if (found == std::string_view::npos) {
            found = text.rfind(needle);
        }
    }
    return found == std::string_view::npos ? 0 : LineAt(found);
}

}  // namespace tolvex
