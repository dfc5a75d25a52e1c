#include "analysis/written_numbers.h"

#include <cmath>
#include <cstddef>

#include "nc/nc_word.h"
#include "util/text.h"

namespace tolvex {

namespace {

constexpr std::string_view kCheckedLetters = "XYZIJKF";
// Fewer digits than this before the point cannot exceed the bound.
constexpr int kDigitsOfTheBound = 10;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The exponent written right after a number: "E", an optional sign and at least one digit.
std::string_view exponentAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != 'E') {
        return {};
    }
    std::size_t end = at + 1;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    const std::size_t digits = end;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end > digits ? text.substr(at, end - at) : std::string_view();
}

}  // namespace

bool IsOutOfRange(double value) {
    return !(std::fabs(value) <= kLargestProgramNumber);
}

std::string LettersOutOfRange(std::string_view text) {
    std::string letters;
    for (const char letter : kCheckedLetters) {
        const kNcWord word(std::string_view(&letter, 1), 1);
        const std::string number = word.numberText(text);
        // A variable reference ("$FAST_FEED") has no number of its own.
        if (number.empty() || number.front() == '$') {
            continue;
        }
        const std::size_t end = text.find(letter) + 1 + number.size();
        const std::string written = number + std::string(exponentAt(text, end));
        if (IsOutOfRange(textToNumber(written, 1))) {
            letters += letter;
        }
    }
    return letters;
}

bool MayHoldLargeNumber(std::string_view blockText) {
    int run = 0;
    char before = ' ';
    for (const char c : blockText) {
        if (IsDigit(c)) {
            if (++run >= kDigitsOfTheBound) {
                return true;
            }
        } else {
            if (c == 'E' && (IsDigit(before) || before == '.')) {
                return true;
            }
            run = 0;
        }
        before = c;
    }
    return false;
}

}  // namespace tolvex
