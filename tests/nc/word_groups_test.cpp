/*
 * Tests the word groups built from kNcWord columns: kNcXYZ, kNcXYZIJK, kNcTool and kNcFeed. Each
 * addFromText appends one entry to every word of its group and returns the new count. A word
 * absent from the block carries its previous entry, except I, J and K, which fall back to zero. On
 * the first entry an absent word has nothing to carry and stays empty.
 */
#include "nc/word_groups.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

struct Entry {
    double value;
    std::string text;
};

// Checks the value at index, and checks the text only when index is the newest entry, since
// lastText reports just that one.
void expectEntry(const kNcWord& word, int index, const Entry& expected, const std::string& what) {
    EXPECT_EQ(word.at(index), expected.value) << what;
    if (index == word.count() - 1) {
        EXPECT_EQ(word.lastText(), expected.text) << what;
    }
}

TEST(NcXYZ, ModalWordsCarryTheLastValue) {
    kNcXYZ xyz;
    EXPECT_EQ(xyz.addFromText("X1."), 1);
    expectEntry(xyz.x, 0, {1.0, "X1."}, "X first");
    expectEntry(xyz.y, 0, {NoValue, ""}, "Y first");
    expectEntry(xyz.z, 0, {NoValue, ""}, "Z first");
    EXPECT_EQ(xyz.addFromText("Y2."), 2);
    expectEntry(xyz.x, 1, {1.0, "X1."}, "X carried");
    expectEntry(xyz.y, 1, {2.0, "Y2."}, "Y read");
    expectEntry(xyz.z, 1, {NoValue, ""}, "Z still empty");
}

TEST(NcXYZ, CarriedValueIsReadAgainFromTheStoredText) {
    kNcXYZ xyz;
    // add writes the start entry from numbers as three-decimal texts, so X is stored as X12.346.
    xyz.add(12.34567, 0, 500);
    xyz.addFromText("G01");
    // The start entry's text holds three decimals, so the carried value is 12.346.
    expectEntry(xyz.x, 1, {12.346, "X12.346"}, "X carried from text");
    expectEntry(xyz.z, 1, {500.0, "Z500.000"}, "Z carried");
}

TEST(NcXYZIJK, StartEntryAndOffsetsFallBackToZero) {
    kNcXYZIJK words;
    EXPECT_EQ(words.add(0, 0, 500, 0, 0, 0), 1);
    EXPECT_EQ(words.x.lastText(), "X0.000");
    EXPECT_EQ(words.z.lastText(), "Z500.000");
    EXPECT_EQ(words.k.lastText(), "K0.000");
    EXPECT_EQ(words.addFromText("G02X1.Y1.I1."), 2);
    EXPECT_EQ(words.i.at(1), 1.0);
    // Once an earlier entry exists, absent J and K become zero rather than empty.
    expectEntry(words.j, 1, {0.0, "J0.000"}, "J absent");
    expectEntry(words.k, 1, {0.0, "K0.000"}, "K absent");
}

TEST(NcXYZIJK, FirstEntryLeavesAbsentOffsetsEmpty) {
    kNcXYZIJK words;
    words.addFromText("G02X1.Y1.I1.");
    EXPECT_EQ(words.i.at(0), 1.0);
    expectEntry(words.j, 0, {NoValue, ""}, "J first");
    expectEntry(words.k, 0, {NoValue, ""}, "K first");
    EXPECT_EQ(words.addFromText("G01X2."), 2);
    // I1. from the arc block is not carried into the next block; it falls to zero like J and K.
    expectEntry(words.i, 1, {0.0, "I0.000"}, "I not carried");
    expectEntry(words.j, 1, {0.0, "J0.000"}, "J zero");
    expectEntry(words.k, 1, {0.0, "K0.000"}, "K zero");
    EXPECT_EQ(words.x.count(), 2);
    EXPECT_EQ(words.count, 2);
}

TEST(NcTool, ToolWordsCarry) {
    kNcTool tool;
    // The last argument gives a two-digit width, so H and D carry as H00 and D00.
    EXPECT_EQ(tool.add(0, 0, 0, 2), 1);
    EXPECT_EQ(tool.addFromText("T5M06"), 2);
    expectEntry(tool.t, 1, {5.0, "T5"}, "T read");
    expectEntry(tool.h, 1, {0.0, "H00"}, "H carried");
    expectEntry(tool.d, 1, {0.0, "D00"}, "D carried");
}

struct FeedCase {
    std::string block;
    double value;
    std::string text;
    std::string valueText;
};

// Each row is one block read into the same feed group, in order.
TEST(NcFeed, FeedTextsPerBlock) {
    // valueText is the feed text without the F, without blanks and without a // comment. A $ feed
    // keeps its whole line as text, comment and line feed included, while its value is 0.
    const FeedCase rows[] = {
        {"G01X1.", NoValue, "", ""},
        {"G01X2.F500.", 500.0, "F500.", "500."},
        {"X3.", 500.0, "F500.", "500."},
        {"F 800.", 500.0, "F500.", "500."},  // a blank after the letter: not a feed word
        {"F$FAST_FEED // RAPID", 0.0, "F$FAST_FEED // RAPID", "$FAST_FEED"},
        {"X4.", 0.0, "F$FAST_FEED // RAPID", "$FAST_FEED"},
        {"F$FAST_FEED\n", 0.0, "F$FAST_FEED\n", "$FAST_FEED\n"},
        {"F$FAST_FEED X5.", 0.0, "F$FAST_FEED X5.", "$FAST_FEEDX5."},
        {"F800.//F1", 800.0, "F800.", "800."},
    };
    kNcFeed feed;
    int count = 0;
    for (const auto& row : rows) {
        EXPECT_EQ(feed.addFromText(row.block), ++count);
        expectEntry(feed.f, count - 1, {row.value, row.text}, row.block);
        EXPECT_EQ(feed.valueText(count), row.valueText) << row.block;
    }
    // valueText counts entries from 1, so 0, negative and past-the-end indexes give an empty
    // string.
    EXPECT_EQ(feed.valueText(0), "");
    EXPECT_EQ(feed.valueText(3), "500.");
    EXPECT_EQ(feed.valueText(-1), "");
    EXPECT_EQ(feed.valueText(count + 1), "");
}

}  // namespace
}  // namespace tolvex
