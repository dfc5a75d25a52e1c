#pragma once

#include <atomic>

namespace tolvex {

// A counter or cursor that one thread may write while others read it, without ordering
// anything else: a load that hands finished blocks to a reader on another thread publishes
// them by other means, and this only keeps the reads of such a number well defined. Copies
// and assignments take the value, so the classes holding one stay copyable.
template <typename T>
class RelaxedValue {
  public:
    RelaxedValue(T value = T()) : value_(value) {}  // NOLINT: converts as the number would
    RelaxedValue(const RelaxedValue& other) : value_(other.load()) {}
    RelaxedValue& operator=(const RelaxedValue& other) {
        store(other.load());
        return *this;
    }
    RelaxedValue& operator=(T value) {
        store(value);
        return *this;
    }

    operator T() const { return load(); }  // NOLINT: reads as the number would
    T load() const { return value_.load(std::memory_order_relaxed); }
    void store(T value) { value_.store(value, std::memory_order_relaxed); }

  private:
    std::atomic<T> value_;
};

// A RelaxedValue alone in its cache line: one thread writing it often does not slow another
// thread reading what lies beside it.
template <typename T>
struct alignas(64) LoneRelaxedValue {
    RelaxedValue<T> value;
};

}  // namespace tolvex
