#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text and number helpers shared by the NC model and the window. Texts are UTF-8; positions
// and lengths count bytes. Where a function takes a position it is 1-based, as documented.
namespace tolvex {

// 0-based index of the first `part` in `s`; -1 when absent; 0 for an empty `part`.
int findText(std::string_view s, std::string_view part);

// `s` with its first `find` replaced; `s` unchanged when `find` does not occur.
std::string replaceFirst(std::string_view s, std::string_view find, std::string_view replacement);

// `prefix` followed by `text`, built by appending: "X" + realToText(...) would insert at the
// front of the temporary, which GCC 12 wrongly warns about (-Wrestrict) in optimised builds.
std::string withPrefix(std::string_view prefix, std::string_view text);

// Replaces each occurrence in `s` once, left to right; text a replacement creates is not looked
// at again ("aabb" with "ab" removed is "ab").
std::string replaceEach(std::string_view s, std::string_view find, std::string_view replacement);

// Repeats replaceFirst until nothing changes; with an empty replacement this also removes
// occurrences that only form once others are gone ("aabb" minus "ab" is "").
std::string replaceAll(std::string_view s, std::string_view find, std::string_view replacement);

// How many "\n" `s` holds; fast on texts of hundreds of megabytes.
std::size_t countLineFeeds(std::string_view s);

// `s` without blanks, tabs and full-width blanks (U+3000); line ends stay.
std::string removeBlanks(std::string_view s);

// Up to `count` bytes from the 1-based position `start`, clamped to the text.
std::string midText(std::string_view s, int start, int count);

// The part of `s` before the first `marker`; all of `s` when there is none.
std::string textBefore(std::string_view s, std::string_view marker);

// `s` with every span from `startMark` through `endMark` removed; an empty `endMark` (or a
// line feed) cuts from `startMark` to the end.
std::string cutSpans(std::string_view s, std::string_view startMark, std::string_view endMark);

// The number `s` begins with at the 1-based position `start`, blanks ignored; 0 when it
// does not begin with a sign, a point or a digit.
double textToNumber(std::string_view s, int start);

// The first decimal number after the first `prefix` (from the start when `prefix` is empty),
// blanks ignored; 0 when there is none.
double numberAfter(std::string_view s, std::string_view prefix);

// `value` zero-padded to at least `digits` characters (1 to 8; any other width means 9).
std::string intToText(int value, int digits);

// `value` with exactly `decimals` digits after the point, halves rounded away from zero.
std::string realToText(double value, int decimals);

}  // namespace tolvex
