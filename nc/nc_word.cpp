#include "nc/nc_word.h"

#include "util/text.h"

namespace tolvex {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

kNcWord::kNcWord(std::string_view letter, int format) : address(letter), realFormat(format) {}

std::string kNcWord::lastText() const {
    return std::string(texts.last());
}

int kNcWord::addValue(double value, int digits) {
    add(value);
    texts.append(address, realFormat != 0 ? realToText(value, digits)
                                          : intToText(truncateToInt(value), digits));
    return textCount();
}

std::string kNcWord::numberText(std::string_view blockText) const {
    return std::string(numberSpan(blockText));
}

int kNcWord::addFromText(std::string_view blockText) {
    const std::string_view number = numberSpan(blockText);
    if (number.empty()) {
        add(NoValue);
        texts.append({});
    } else {
        add(textToNumber(number, 1));
        texts.append(address, number);
    }
    return textCount();
}

// The number after the first address letter is one contiguous piece of the block, so it is
// returned as a view into `blockText` and the per-block scan copies nothing.
std::string_view kNcWord::numberSpan(std::string_view blockText) const {
    const std::size_t at = blockText.find(address);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view after = blockText.substr(at + address.size());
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
