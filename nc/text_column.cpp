/*
 * Appends add bytes to the one buffer and record its new size; a read slices from the previous
 * entry's end to its own.
 */
#include "nc/text_column.h"

namespace tolvex {

void TextColumn::append(std::string_view text) {
    buffer.append(text);
    ends.push_back(buffer.size());
}

void TextColumn::append(std::string_view first, std::string_view second) {
    buffer.append(first);
    buffer.append(second);
    ends.push_back(buffer.size());
}

std::string_view TextColumn::at(int index) const {
    if (index < 0 || index >= size()) {
        return {};
    }
    const auto i = static_cast<std::size_t>(index);
    // Entry 0 starts at byte 0: with ends {3, 7}, entry 1 is bytes 3 to 7.
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(buffer).substr(begin, ends[i] - begin);
}

}  // namespace tolvex
