#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

enum class SearchDirection { Forward, Backward };

// A program's text made ready for finding the lines that hold a piece of text. It is prepared
// once (folded to upper case unless the case must match, and its line starts counted), so that
// each later search is one scan of the bytes, also over a million lines. Lines are 1-based.
class LineSearch {
  public:
    LineSearch(std::string_view text, bool matchCase);

    // The line holding `needle` nearest after `fromLine` (Forward) or before it (Backward),
    // going round the end of the text and so finishing at `fromLine` itself; 0 when no line
    // holds it. An empty needle, or one that spans a line end, is found nowhere. `fromLine` 0
    // starts before the first line.
    int Find(std::string_view needle, int fromLine, SearchDirection direction) const;

    int LineCount() const { return static_cast<int>(lineStarts_.size()); }
    bool MatchCase() const { return matchCase_; }

  private:
    int LineAt(std::size_t position) const;
    // Where the 1-based `line` starts; the text's size past the last line.
    std::size_t StartOf(int line) const;

    bool matchCase_;
    std::string text_;
    std::vector<std::size_t> lineStarts_;
};

}  // namespace tolvex
