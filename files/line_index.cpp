/*
 * Builds and queries a table of the byte offsets where each row starts: starts_ has one entry per
 * row, the first always 0, and each later entry sits one past a line feed. Build counts the feeds
 * first and then records them, looking at the cancel flag every few megabytes. LineCount and Row
 * only read the table afterwards, and Row refuses a text whose size differs from the one indexed.
 */
#include "files/line_index.h"

#include <algorithm>
#include <cstring>

namespace tolvex {

namespace {

// Bytes between two looks at the cancel flag.
constexpr std::size_t kCancelCheckBytes = std::size_t{4} << 20;

}  // namespace

int LineIndex::LineCount() const {
    // A text ending in a line feed has a last start equal to its size: "ab\n" gives starts {0, 3},
    // so two rows but one line.
    const bool emptyLastRow = starts_.back() == size_;
    return RowCount() - (emptyLastRow ? 1 : 0);
}

std::string_view LineIndex::Row(std::string_view text, int row) const {
    // A text of another size cannot be the one indexed, so its offsets would point at the wrong
    // bytes.
    if (row < 1 || row > RowCount() || text.size() != size_) {
        return {};
    }
    const auto k = static_cast<std::size_t>(row - 1);
    const std::size_t begin = starts_[k];
    // The last row runs to the end of the text, with no line feed after it.
    if (k + 1 == starts_.size()) {
        return text.substr(begin);
    }
    std::size_t end = starts_[k + 1] - 1;  // the line feed
    // The end > begin test keeps an empty row from stepping back before its start. For "ab\r\n",
    // row 1 ends at 3, then at 2, which gives "ab".
    if (end > begin && text[end - 1] == '\r') {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool LineIndex::Build(std::string_view text, const std::atomic<bool>& cancel) {
    Clear();
    // Counted first, so that the starts of millions of rows are stored without ever moving.
    std::size_t feeds = 0;
    for (std::size_t at = 0; at < text.size(); at += kCancelCheckBytes) {
        if (cancel.load(std::memory_order_relaxed)) {
            return false;
        }
        const std::string_view piece = text.substr(at, kCancelCheckBytes);
        feeds += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
    }
    starts_.reserve(feeds + 1);
    const char* const data = text.data();
    std::size_t begin = 0;
    std::size_t nextCheck = kCancelCheckBytes;
    // The ternary ends the loop once begin reaches the size, as happens after a final line feed,
    // so memchr is never given a zero length past the end.
    while (const void* found = text.size() > begin
                                   ? std::memchr(data + begin, '\n', text.size() - begin)
                                   : nullptr) {
        const auto feed = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        if (feed - begin > longest_) {
            longest_ = feed - begin;
            // starts_.size() before the push is the number of the row that the feed just ended;
            // the first feed gives row 1.
            longestRow_ = static_cast<int>(starts_.size());
        }
        begin = feed + 1;
        starts_.push_back(begin);
        if (begin >= nextCheck) {
            if (cancel.load(std::memory_order_relaxed)) {
                // Clearing here drops the partial table, so a cancelled build leaves the same
                // state as a fresh index.
                Clear();
                return false;
            }
            nextCheck = begin + kCancelCheckBytes;
        }
    }
    // The bytes after the last feed form the last row, which may be empty.
    if (text.size() - begin > longest_) {
        longest_ = text.size() - begin;
        longestRow_ = static_cast<int>(starts_.size());
    }
    size_ = text.size();
    return true;
}

void LineIndex::Clear() {
    // One start at 0, because an empty text still has one empty row.
    starts_.assign(1, 0);
    starts_.shrink_to_fit();
    size_ = 0;
    longest_ = 0;
    longestRow_ = 1;
}

}  // namespace tolvex
