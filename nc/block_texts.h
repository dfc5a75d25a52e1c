#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nc/relaxed_value.h"
#include "nc/text_arena.h"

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
    int size() const { return size_.value; }
    // The text of entry `index`; "" outside. Valid as long as the texts.
    std::string_view at(int index) const;
    void reserve(int entries);

  private:
    // Whether `text` is one whole line of the shared text: it starts there, and ends at its
    // first line feed, or without one at the end of the shared text.
    bool IsSharedLine(std::string_view text) const;

    std::shared_ptr<const std::string> shared_;
    // Copies, which stay where they are while more are added: another thread may read the
    // texts of the entries it was told of while this one appends (the entries reserved).
    TextArena copies_;
    // An offset into the shared text, or with kCopied set, a place in copies_.
    std::vector<std::uint64_t> entries_;
    // The count, written at every append, apart from what readers on another thread look at;
    // and a bound below it that changes seldom, which spares most reads a look at the count.
    LoneRelaxedValue<int> size_;
    RelaxedValue<int> settled_ = 0;

    static constexpr std::uint64_t kCopied = std::uint64_t{1} << 63;
    static constexpr int kSettleEvery = 4096;
};

}  // namespace tolvex
