/*
 * Parses the values of --stock-top, --stock, --limits and --ignore into the machine setup and the
 * list of ignored kinds, returning a usage message or an empty string. Every number goes through
 * signedNumber, which takes off at most one sign and then requires a plain fixed-format decimal in
 * range. Lists are split at every comma, so empty items are kept and then fail as names or
 * numbers. The stock top and a box are stored only once their whole value has passed.
 */
#include "cli/finding_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "analysis/written_numbers.h"
#include "util/quoted_name.h"
#include "util/text.h"

namespace tolvex {

namespace {

// A plain decimal number with an optional sign, within the range a program may write.
std::optional<double> signedNumber(std::string_view text) {
    bool negative = false;
    // Only one sign is taken off, and the check below refuses a second, so "--1" and "+-1" fail
    // instead of reading as 1 or -1; "-0.5" is read as 0.5 and returned as -0.5.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // text.empty() catches a lone "+" or "-". rest != end refuses trailing characters: "1e3" stops
    // at the 'e' because the fixed format reads no exponent, and "2 " stops at the blank.
    if (text.empty() || text.front() == '+' || text.front() == '-' || error != std::errc() ||
        rest != end || !std::isfinite(value) || IsOutOfRange(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    // A comma at either end or two commas in a row give empty parts: "1,,2" yields three parts,
    // the middle one empty. An empty value yields one empty part.
    for (std::size_t at = 0;;) {
        const std::size_t comma = text.find(',', at);
        parts.push_back(text.substr(at, comma == std::string_view::npos ? comma : comma - at));
        if (comma == std::string_view::npos) {
            return parts;
        }
        at = comma + 1;
    }
}

}  // namespace

std::string ReadStockTop(std::string_view value, MachineSetup& setup) {
    const std::optional<double> top = signedNumber(value);
    if (!top) {
        return withPrefix("invalid stock top ", inQuotes(value)) + " (a number, such as 0 or -0.5)";
    }
    setup.stockTop = *top;
    return {};
}

std::string ReadBox(std::string_view option, std::string_view value, std::optional<Box3>& box) {
    std::string quoted = inQuotes(value);
    quoted += " for '";
    quoted += option;
    quoted += "'";
    const std::vector<std::string_view> parts = splitAtCommas(value);
    // The part count is checked before any number is read: five numbers, or six with a trailing
    // comma (seven parts), both fail here.
    if (parts.size() != 6) {
        return "invalid box " + quoted + " (six numbers XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX)";
    }
    double numbers[6] = {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<double> number = signedNumber(parts[i]);
        if (!number) {
            return "invalid box " + quoted + ": " + inQuotes(parts[i]) + " is not a number";
        }
        numbers[i] = *number;
    }
    const Box3 read{{numbers[0], numbers[1], numbers[2]}, {numbers[3], numbers[4], numbers[5]}};
    // BoxError judges the box as a whole, for example a minimum above its maximum, once each of
    // the six numbers is known to be valid.
    if (const std::string error = BoxError(read); !error.empty()) {
        return "invalid box " + quoted + ": " + error;
    }
    box = read;
    return {};
}

std::string ReadIgnoredKinds(std::string_view value, std::vector<FindingKind>& ignored) {
    for (const std::string_view name : splitAtCommas(value)) {
        const std::optional<FindingKind> kind = KindNamed(name);
        if (!kind) {
            return withPrefix("unknown finding kind ", inQuotes(name)) +
                   " for '--ignore' (see 'tolvex --help')";
        }
        // A kind named twice is kept only once. Kinds read before an unknown name stay in
        // `ignored` even though an error is returned.
        if (std::find(ignored.begin(), ignored.end(), *kind) == ignored.end()) {
            ignored.push_back(*kind);
        }
    }
    return {};
}

}  // namespace tolvex
