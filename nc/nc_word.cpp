#include "nc/nc_word.h"

#include <cstring>
#include <functional>

#include "util/text.h"

namespace tolvex {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `part` lies in `text`'s storage, so that rewriting `text` would change it.
bool Overlaps(std::string_view part, const std::string& text) {
    const std::less_equal<const char*> notAfter;
    return !part.empty() && notAfter(text.data(), part.data()) &&
           notAfter(part.data(), text.data() + text.size());
}

}  // namespace

kNcWord::kNcWord(std::string_view letter, int format) : address(letter), realFormat(format) {}

int kNcWord::addValue(double value, int digits) {
    add(value);
    lastText_ = address;
    lastText_ +=
        realFormat != 0 ? realToText(value, digits) : intToText(truncateToInt(value), digits);
    ++textCount_;
    SetCarry();
    return textCount_;
}

// A text written from a number reads back as itself unless the formatting made something that
// is not a number ("nan"), so what a carry appends is worked out once here.
void kNcWord::SetCarry() {
    const std::string_view number = numberSpan(lastText_);
    carryValue_ = number.empty() ? NoValue : textToNumber(number, 1);
    carryKeepsText_ =
        number.empty() ? lastText_.empty() : number.size() + address.size() == lastText_.size();
}

int kNcWord::addFromNumber(std::string_view number) {
    // The word of the entry before, written again, reads as that entry did.
    if (carryKeepsText_ && !number.empty() && lastText_.size() == address.size() + number.size() &&
        std::string_view(lastText_).substr(address.size()) == number) {
        return addCarried();
    }
    if (number.empty()) {
        add(NoValue);
        lastText_.clear();
        carryValue_ = NoValue;
    } else {
        carryValue_ = textToNumber(number, 1);
        add(carryValue_);
        if (Overlaps(number, lastText_)) {
            lastText_ = address + std::string(number);
        } else {
            lastText_.assign(address);
            lastText_.append(number);
        }
    }
    // A word's text found again in itself is the same word.
    carryKeepsText_ = true;
    ++textCount_;
    return textCount_;
}

int kNcWord::addCarried() {
    if (!carryKeepsText_) {
        return addFromText(std::string(lastText_));
    }
    add(carryValue_);
    ++textCount_;
    return textCount_;
}

// The number after the first address letter is one contiguous piece of the block, so it is
// returned as a view into `blockText` and the per-block scan copies nothing.
std::string_view wordNumberSpan(std::string_view blockText, std::string_view address) {
    std::size_t at;
    if (address.size() == 1) {
        const void* found = blockText.empty()
                                ? nullptr
                                : std::memchr(blockText.data(), address[0], blockText.size());
        if (found == nullptr) {
            return {};
        }
        at = static_cast<std::size_t>(static_cast<const char*>(found) - blockText.data());
    } else {
        at = blockText.find(address);
        if (at == std::string_view::npos) {
            return {};
        }
    }
    return wordNumberSpanAt(blockText, at, address.size());
}

std::string_view wordNumberSpanAt(std::string_view blockText, std::size_t at,
                                  std::size_t addressLength) {
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view after = blockText.substr(at + addressLength);
    if (!after.empty() && after.front() == '$') {
        // A variable reference takes the rest of the block, blanks and later words included.
        return after;
    }
    int points = 0;
    std::size_t length = 0;
    for (; length < after.size(); ++length) {
        const char c = after[length];
        const bool signFirst = length == 0 && (c == '+' || c == '-');
        if (c == '.') {
            ++points;
        }
        if (!(signFirst || isDigit(c) || c == '.') || points > 1) {
            break;
        }
    }
    return after.substr(0, length);
}

}  // namespace tolvex
