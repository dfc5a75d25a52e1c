#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// The text of every block. A program loaded from a file is kept once, as the file's text: a
// block whose text is a whole line of it, line feed included, is stored as where that line
// starts. Any other text (a line the loader rewrote, a text handed in directly) is copied into
// a side buffer.
class BlockTexts {
  public:
    // The program text that appended texts may lie in; kept alive as long as this.
    void Share(std::shared_ptr<const std::string> text);

    void append(std::string_view text);
    int size() const { return static_cast<int>(entries_.size()); }
    // The text of entry `index`; "" outside. Valid until the next append.
    std::string_view at(int index) const;
    void reserve(int entries);

  private:
    // Whether `text` is one whole line of the shared text: it starts there, and ends at its
    // first line feed, or without one at the end of the shared text.
    bool IsSharedLine(std::string_view text) const;

    std::shared_ptr<const std::string> shared_;
    // Copies, each a length of eight bytes followed by the text.
    std::string copies_;
    // An offset into the shared text, or with kCopied set, into copies_.
    std::vector<std::uint64_t> entries_;

    static constexpr std::uint64_t kCopied = std::uint64_t{1} << 63;
};

}  // namespace tolvex
