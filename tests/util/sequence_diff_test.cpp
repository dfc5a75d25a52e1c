#include "util/sequence_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string_view>
#include <vector>

#include "tests/support/case_name.h"

// The alignment of two sequences: matched elements are equal and in order, and small inputs
// get a shortest edit script.
namespace tolvex {
namespace {

std::vector<std::uint64_t> KeysOf(std::string_view letters) {
    return {letters.begin(), letters.end()};
}

// The matched pairs are equal, in order, and as many as the diff leaves unmarked on each side.
void ExpectAValidAlignment(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b,
                           const SequenceDiff& diff) {
    ASSERT_EQ(diff.removed.size(), a.size());
    ASSERT_EQ(diff.added.size(), b.size());
    std::size_t j = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (diff.removed[i]) {
            continue;
        }
        while (j < b.size() && diff.added[j]) {
            ++j;
        }
        ASSERT_LT(j, b.size()) << "more old elements matched than new ones";
        EXPECT_EQ(a[i], b[j]) << "old " << i << " matched with new " << j;
        ++j;
    }
    while (j < b.size() && diff.added[j]) {
        ++j;
    }
    EXPECT_EQ(j, b.size()) << "more new elements matched than old ones";
}

std::size_t Edits(const SequenceDiff& diff) {
    return static_cast<std::size_t>(std::count(diff.removed.begin(), diff.removed.end(), true) +
                                    std::count(diff.added.begin(), diff.added.end(), true));
}

// The fewest removals and additions, from the longest common subsequence.
std::size_t ShortestEdits(const std::vector<std::uint64_t>& a,
                          const std::vector<std::uint64_t>& b) {
    std::vector<std::size_t> row(b.size() + 1, 0);
    for (const std::uint64_t x : a) {
        std::size_t diagonal = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::size_t above = row[j + 1];
            row[j + 1] = x == b[j] ? diagonal + 1 : std::max(row[j + 1], row[j]);
            diagonal = above;
        }
    }
    return a.size() + b.size() - 2 * row[b.size()];
}

struct DiffCase {
    const char* name;
    const char* oldText;
    const char* newText;
    const char* removed;  // '-' under each removed element, ' ' under the others
    const char* added;    // '+' under each added element
};

void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

const DiffCase kDiffCases[] = {
    {"BothEmpty", "", "", "", ""},
    {"Same", "abcd", "abcd", "    ", "    "},
    {"AllNew", "", "abc", "", "+++"},
    {"AllGone", "abc", "", "---", ""},
    {"NothingInCommon", "abc", "xyz", "---", "+++"},
    {"InsertedInTheMiddle", "abcd", "abXcd", "    ", "  +  "},
    {"InsertedAtTheStart", "abc", "Xabc", "   ", "+   "},
    {"RemovedAtTheEnd", "abcd", "abc", "   -", "   "},
    {"OneChanged", "abcde", "abXde", "  -  ", "  +  "},
    {"TwoChangesApart", "abcdefgh", "aXcdefYh", " -    - ", " +    + "},
    {"MovedBlock", "abcdef", "defabc", "---   ", "   +++"},
    {"RepeatedLines", "aaaa", "aaaaaa", "    ", "    ++"},
};

class SequenceDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(SequenceDiffTest, MarksTheUnmatchedElements) {
    const DiffCase& c = GetParam();
    const std::vector<std::uint64_t> a = KeysOf(c.oldText);
    const std::vector<std::uint64_t> b = KeysOf(c.newText);
    const SequenceDiff diff = DiffSequences(a, b);
    ExpectAValidAlignment(a, b, diff);
    EXPECT_EQ(Edits(diff), ShortestEdits(a, b));
    std::string removed;
    for (const bool r : diff.removed) {
        removed += r ? '-' : ' ';
    }
    std::string added;
    for (const bool r : diff.added) {
        added += r ? '+' : ' ';
    }
    // Where several shortest scripts exist (the moved block), any one will do.
    if (std::string_view(c.name) != "MovedBlock") {
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(added, c.added);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, SequenceDiffTest, ::testing::ValuesIn(kDiffCases), CaseName());

// Random small sequences over few keys, so that matches abound: always a valid alignment, and
// a shortest one while the search stays below its cost limit.
TEST(SequenceDiffTest, RandomSequencesGetAShortestScript) {
    std::mt19937 random(25);
    for (int round = 0; round < 500; ++round) {
        std::uniform_int_distribution<int> length(0, 40);
        std::uniform_int_distribution<int> key(0, 3);
        std::vector<std::uint64_t> a(static_cast<std::size_t>(length(random)));
        std::vector<std::uint64_t> b(static_cast<std::size_t>(length(random)));
        for (std::uint64_t& k : a) {
            k = static_cast<std::uint64_t>(key(random));
        }
        for (std::uint64_t& k : b) {
            k = static_cast<std::uint64_t>(key(random));
        }
        const SequenceDiff diff = DiffSequences(a, b);
        ExpectAValidAlignment(a, b, diff);
        ASSERT_EQ(Edits(diff), ShortestEdits(a, b)) << "round " << round;
    }
}

// A long sequence with a few edits: only they are marked.
TEST(SequenceDiffTest, LongSequenceWithFewEdits) {
    std::vector<std::uint64_t> a(1'000'000);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = i % 1000;  // every key many times over
    }
    std::vector<std::uint64_t> b = a;
    b.insert(b.begin() + 400'000, 5000);
    b[700'000] = 6000;
    b.erase(b.begin() + 900'000);
    const SequenceDiff diff = DiffSequences(a, b);
    ExpectAValidAlignment(a, b, diff);
    EXPECT_EQ(Edits(diff), 4u);
}

// Two long sequences built to make the search costly (a few keys, shuffled): the cost limit
// keeps it short, and the alignment stays valid.
TEST(SequenceDiffTest, CostlyInputsStillAlign) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> key(0, 1);
    std::vector<std::uint64_t> a(200'000);
    std::vector<std::uint64_t> b(200'000);
    for (std::uint64_t& k : a) {
        k = static_cast<std::uint64_t>(key(random));
    }
    for (std::uint64_t& k : b) {
        k = static_cast<std::uint64_t>(key(random));
    }
    const SequenceDiff diff = DiffSequences(a, b);
    ExpectAValidAlignment(a, b, diff);
}

}  // namespace
}  // namespace tolvex
