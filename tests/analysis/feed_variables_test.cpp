#include "analysis/feed_variables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace tolvex {
namespace {

constexpr const char* kDeclarations =
    "(VARIABLE FEEDS)\n"  // "VAR" inside a word, no "=": no declaration
    "VAR $FAST_FEED = 2000\n"
    "G01 X1.\n"
    "  var\t$slow = 12.5 (MM)\r\n"  // any case, blanks and tabs, a carriage return
    "VAR FEED1=+300\n"
    "VAR $TEXT = FAST\n"  // no number after "="
    "VAR = 5\n"           // no name
    "VAR $LAST = -7";     // no line end

TEST(FeedVariables, ReadsTheDeclarationsWithTheirLines) {
    const FeedVariables variables = FeedVariables::Read(kDeclarations);
    ASSERT_EQ(variables.Declarations().size(), 4u);
    const auto expect = [&](std::size_t i, int line, const std::string& name, double value) {
        const VariableDeclaration& d = variables.Declarations()[i];
        EXPECT_EQ(d.line, line) << i;
        EXPECT_EQ(d.name, name) << i;
        EXPECT_EQ(d.value, value) << i;
    };
    expect(0, 2, "$FAST_FEED", 2000);
    expect(1, 4, "$SLOW", 12.5);
    expect(2, 5, "FEED1", 300);
    expect(3, 8, "$LAST", -7);
}

// Read in pieces of any size, a "VAR" cut by a piece's end included, the text gives what it
// gives read at once.
TEST(FeedVariables, ReadInPiecesGivesTheSameDeclarations) {
    const std::string_view text = kDeclarations;
    const FeedVariables whole = FeedVariables::Read(text);
    for (const std::size_t bytes : {1u, 2u, 3u, 7u, 22u, 1000u}) {
        SCOPED_TRACE(bytes);
        FeedVariables::Reader reader(text);
        while (reader.Continue(bytes)) {
        }
        const FeedVariables pieces = reader.Take();
        ASSERT_EQ(pieces.Declarations().size(), whole.Declarations().size());
        for (std::size_t i = 0; i < whole.Declarations().size(); ++i) {
            EXPECT_EQ(pieces.Declarations()[i].line, whole.Declarations()[i].line);
            EXPECT_EQ(pieces.Declarations()[i].name, whole.Declarations()[i].name);
            EXPECT_EQ(pieces.Declarations()[i].value, whole.Declarations()[i].value);
        }
    }
}

TEST(FeedVariables, ReadsNothingFromAProgramWithoutDeclarations) {
    EXPECT_TRUE(FeedVariables::Read("").Declarations().empty());
    EXPECT_TRUE(FeedVariables::Read("G01 X1. F100.\nV\nVA").Declarations().empty());
}

struct RateCase {
    const char* feedText;
    int line;
    std::optional<double> rate;
};

TEST(FeedVariables, GiveTheRateOfTheDeclarationAbove) {
    const FeedVariables variables = FeedVariables::Read(
        "VAR $FAST = 100\n"          // line 1
        "VAR $FAST_FEED = 2000\n"    // line 2
        "VAR FEED1 = 300\n"          // line 3
        "VAR $ZERO = 0\n"            // line 4
        "VAR $HUGE = 1E10\n"         // line 5: out of range
        "VAR $FAST_FEED = 4000\n");  // line 6
    const RateCase cases[] = {
        {"$FAST_FEED", 1, std::nullopt},  // nothing declared above line 1
        {"$FAST_FEED", 2, 100},           // its own line is not above it: "$FAST" is
        {"$FAST_FEED", 3, 2000},
        {"$FAST_FEED\n", 3, 2000},     // the line end stays in a variable feed's text
        {"$FAST_FEEDX5.\n", 3, 2000},  // words after the variable, blanks gone
        {"$FAST_F", 3, 100},
        {"$FASTER", 3, 100},  // the longest name the text begins with
        {"$FAST_FEED", 7, 4000},
        {"$FEED1", 4, 300},              // a name declared without "$"
        {"FAST_FEED", 7, std::nullopt},  // not a variable reference
        {"800.", 7, std::nullopt},
        {"$ZERO", 7, std::nullopt},  // 0 is no rate
        {"$HUGE", 7, std::nullopt},
        {"$UNKNOWN", 7, std::nullopt},
    };
    for (const RateCase& c : cases) {
        EXPECT_EQ(variables.RateOf(c.feedText, c.line), c.rate) << c.feedText << " at " << c.line;
    }
    EXPECT_EQ(variables.CountAbove(1), 0);
    EXPECT_EQ(variables.CountAbove(2), 1);
    EXPECT_EQ(variables.CountAbove(100), 6);
}

TEST(FeedVariables, IgnoreAnOutOfRangeValue) {
    const FeedVariables variables = FeedVariables::Read("VAR $F = 99999999999\n");
    EXPECT_EQ(variables.RateOf("$F", 2), std::nullopt);
}

}  // namespace
}  // namespace tolvex
