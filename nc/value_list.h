#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

#include "nc/palette_column.h"
#include "nc/relaxed_value.h"

namespace tolvex {

// Recorded for a word a block lacks and cannot carry; also what an empty list reads as.
inline constexpr double NoValue = -99991.999;
inline constexpr int NoIntValue = -99991;

// A stored double that means an integer (a G-code, a D number) read toward zero; NaN reads
// as 0 and values beyond the int range saturate, so odd input never reaches undefined casts.
inline int truncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The element at `index` clamped to the column (negative: the first, past the end: the last);
// `marker` for an empty column. Inline: the interpreter and every reader call it several times
// a block. An index in the column's full segments needs no look at its size, which another
// thread may be changing.
template <typename Value>
Value ReadClamped(const PaletteColumn<Value>& data, int index, int& at, Value marker) {
    if (index >= 0 && static_cast<std::size_t>(index) < data.filled()) {
        at = index;
        return data[static_cast<std::size_t>(index)];
    }
    const int count = static_cast<int>(data.size());
    if (count == 0) {
        return marker;
    }
    at = index < 0 ? 0 : (index >= count ? count - 1 : index);
    return data[static_cast<std::size_t>(at)];
}

// The same moving `cursor` to the element read; an empty column leaves it where it was.
template <typename Value>
Value ReadClamped(const PaletteColumn<Value>& data, int index, RelaxedValue<int>& cursor,
                  Value marker) {
    int at = cursor;
    const Value value = ReadClamped(data, index, at, marker);
    cursor = at;
    return value;
}

// Append-only column of 32-bit integers, one element per block. Reads clamp their index and
// move the current index; `put` overwrites in place. Few distinct values are stored compactly.
class kIntList {
  public:
    kIntList() = default;
    virtual ~kIntList() = default;
    // Moves are spelled out: the virtual destructor would otherwise turn a reset by
    // assignment into a copy that keeps the old program's storage.
    kIntList(const kIntList&) = default;
    kIntList(kIntList&&) noexcept = default;
    kIntList& operator=(const kIntList&) = default;
    kIntList& operator=(kIntList&&) noexcept = default;

    int add(int value) {
        data.push_back(value);
        return count();
    }
    int count() const { return static_cast<int>(data.size()); }
    // Room for that many elements, so that a list filled to a known length is not moved.
    void reserve(int elements);
    int at(int index) const { return ReadClamped(data, index, current.value, NoIntValue); }
    // at() without moving the current index: the interpreter's own reads, which leave the
    // cursor to the readers.
    int peek(int index) const {
        int unused = 0;
        return ReadClamped(data, index, unused, NoIntValue);
    }
    int setCurrent(int index);
    void clear();
    int setCurrentValue(int value);
    int put(int value, int index);

    int currentIndex() const { return current.value; }

  private:
    PaletteColumn<std::int32_t> data;
    // A read is logically const; it only moves the cursor, which a reader on another thread
    // may move while the interpreter appends: alone in its cache line.
    mutable LoneRelaxedValue<int> current;
};

// Append-only column of doubles, one element per block, with clamped reads.
class kDoubleList {
  public:
    kDoubleList() = default;
    virtual ~kDoubleList() = default;
    kDoubleList(const kDoubleList&) = default;
    kDoubleList(kDoubleList&&) noexcept = default;
    kDoubleList& operator=(const kDoubleList&) = default;
    kDoubleList& operator=(kDoubleList&&) noexcept = default;

    int add(double value) {
        data.push_back(value);
        return count();
    }
    int count() const { return static_cast<int>(data.size()); }
    void reserve(int elements);
    double at(int index) const { return ReadClamped(data, index, current.value, NoValue); }
    double peek(int index) const {
        int unused = 0;
        return ReadClamped(data, index, unused, NoValue);
    }

    int currentIndex() const { return current.value; }

  private:
    PaletteColumn<double> data;
    mutable LoneRelaxedValue<int> current;
};

}  // namespace tolvex
