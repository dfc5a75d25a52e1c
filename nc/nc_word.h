#pragma once

#include <string>
#include <string_view>

#include "nc/text_column.h"
#include "nc/value_list.h"

namespace tolvex {

// One address letter's column: a value per block (the inherited list) and the word's text
// per block, both appended together.
class kNcWord : public kDoubleList {
  public:
    // `realFormat` nonzero: values appended by number are written as reals, else as integers.
    kNcWord(std::string_view address, int realFormat);

    // Text of the newest entry; "" when the column is empty.
    std::string lastText() const;
    // Appends `value` and its text (address + formatted value); returns textCount().
    int addValue(double value, int digits);
    // The number written after the first address letter in `blockText`; "" when none.
    std::string numberText(std::string_view blockText) const;
    // Appends the word read from `blockText` (NoValue and "" when absent); returns textCount().
    int addFromText(std::string_view blockText);

    int textCount() const { return texts.size(); }

  private:
    std::string_view numberSpan(std::string_view blockText) const;

    std::string address;
    int realFormat;
    TextColumn texts;
};

}  // namespace tolvex
