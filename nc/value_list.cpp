#include "nc/value_list.h"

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

}  // namespace

void kIntList::reserve(int elements) {
    data.reserve(static_cast<std::size_t>(elements > 0 ? elements : 0));
}

int kIntList::setCurrent(int index) {
    // On an empty list this stores -1, which setCurrentValue then refuses to write through.
    current.value = clampIndex(index, count());
    return current.value;
}

void kIntList::clear() {
    data.clear();
    current.value = 0;
}

int kIntList::setCurrentValue(int value) {
    // current is -1 after setCurrent on an empty list, even once elements were added since.
    const int at = current.value;
    if (at >= 0 && at < count()) {
        data.set(static_cast<std::size_t>(at), value);
    }
    return at;
}

int kIntList::put(int value, int index) {
    setCurrent(index);
    return setCurrentValue(value);
}

void kDoubleList::reserve(int elements) {
    data.reserve(static_cast<std::size_t>(elements > 0 ? elements : 0));
}

}  // namespace tolvex
