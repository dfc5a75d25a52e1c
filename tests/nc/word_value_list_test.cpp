/*
 * Tests kIntList and kDoubleList, growable lists whose reads move a current index. Reads clamp the
 * index into range, and empty lists return a marker value instead of failing. truncateToInt
 * converts doubles to ints toward zero with saturation.
 */
#include "nc/value_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace tolvex {
namespace {

TEST(ValueLists, AddReturnsTheNewCount) {
    kIntList ints;
    kDoubleList doubles;
    EXPECT_EQ(ints.add(4), 1);
    EXPECT_EQ(ints.add(5), 2);
    EXPECT_EQ(doubles.add(4.5), 1);
    EXPECT_EQ(doubles.add(5.5), 2);
}

struct ClampCase {
    int index;
    int value;    // element read from the list {10, 20, 30}
    int current;  // current index afterwards
};

TEST(ValueLists, ReadsClampTheIndexAndMoveTheCurrentIndex) {
    const ClampCase cases[] = {
        {5, 30, 2}, {-4, 10, 0}, {1, 20, 1}, {2, 30, 2}, {INT_MAX, 30, 2}, {INT_MIN, 10, 0},
    };
    for (const auto& c : cases) {
        kIntList ints;
        kDoubleList doubles;
        for (int v : {10, 20, 30}) {
            ints.add(v);
            doubles.add(v);
        }
        EXPECT_EQ(ints.at(c.index), c.value) << c.index;
        EXPECT_EQ(ints.currentIndex(), c.current) << c.index;
        EXPECT_EQ(doubles.at(c.index), c.value) << c.index;
        EXPECT_EQ(doubles.currentIndex(), c.current) << c.index;
    }
}

TEST(ValueLists, EmptyListsReadTheMarkerAndKeepTheCurrentIndex) {
    kIntList ints;
    kDoubleList doubles;
    // -99991 for ints and -99991.999 (NoValue) for doubles mark a read from an empty list; the
    // current index stays 0.
    EXPECT_EQ(ints.at(0), -99991);
    EXPECT_EQ(doubles.at(0), -99991.999);
    EXPECT_EQ(doubles.at(-3), NoValue);
    EXPECT_EQ(ints.currentIndex(), 0);
    EXPECT_EQ(doubles.currentIndex(), 0);
}

TEST(IntList, PositioningOnAnEmptyListChangesNothing) {
    kIntList ints;
    // setCurrent and put return -1 when there is no element to position on.
    EXPECT_EQ(ints.setCurrent(7), -1);
    EXPECT_EQ(ints.put(5, 0), -1);
    EXPECT_EQ(ints.count(), 0);
    // The cursor left at -1 must not let a later write go before the first element.
    ints.add(1);
    EXPECT_EQ(ints.setCurrentValue(9), -1);
    EXPECT_EQ(ints.at(0), 1);
}

TEST(IntList, PutOverwritesAtTheClampedIndex) {
    kIntList ints;
    for (int v : {1, 2, 3, 4}) {
        ints.add(v);
    }
    // put clamps its index like a read and returns the index written: 10 becomes 3 and -2 becomes
    // 0, with the count unchanged.
    EXPECT_EQ(ints.put(9, 10), 3);
    EXPECT_EQ(ints.at(3), 9);
    EXPECT_EQ(ints.put(7, -2), 0);
    EXPECT_EQ(ints.at(0), 7);
    EXPECT_EQ(ints.count(), 4);
}

TEST(IntList, ClearEmptiesTheList) {
    kIntList ints;
    ints.add(1);
    ints.add(2);
    ints.at(1);
    ints.clear();
    EXPECT_EQ(ints.count(), 0);
    EXPECT_EQ(ints.currentIndex(), 0);
    EXPECT_EQ(ints.at(0), -99991);
}

TEST(TruncateToInt, TowardZeroAndSaturating) {
    const std::pair<double, int> cases[] = {
        {7.9, 7},
        {-7.9, -7},
        {41.1, 41},
        {NoValue, -99991},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(truncateToInt(value), expected) << value;
    }
}

}  // namespace
}  // namespace tolvex
