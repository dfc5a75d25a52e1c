#pragma once

#include <cstdint>

#include "nc/palette_column.h"

namespace tolvex {

// Recorded for a word a block lacks and cannot carry; also what an empty list reads as.
inline constexpr double NoValue = -99991.999;
inline constexpr int NoIntValue = -99991;

// A stored double that means an integer (a G-code, a D number) read toward zero; NaN reads
// as 0 and values beyond the int range saturate, so odd input never reaches undefined casts.
int truncateToInt(double value);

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

    int add(int value);
    int count() const { return static_cast<int>(data.size()); }
    // Room for that many elements, so that a list filled to a known length is not moved.
    void reserve(int elements);
    int at(int index) const;
    int setCurrent(int index);
    void clear();
    int setCurrentValue(int value);
    int put(int value, int index);

    int currentIndex() const { return current; }

  private:
    PaletteColumn<std::int32_t> data;
    // A read is logically const; it only moves the cursor.
    mutable int current = 0;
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

    int add(double value);
    int count() const { return static_cast<int>(data.size()); }
    void reserve(int elements);
    double at(int index) const;

    int currentIndex() const { return current; }

  private:
    PaletteColumn<double> data;
    mutable int current = 0;
};

}  // namespace tolvex
