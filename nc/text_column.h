#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// Many short texts appended one after another, kept in one buffer: a million-block program
// has a text per block in every word column, and a string object each would dwarf the text.
class TextColumn {
  public:
    void append(std::string_view text);
    // Appends `first` immediately followed by `second` as one text.
    void append(std::string_view first, std::string_view second);

    int size() const { return static_cast<int>(ends.size()); }
    // The text of entry `index`; "" outside the column. Valid until the next append.
    std::string_view at(int index) const;
    std::string_view last() const { return at(size() - 1); }

  private:
    std::string buffer;
    std::vector<std::size_t> ends;  // ends[i] is one past the last byte of entry i
};

}  // namespace tolvex
