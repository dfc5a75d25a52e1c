#pragma once

#include <string>
#include <string_view>

#include "nc/value_list.h"

namespace tolvex {

// The number written after the first `address` in `blockText`, as a view into it: an optional
// sign or point, then digits with at most one point; after "$" the whole rest of the block.
std::string_view wordNumberSpan(std::string_view blockText, std::string_view address);
// The same for an address of `addressLength` characters found at `at` (npos: none).
std::string_view wordNumberSpanAt(std::string_view blockText, std::size_t at,
                                  std::size_t addressLength);

// One address letter's column: a value per block (the inherited list) and the word's text
// per block, both appended together. Only the newest text is ever read back, so only it is
// kept, with the count of texts appended.
class kNcWord : public kDoubleList {
  public:
    // `realFormat` nonzero: values appended by number are written as reals, else as integers.
    kNcWord(std::string_view address, int realFormat);

    // Text of the newest entry; "" when the column is empty.
    std::string lastText() const { return lastText_; }
    // lastText without a copy; valid until the next append.
    std::string_view lastTextView() const { return lastText_; }
    // Appends `value` and its text (address + formatted value); returns textCount().
    int addValue(double value, int digits);
    // The number written after the first address letter in `blockText`; "" when none.
    std::string numberText(std::string_view blockText) const {
        return std::string(numberSpan(blockText));
    }
    // numberText as a view into `blockText`.
    std::string_view numberSpan(std::string_view blockText) const {
        return wordNumberSpan(blockText, address);
    }
    // numberSpan for a one-letter address found at `at` in `blockText` (npos: not there).
    std::string_view numberSpanAt(std::string_view blockText, std::size_t at) const {
        return wordNumberSpanAt(blockText, at, address.size());
    }
    // Appends the word read from `blockText` (NoValue and "" when absent); returns textCount().
    int addFromText(std::string_view blockText) { return addFromNumber(numberSpan(blockText)); }
    // addFromText for a block whose number text numberSpan found already.
    int addFromNumber(std::string_view number);
    // addFromText(lastText()): the newest entry once more, without reading its text again.
    int addCarried();

    int textCount() const { return textCount_; }

  private:
    void SetCarry();

    std::string address;
    int realFormat;
    std::string lastText_;
    int textCount_ = 0;
    // What reading lastText_ again appends: its value, and whether its text is lastText_.
    double carryValue_ = NoValue;
    bool carryKeepsText_ = true;
};

}  // namespace tolvex
