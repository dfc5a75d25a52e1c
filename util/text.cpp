#include "util/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace tolvex {

namespace {

constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsNumber(char c) {
    return c == '+' || c == '-' || c == '.' || isDigit(c);
}

bool hasBlank(std::string_view s) {
    return s.find_first_of(" \t") != std::string_view::npos ||
           s.find(kFullWidthBlank) != std::string_view::npos;
}

// The text without blanks; the view itself when it has none, so that the common case of a
// short number text costs no copy.
std::string_view withoutBlanks(std::string_view s, std::string& storage) {
    if (!hasBlank(s)) {
        return s;
    }
    storage = removeBlanks(s);
    return storage;
}

// 1-based position of the first `mark` in `s`; 0 when absent or when `mark` is empty.
std::size_t position(std::string_view s, std::string_view mark) {
    if (mark.empty()) {
        return 0;
    }
    const std::size_t at = s.find(mark);
    return at == std::string_view::npos ? 0 : at + 1;
}

// Length of the longest prefix of `s` that is a decimal number: sign, digits, optional point
// and digits (at least one digit in all), optional exponent with at least one digit.
struct DecimalScan {
    std::size_t length = 0;
    bool negative = false;
    std::size_t mantissaBegin = 0;  // after the sign
    std::size_t mantissaEnd = 0;
    long long exponent = 0;  // saturated; only used to tell overflow from underflow
};

DecimalScan scanDecimal(std::string_view s) {
    DecimalScan scan;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        scan.negative = s[i] == '-';
        ++i;
    }
    scan.mantissaBegin = i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return DecimalScan{};
    }
    scan.mantissaEnd = i;
    scan.length = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        const std::size_t exponentDigits = j;
        long long exponent = 0;
        while (j < s.size() && isDigit(s[j])) {
            exponent = std::min(exponent * 10 + (s[j] - '0'), 1'000'000'000LL);
            ++j;
        }
        if (j > exponentDigits) {
            scan.exponent = negativeExponent ? -exponent : exponent;
            scan.length = j;
        }
    }
    return scan;
}

// Decimal exponent of the mantissa's leading significant digit (1 for "5", -2 for ".005"),
// enough to tell whether an out-of-range number was too large or too small.
long long leadingDigitExponent(std::string_view mantissa) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos) {
        return LLONG_MIN / 2;
    }
    if (firstSignificant < point) {
        return static_cast<long long>(point - firstSignificant);
    }
    return -static_cast<long long>(firstSignificant - point - 1);
}

// Converts a number already checked by scanDecimal. from_chars is used rather than strtod
// because it ignores the process locale, which a GUI may set to one with a decimal comma.
double convertDecimal(std::string_view number, const DecimalScan& scan) {
    const std::string_view unsignedPart = number.substr(scan.mantissaBegin);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(unsignedPart.data(), unsignedPart.data() + unsignedPart.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        const std::string_view mantissa =
            number.substr(scan.mantissaBegin, scan.mantissaEnd - scan.mantissaBegin);
        const bool tooLarge = leadingDigitExponent(mantissa) + scan.exponent > 0;
        value = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{}) {
        value = 0.0;
    }
    return scan.negative ? -value : value;
}

// Adds one unit in the last place of a string of decimal digits (and at most one point).
void incrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') {
            continue;
        }
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Fractional digits in the exact decimal expansion of a finite double.
int exactFractionDigits(double magnitude) {
    if (magnitude == 0.0) {
        return 0;
    }
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    return lowestBit < 0 ? -lowestBit : 0;
}

// The value of a plain decimal at the start of `s` (sign, at most 15 significant digits, at most
// one point and 22 decimals) that nothing after it could extend: no blank, which textToNumber
// removes and so could join more digits on, and no exponent. Such a number is an exact integer
// divided by an exact power of ten, so one division rounds it as from_chars does. Nullopt for
// anything else, which the full reading takes.
std::optional<double> simpleDecimal(std::string_view s) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        ++i;
    }
    std::uint64_t mantissa = 0;
    int significant = 0;
    int decimals = 0;
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(c)) {
            break;
        }
        digits = true;
        if (mantissa != 0 || c != '0') {
            if (++significant > 15) {
                return std::nullopt;
            }
        }
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        decimals += point ? 1 : 0;
    }
    if (!digits || decimals > 22) {
        return std::nullopt;
    }
    if (i < s.size()) {
        const char next = s[i];
        if (next == ' ' || next == '\t' || next == 'e' || next == 'E' ||
            next == kFullWidthBlank[0]) {
            return std::nullopt;
        }
    }
    const double value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

}  // namespace

int findText(std::string_view s, std::string_view part) {
    const std::size_t at = s.find(part);
    if (at == std::string_view::npos || at > static_cast<std::size_t>(INT_MAX)) {
        return -1;
    }
    return static_cast<int>(at);
}

std::string replaceFirst(std::string_view s, std::string_view find, std::string_view replacement) {
    const std::size_t at = s.find(find);
    if (at == std::string_view::npos) {
        return std::string(s);
    }
    std::string result;
    result.reserve(s.size() - find.size() + replacement.size());
    result.append(s.substr(0, at));
    result.append(replacement);
    result.append(s.substr(at + find.size()));
    return result;
}

std::string withPrefix(std::string_view prefix, std::string_view text) {
    std::string result;
    result.reserve(prefix.size() + text.size());
    result.append(prefix);
    result.append(text);
    return result;
}

std::string replaceEach(std::string_view s, std::string_view find, std::string_view replacement) {
    if (find.empty()) {
        return std::string(s);
    }
    std::string result;
    result.reserve(s.size());
    std::size_t from = 0;
    for (std::size_t at = s.find(find); at != std::string_view::npos; at = s.find(find, from)) {
        result.append(s.substr(from, at - from));
        result.append(replacement);
        from = at + find.size();
    }
    result.append(s.substr(from));
    return result;
}

std::string replaceAll(std::string_view s, std::string_view find, std::string_view replacement) {
    if (find.empty()) {
        return std::string(s);
    }
    if (replacement.find(find) != std::string_view::npos) {
        // Replacing again and again would never end: replace each original occurrence once.
        return replaceEach(s, find, replacement);
    }
    // Same result as repeated replaceFirst, in one pass: the text before the first occurrence
    // holds none, so only the tail of what is kept can join what follows into a new one.
    // Replaced text goes back onto the input to be scanned with what follows it.
    std::string kept;
    kept.reserve(s.size());
    std::string pending;  // reversed: the next byte to scan is at the back
    std::size_t next = 0;
    while (!pending.empty() || next < s.size()) {
        if (!pending.empty()) {
            kept.push_back(pending.back());
            pending.pop_back();
        } else {
            kept.push_back(s[next++]);
        }
        if (std::string_view(kept).ends_with(find)) {
            kept.resize(kept.size() - find.size());
            pending.append(replacement.rbegin(), replacement.rend());
        }
    }
    return kept;
}

std::size_t countLineFeeds(std::string_view s) {
    // memchr looks at many bytes at once; a counting loop looks at one.
    std::size_t count = 0;
    const char* at = s.data();
    const char* const end = at + s.size();
    while (at != end) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (found == nullptr) {
            break;
        }
        ++count;
        at = static_cast<const char*>(found) + 1;
    }
    return count;
}

std::string removeBlanks(std::string_view s) {
    std::string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ' || s[i] == '\t') {
            continue;
        }
        if (s.substr(i, kFullWidthBlank.size()) == kFullWidthBlank) {
            i += kFullWidthBlank.size() - 1;
            continue;
        }
        result.push_back(s[i]);
    }
    return result;
}

std::string midText(std::string_view s, int start, int count) {
    const auto length = static_cast<long long>(s.size());
    long long first = start;
    long long n = count;
    if (length < first) {
        return {};
    }
    first = std::max(first, 1LL);
    n = std::min(n, length);
    if (length < first + n) {
        n = length - first + 1;
    }
    if (n <= 0) {
        return {};
    }
    return std::string(s.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(n)));
}

std::string textBefore(std::string_view s, std::string_view marker) {
    const std::size_t at = s.find(marker);
    return std::string(s.substr(0, at));
}

std::string cutSpans(std::string_view s, std::string_view startMark, std::string_view endMark) {
    if (s.empty()) {
        return {};
    }
    std::size_t st = startMark.empty() ? 1 : position(s, startMark);
    if (st == 0 && endMark.empty()) {
        return std::string(s);
    }
    if (endMark.empty() || endMark == "\n") {
        // The span runs to the end of the text; without a start mark that is all of it.
        return st == 0 ? std::string() : std::string(s.substr(0, st - 1));
    }

    // The text is kept as `kept` followed by the unread rest s[rest...]. Each removal starts
    // at the first mark and ends inside the rest, so `kept` never holds a whole mark: a mark
    // is either in the rest (found once, by a search that only moves forward) or crosses the
    // seam. This keeps the repeated search-and-remove linear in the length of the text.
    const std::size_t span = std::max(startMark.size(), endMark.size());
    std::string kept;
    std::size_t rest = 0;
    std::size_t nextStart = startMark.empty() ? std::string_view::npos : s.find(startMark);
    std::size_t nextEnd = s.find(endMark);
    const auto firstMark = [&](std::string_view mark, std::size_t& next) -> std::size_t {
        if (mark.empty()) {
            return 0;
        }
        if (!kept.empty() && mark.size() > 1) {
            const std::size_t tail = std::min(kept.size(), mark.size() - 1);
            std::string seam = kept.substr(kept.size() - tail);
            seam.append(s.substr(rest, mark.size() - 1));
            const std::size_t at = seam.find(mark);
            if (at != std::string::npos && at < tail) {
                return kept.size() - tail + at + 1;
            }
        }
        if (next != std::string_view::npos && next < rest) {
            next = s.find(mark, rest);
        }
        return next == std::string_view::npos ? 0 : kept.size() + (next - rest) + 1;
    };

    std::size_t en = position(s, endMark);
    while (true) {
        const std::size_t length = kept.size() + (s.size() - rest);
        if (length == 0) {
            break;
        }
        if (st == 0 && en != 0) {
            st = 1;
        }
        if (en == 0 && st != 0) {
            en = length;
        }
        if (st == 0 && en == 0) {
            break;
        }
        if (en < st) {
            st = 1;
        }
        const std::size_t last = std::min(en + span - 1, length);  // 1-based, inclusive
        const std::size_t keptBefore = kept.size();
        if (st - 1 <= keptBefore) {
            kept.resize(st - 1);
        } else {
            kept.append(s.substr(rest, st - 1 - keptBefore));
        }
        rest += last - keptBefore;
        st = firstMark(startMark, nextStart);
        en = firstMark(endMark, nextEnd);
    }
    kept.append(s.substr(rest));
    return kept;
}

double textToNumber(std::string_view s, int start) {
    if (s.empty()) {
        return 0.0;
    }
    const auto first = static_cast<std::size_t>(std::max(start, 1) - 1);
    if (first >= s.size()) {
        return 0.0;
    }
    if (const std::optional<double> value = simpleDecimal(s.substr(first))) {
        return *value;
    }
    std::string storage;
    const std::string_view text = withoutBlanks(s.substr(first), storage);
    if (text.empty() || !startsNumber(text.front())) {
        return 0.0;
    }
    return numberAfter(text, "");
}

double numberAfter(std::string_view s, std::string_view prefix) {
    if (s.empty()) {
        return 0.0;
    }
    std::string storage;
    std::string_view text = withoutBlanks(s, storage);
    const std::size_t at = text.find(prefix);
    if (at == std::string_view::npos) {
        return 0.0;
    }
    text.remove_prefix(at + prefix.size());
    const auto numberStart = std::find_if(text.begin(), text.end(), startsNumber);
    if (numberStart == text.end()) {
        return 0.0;
    }
    text.remove_prefix(static_cast<std::size_t>(numberStart - text.begin()));
    const DecimalScan scan = scanDecimal(text);
    if (scan.length == 0) {
        return 0.0;
    }
    return convertDecimal(text.substr(0, scan.length), scan);
}

std::string intToText(int value, int digits) {
    const int width = (digits >= 1 && digits <= 8) ? digits : 9;
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    const std::string_view number(buffer, static_cast<std::size_t>(end - buffer));
    const int signWidth = value < 0 ? 1 : 0;
    const int padding = std::max(0, width - signWidth - static_cast<int>(number.size()));
    std::string result;
    if (value < 0) {
        result.push_back('-');
    }
    result.append(static_cast<std::size_t>(padding), '0');
    result.append(number);
    return result;
}

std::string realToText(double value, int decimals) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Beyond the 1074 fractional digits a double can have, further digits are only zeros.
    decimals = std::clamp(decimals, 0, 1100);
    const double magnitude = std::fabs(value);

    // Write the exact expansion (at least one digit past the last kept one) and round that
    // by hand: printf-style rounding sends exact ties to even, we want them away from zero.
    const int precision = std::max(exactFractionDigits(magnitude), decimals + 1);
    // Up to 309 digits before the point; the usual coordinate fits the stack buffer.
    const std::size_t size = static_cast<std::size_t>(precision) + (magnitude < 1e17 ? 24 : 320);
    std::array<char, 128> small;
    std::vector<char> large(size > small.size() ? size : 0);
    char* const buffer = large.empty() ? small.data() : large.data();
    const char* const end =
        std::to_chars(buffer, buffer + size, magnitude, std::chars_format::fixed, precision).ptr;
    const std::string_view expansion(buffer, static_cast<std::size_t>(end - buffer));

    const std::size_t point = expansion.find('.');
    const std::size_t firstDropped = point + 1 + static_cast<std::size_t>(decimals);
    const bool roundUp = expansion[firstDropped] >= '5';
    std::string digits(expansion.substr(0, decimals == 0 ? point : firstDropped));
    if (roundUp) {
        incrementDigits(digits);
    }
    const bool allZero = digits.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !allZero) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

}  // namespace tolvex
