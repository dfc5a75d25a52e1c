#include "nc/value_list.h"

#include <climits>
#include <cmath>

namespace tolvex {

namespace {

// Negative indexes read the first element, indexes past the end the last one.
int clampIndex(int index, int count) {
    if (index < 0) {
        index = 0;
    }
    if (index >= count) {
        index = count - 1;
    }
    return index;
}

// Reads the element at the clamped index and makes it current; an empty list reads `marker`
// and leaves the cursor where it was.
template <typename Value>
Value clampedRead(const PaletteColumn<Value>& data, int index, int& current, Value marker) {
    if (data.empty()) {
        return marker;
    }
    current = clampIndex(index, static_cast<int>(data.size()));
    return data[static_cast<std::size_t>(current)];
}

}  // namespace

int truncateToInt(double value) {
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

int kIntList::add(int value) {
    data.push_back(value);
    return count();
}

void kIntList::reserve(int elements) {
    data.reserve(static_cast<std::size_t>(elements > 0 ? elements : 0));
}

int kIntList::at(int index) const {
    return clampedRead(data, index, current, NoIntValue);
}

int kIntList::setCurrent(int index) {
    // On an empty list this stores -1, which setCurrentValue then refuses to write through.
    current = clampIndex(index, count());
    return current;
}

void kIntList::clear() {
    data.clear();
    current = 0;
}

int kIntList::setCurrentValue(int value) {
    // current is -1 after setCurrent on an empty list, even once elements were added since.
    if (current >= 0 && current < count()) {
        data.set(static_cast<std::size_t>(current), value);
    }
    return current;
}

int kIntList::put(int value, int index) {
    setCurrent(index);
    return setCurrentValue(value);
}

int kDoubleList::add(double value) {
    data.push_back(value);
    return count();
}

void kDoubleList::reserve(int elements) {
    data.reserve(static_cast<std::size_t>(elements > 0 ? elements : 0));
}

double kDoubleList::at(int index) const {
    return clampedRead(data, index, current, NoValue);
}

}  // namespace tolvex
