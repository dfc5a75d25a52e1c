/*
 * Keeps each distinct text once, as a key of the map, and stores per entry only the number of its
 * text; append tries the newest entry's text first, then the map, numbering new texts in the order
 * they first arrive.
 */
#include "nc/text_palette.h"

namespace tolvex {

void TextPalette::append(std::string_view text) {
    // A repeat of the newest text skips the map lookup and the string copy.
    if (!entries_.empty() &&
        *texts_[static_cast<std::size_t>(entries_[entries_.size() - 1])] == text) {
        appendLast();
        return;
    }
    const auto [slot, added] =
        ids_.try_emplace(std::string(text), static_cast<std::int32_t>(texts_.size()));
    if (added) {
        // The number given is texts_'s size before this push, so texts_[number] points at this
        // key.
        texts_.push_back(&slot->first);
    }
    entries_.push_back(slot->second);
}

void TextPalette::appendLast() {
    if (entries_.empty()) {
        append({});
        return;
    }
    entries_.push_back(entries_[entries_.size() - 1]);
}

std::string_view TextPalette::at(int index) const {
    if (index < 0 || index >= size()) {
        return {};
    }
    return *texts_[static_cast<std::size_t>(entries_[static_cast<std::size_t>(index)])];
}

void TextPalette::reserve(int entries) {
    entries_.reserve(static_cast<std::size_t>(entries > 0 ? entries : 0));
}

}  // namespace tolvex
