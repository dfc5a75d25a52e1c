/*
 * Stores each block's text as an offset into the shared program text when IsSharedLine allows it,
 * and otherwise as a kCopied-tagged place in copies_. append publishes the count on every call,
 * and settled_ only every kSettleEvery entries, so that at can skip reading the count for most
 * indices.
 */
#include "nc/block_texts.h"

#include <cstring>
#include <functional>

namespace tolvex {

void BlockTexts::Share(std::shared_ptr<const std::string> text) {
    shared_ = std::move(text);
}

bool BlockTexts::IsSharedLine(std::string_view text) const {
    if (!shared_ || text.empty()) {
        return false;
    }
    const char* const begin = shared_->data();
    const char* const end = begin + shared_->size();
    const std::less_equal<const char*> notAfter;
    // std::less_equal orders any two pointers, even when `text` lies outside the shared buffer.
    if (!notAfter(begin, text.data()) || !notAfter(text.data() + text.size(), end)) {
        return false;
    }
    const void* lineFeed = std::memchr(text.data(), '\n', text.size());
    if (lineFeed == nullptr) {
        // Without a line feed, the text counts as a line only if it reaches the end of the shared
        // text.
        return text.data() + text.size() == end;
    }
    return static_cast<const char*>(lineFeed) == text.data() + text.size() - 1;
}

void BlockTexts::append(std::string_view text) {
    if (IsSharedLine(text)) {
        entries_.push_back(static_cast<std::uint64_t>(text.data() - shared_->data()));
    } else {
        entries_.push_back(kCopied | copies_.add(text));
    }
    const int count = static_cast<int>(entries_.size());
    size_.value = count;
    if (count % kSettleEvery == 0) {
        settled_ = count;
    }
}

std::string_view BlockTexts::at(int index) const {
    if (index < 0 || (index >= settled_ && index >= size())) {
        return {};
    }
    const std::uint64_t entry = entries_[static_cast<std::size_t>(index)];
    if ((entry & kCopied) != 0) {
        return copies_.at(entry & ~kCopied);
    }
    // The line feed that ended the text when it was appended marks its end again: with shared text
    // "G1 X1\nG0\n", offset 6 gives "G0\n".
    const std::string_view rest = std::string_view(*shared_).substr(entry);
    const std::size_t lineFeed = rest.find('\n');
    return rest.substr(0, lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1);
}

void BlockTexts::reserve(int entries) {
    entries_.reserve(static_cast<std::size_t>(entries > 0 ? entries : 0));
}

}  // namespace tolvex
