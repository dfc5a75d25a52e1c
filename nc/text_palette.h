#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "nc/palette_column.h"
#include "nc/stable_array.h"

namespace tolvex {

// One text per entry where the entries repeat a few texts (a feed carried from block to block):
// each distinct text is kept once and an entry is the small number of its text.
class TextPalette {
  public:
    void append(std::string_view text);
    // The newest entry's text once more; "" on an empty column.
    void appendLast();

    int size() const { return static_cast<int>(entries_.size()); }
    // The text of entry `index`; "" outside the column. Valid as long as the column.
    std::string_view at(int index) const;
    void reserve(int entries);

  private:
    PaletteColumn<std::int32_t> entries_;
    // Node-based, so the texts stay where they are as more are added; and the list of them
    // does not move either, for readers on another thread.
    std::unordered_map<std::string, std::int32_t> ids_;
    StableArray<const std::string*> texts_;
};

}  // namespace tolvex
