#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvex {

// Where the rows of a program text start, so that a view reaches any row at once however long
// the text is. Rows are what an editor shows: a new row after every line feed, so a text that
// ends with a line feed has an empty last row. Row k (1-based) is program line k.
class LineIndex {
  public:
    // 1 for an empty text.
    int RowCount() const { return static_cast<int>(starts_.size()); }
    // The lines of the text: the rows, less an empty last one.
    int LineCount() const;
    // Row `row` of `text` (the text this index was made from) without its line feed and the
    // carriage return right before one; "" outside 1 to RowCount().
    std::string_view Row(std::string_view text, int row) const;
    // Bytes of the longest row, line feed not counted, and that row's number.
    std::size_t LongestRow() const { return longest_; }
    int LongestRowNumber() const { return longestRow_; }

    // Indexes `text`; false, with the index left empty, when `cancel` was set meanwhile.
    bool Build(std::string_view text, const std::atomic<bool>& cancel);
    void Clear();

  private:
    std::vector<std::size_t> starts_ = {0};
    std::size_t size_ = 0;
    std::size_t longest_ = 0;
    int longestRow_ = 1;
};

}  // namespace tolvex
