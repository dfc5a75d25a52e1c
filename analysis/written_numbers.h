#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// The largest coordinate, centre offset or feed a program may write: a thousand kilometres in
// millimetres is beyond any machine, and doubles still hold the reports' four decimals well past
// it. Anything larger, or not finite, is taken for a slip of the keyboard.
inline constexpr double kLargestProgramNumber = 1e9;

bool IsOutOfRange(double value);

// The address letters among X, Y, Z, I, J, K and F whose number in `text` (a block without its
// comments) is out of range as written, in that order. Each letter's number is the one the
// interpreter reads, after the letter's first occurrence; an exponent written right after it
// ("X1E308") counts, although the interpreter stops before the "E" and reads 1.
std::string LettersOutOfRange(std::string_view text);

// Whether a block's full text can hold an out-of-range number at all: ten digits in a row, or
// a digit or point before an "E". A cheap test that spares reading the words of every block.
bool MayHoldLargeNumber(std::string_view blockText);

}  // namespace tolvex
