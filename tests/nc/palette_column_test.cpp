/*
 * Tests PaletteColumn, a column stored in segments whose form depends on the values appended. It
 * also covers BlockTexts and TextPalette. Each PaletteColumn case appends a generated sequence and
 * reads it back both at once and afterwards, overwrites single elements with set, and copies the
 * column. Values are compared through bit_cast, so -0.0 differs from 0.0 and NaN matches itself.
 */
#include "nc/palette_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "nc/block_texts.h"
#include "nc/text_palette.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Every case spans more than one segment and most end in a partly filled one.
constexpr std::size_t kSegment = PaletteColumn<double>::kSegmentSize;

// Columns of every form a segment takes, over several segments: each reads back exactly what
// was appended, bit for bit.
struct ColumnCase {
    // Case name, how many values to append, and the value for each index.
    const char* name;
    std::size_t count;
    std::function<double(std::size_t)> value;
};

// The cases range from one repeated value to every value new. "FewThenMany" changes from a single
// value to all-new values halfway through the first segment.
const ColumnCase kColumnCases[] = {
    {"OneValue", 3 * kSegment + 5, [](std::size_t) { return 500.0; }},
    {"AFewValues", 2 * kSegment + 7, [](std::size_t i) { return static_cast<double>(i % 7); }},
    {"HundredsOfValues", 2 * kSegment + 3,
     [](std::size_t i) { return static_cast<double>((i * 37) % 400); }},
    {"EveryValueNew", 2 * kSegment + 11,
     [](std::size_t i) { return 0.0001 * static_cast<double>(i); }},
    {"NewValuesCarriedOver", 3 * kSegment + 1,
     [](std::size_t i) { return 0.5 * static_cast<double>(i / 3); }},
    {"NewValuesAndZeros", 2 * kSegment,
     [](std::size_t i) { return i % 4 == 0 ? 0.25 * static_cast<double>(i) : 0.0; }},
    {"SignedZerosAndNaN", kSegment + 300,
     [](std::size_t i) {
         // Plain double equality would take -0.0 as equal to 0.0 and NaN as unequal to itself,
         // hence the bit comparisons.
         return i % 3 == 0 ? -0.0 : (i % 3 == 1 ? 0.0 : std::numeric_limits<double>::quiet_NaN());
     }},
    {"FewThenMany", 2 * kSegment,
     [](std::size_t i) { return i < kSegment / 2 ? 1.0 : static_cast<double>(i); }},
};

class PaletteColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(PaletteColumnTest, ReadsBackWhatWasAppended) {
    const ColumnCase& c = GetParam();
    PaletteColumn<double> column;
    column.reserve(c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
        column.push_back(c.value(i));
        ASSERT_EQ(column.size(), i + 1);
        // The newest element reads back at once, as the interpreter reads it.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(column[i]), std::bit_cast<std::uint64_t>(c.value(i)))
            << i;
    }
    for (std::size_t i = 0; i < c.count; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(column[i]), std::bit_cast<std::uint64_t>(c.value(i)))
            << i;
    }
    // filled is count - 1 rounded down to a multiple of kSegment, so the segment holding the
    // newest element is never counted, even when exactly full. For example, 2 * kSegment values
    // give kSegment, and 3 * kSegment + 5 give 3 * kSegment.
    EXPECT_EQ(column.filled(), (c.count - 1) / kSegment * kSegment);
}

TEST_P(PaletteColumnTest, SetOverwritesOneElementOnly) {
    const ColumnCase& c = GetParam();
    PaletteColumn<double> column;
    for (std::size_t i = 0; i < c.count; ++i) {
        column.push_back(c.value(i));
    }
    // The first, second and last element of segment 0, the first of segment 1, and the last
    // element appended.
    const std::vector<std::size_t> places = {0, 1, kSegment - 1, kSegment, c.count - 1};
    for (const std::size_t at : places) {
        column.set(at, -1.5);
    }
    for (std::size_t i = 0; i < c.count; ++i) {
        const bool written = std::find(places.begin(), places.end(), i) != places.end();
        const double expected = written ? -1.5 : c.value(i);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(column[i]), std::bit_cast<std::uint64_t>(expected))
            << i;
    }
}

TEST_P(PaletteColumnTest, CopiesHoldTheSameValues) {
    const ColumnCase& c = GetParam();
    PaletteColumn<double> column;
    for (std::size_t i = 0; i < c.count; ++i) {
        column.push_back(c.value(i));
    }
    // The copy must keep every value after the original is cleared.
    const PaletteColumn<double> copy = column;
    column.clear();
    ASSERT_EQ(copy.size(), c.count);
    EXPECT_TRUE(column.empty());
    // Samples every 97th element, enough to touch each segment.
    for (std::size_t i = 0; i < c.count; i += 97) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(copy[i]), std::bit_cast<std::uint64_t>(c.value(i)));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PaletteColumnTest, ::testing::ValuesIn(kColumnCases), CaseName());

// Multiples of 3 keep their own value, and every other element is -7.
TEST(PaletteColumn, IntegersAsWell) {
    PaletteColumn<std::int32_t> column;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(2 * kSegment); ++i) {
        column.push_back(i % 3 == 0 ? i : -7);
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(2 * kSegment); ++i) {
        ASSERT_EQ(column[static_cast<std::size_t>(i)], i % 3 == 0 ? i : -7);
    }
}

// Even entries are views into the shared text, and odd entries are owned strings. Indexes 20000
// and -1 lie outside and read as empty.
TEST(BlockTexts, CopiesAndSharedLinesReadBackAcrossManyBlocks) {
    auto text = std::make_shared<const std::string>("G01 X1.\nG02 X2. I1.\n");
    BlockTexts texts;
    texts.Share(text);
    for (int i = 0; i < 20000; ++i) {
        if (i % 2 == 0) {
            texts.append(std::string_view(*text).substr(0, 8));
        } else {
            texts.append("COPY " + std::to_string(i));
        }
    }
    ASSERT_EQ(texts.size(), 20000);
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(texts.at(i), i % 2 == 0 ? std::string("G01 X1.\n") : "COPY " + std::to_string(i));
    }
    EXPECT_EQ(texts.at(20000), "");
    EXPECT_EQ(texts.at(-1), "");
    const BlockTexts copy = texts;
    EXPECT_EQ(copy.at(19999), "COPY 19999");
}

// appendLast repeats the previous entry, so entries 0 to 4 read F0 and entries 5 to 9 read F5.
TEST(TextPalette, RepeatsAndNewTextsOverManyEntries) {
    TextPalette palette;
    for (int i = 0; i < 40000; ++i) {
        if (i % 5 == 0) {
            palette.append(std::string("F").append(std::to_string(i)));
        } else {
            palette.appendLast();
        }
    }
    for (int i = 0; i < 40000; ++i) {
        ASSERT_EQ(palette.at(i), std::string("F").append(std::to_string(i - i % 5)));
    }
}

}  // namespace
}  // namespace tolvex
