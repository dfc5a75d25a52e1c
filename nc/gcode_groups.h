#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "nc/nc_word.h"

namespace tolvex {

// One column per group of mutually exclusive G-codes. Every block appends one entry to every
// column: the group's code found in the block, else a copy of the previous entry.
class kNcGCode {
  public:
    // Appends the start entry (G28 G00 G17 G90 G40 G49 G80 G98 G54); count becomes 1.
    kNcGCode();
    virtual ~kNcGCode() = default;
    kNcGCode(const kNcGCode&) = default;
    kNcGCode(kNcGCode&&) noexcept = default;
    kNcGCode& operator=(const kNcGCode&) = default;
    kNcGCode& operator=(kNcGCode&&) noexcept = default;

    // Reads the block's G-codes into their groups; returns the new count. When a block holds
    // two codes of one group, the last one found wins.
    int addFromText(std::string_view block);
    // addFromText for a block whose first "G" is at `firstG` (npos: none).
    int addFromText(std::string_view block, std::size_t firstG);

    kNcWord group00{"G", 0};
    kNcWord motion{"G", 0};
    kNcWord plane{"G", 0};
    kNcWord distanceMode{"G", 0};
    kNcWord cutterComp{"G", 0};
    kNcWord toolLengthComp{"G", 0};
    kNcWord cannedCycle{"G", 0};
    kNcWord returnLevel{"G", 0};
    kNcWord workOffset{"G", 0};
    int count = 0;

    static constexpr std::size_t kGroupCount = 9;
    static constexpr std::size_t kGroup00 = 0;

    // The number text of the code each group takes from `block` ("1" of G1, "41.1"), in the
    // order of the columns; empty for a group the block leaves as it was.
    static std::array<std::string_view, kGroupCount> Scan(std::string_view block);
    // Scan for a block whose first "G" is at `firstG` (npos: none).
    static std::array<std::string_view, kGroupCount> Scan(std::string_view block,
                                                          std::size_t firstG);

  private:
    // The group columns in the order the scan tests them.
    std::array<kNcWord*, kGroupCount> columns();
};

}  // namespace tolvex
