#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvex {

// Where each capital letter first appears in a block's text, found in one pass over it: every
// column of a block looks for its own letter, and one pass answers them all.
class LetterIndex {
  public:
    explicit LetterIndex(std::string_view text) {
        first_.fill(kAbsent);
        const std::size_t size = text.size() < kAbsent ? text.size() : kAbsent;
        for (std::size_t i = 0; i < size; ++i) {
            const auto letter = static_cast<unsigned char>(text[i] - 'A');
            if (letter < first_.size() && first_[letter] == kAbsent) {
                first_[letter] = static_cast<std::uint32_t>(i);
            }
        }
        // Past what the index holds, the text is searched as it is.
        beyond_ = size < text.size();
    }

    // The position of the first `letter` ('A' to 'Z') in `text`, the text indexed; npos when
    // it has none.
    std::size_t Find(std::string_view text, char letter) const {
        const std::uint32_t at = first_[static_cast<std::size_t>(letter - 'A')];
        if (at != kAbsent) {
            return at;
        }
        return beyond_ ? text.find(letter, kAbsent) : std::string_view::npos;
    }

    bool Has(std::string_view text, char letter) const {
        return Find(text, letter) != std::string_view::npos;
    }

  private:
    static constexpr std::uint32_t kAbsent = UINT32_MAX;

    std::array<std::uint32_t, 26> first_;
    bool beyond_ = false;
};

}  // namespace tolvex
