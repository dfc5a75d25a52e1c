#pragma once

#include <string>
#include <string_view>

#include "nc/letter_index.h"
#include "nc/nc_word.h"
#include "nc/text_palette.h"

namespace tolvex {

// Word groups take a whole block and append exactly one entry to each of their columns.
// Coordinates and tool words carry their last value into blocks that lack them.

class kNcXY {
  public:
    kNcXY() = default;
    virtual ~kNcXY() = default;
    kNcXY(const kNcXY&) = default;
    kNcXY(kNcXY&&) noexcept = default;
    kNcXY& operator=(const kNcXY&) = default;
    kNcXY& operator=(kNcXY&&) noexcept = default;

    int add(double xValue, double yValue);
    int addFromText(std::string_view block);
    // addFromText with the block's letters found already.
    int addFromText(std::string_view block, const LetterIndex& letters);

    kNcWord x{"X", 1};
    kNcWord y{"Y", 1};
    int count = 0;  // entries added to every column
};

class kNcXYZ : public kNcXY {
  public:
    kNcXYZ() = default;

    int add(double xValue, double yValue, double zValue);
    int addFromText(std::string_view block);
    int addFromText(std::string_view block, const LetterIndex& letters);

    kNcWord z{"Z", 1};
};

// Arc centre offsets are not modal: an absent I, J or K reads as 0 after the first entry.
class kNcXYZIJK : public kNcXYZ {
  public:
    kNcXYZIJK() = default;

    int add(double xValue, double yValue, double zValue, double iValue, double jValue,
            double kValue);
    int addFromText(std::string_view block);
    int addFromText(std::string_view block, const LetterIndex& letters);

    kNcWord i{"I", 1};
    kNcWord j{"J", 1};
    kNcWord k{"K", 1};
};

// Tool number T, length offset H and diameter offset D, written as integers.
class kNcTool {
  public:
    kNcTool() = default;
    virtual ~kNcTool() = default;
    kNcTool(const kNcTool&) = default;
    kNcTool(kNcTool&&) noexcept = default;
    kNcTool& operator=(const kNcTool&) = default;
    kNcTool& operator=(kNcTool&&) noexcept = default;

    int add(int tValue, int hValue, int dValue, int digits);
    int addFromText(std::string_view block);
    int addFromText(std::string_view block, const LetterIndex& letters);

    kNcWord t{"T", 0};
    kNcWord h{"H", 0};
    kNcWord d{"D", 0};
    int count = 0;
};

// Feed word F. It has no start entry: entry e belongs to interpreter block e + 1.
class kNcFeed {
  public:
    kNcFeed() = default;
    virtual ~kNcFeed() = default;
    kNcFeed(const kNcFeed&) = default;
    kNcFeed(kNcFeed&&) noexcept = default;
    kNcFeed& operator=(const kNcFeed&) = default;
    kNcFeed& operator=(kNcFeed&&) noexcept = default;

    int addFromText(std::string_view block);
    int addFromText(std::string_view block, const LetterIndex& letters);
    // The cleaned feed text of interpreter block `block` ("$FAST_FEED", "800."); "" for
    // block 0 and for blocks the column does not reach.
    std::string valueText(int block) const;

    kNcWord f{"F", 1};
    TextPalette valueTexts;
    int count = 0;

  private:
    // The F text the newest value text was made from: a carried feed makes the same one.
    std::string valueSource_;
};

}  // namespace tolvex
