#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <memory>
#include <utility>

#include "nc/relaxed_value.h"

namespace tolvex {

// An append-only array whose elements never move: it grows by chunks of doubling size held in
// a table of fixed length. Another thread may read the elements appended before it learnt of
// them (through something that orders the two threads) while this one appends more.
template <typename T>
class StableArray {
  public:
    StableArray() = default;
    ~StableArray() = default;
    StableArray(const StableArray& other) {
        for (std::size_t i = 0; i < other.size(); ++i) {
            push_back(other[i]);
        }
    }
    StableArray(StableArray&& other) noexcept
        : chunks_(std::move(other.chunks_)), size_(other.size_) {
        other.size_ = 0;
    }
    StableArray& operator=(StableArray other) noexcept {
        chunks_ = std::move(other.chunks_);
        size_ = other.size_;
        other.size_ = 0;
        return *this;
    }

    std::size_t size() const { return size_.load(); }

    const T& operator[](std::size_t i) const {
        const Place place = PlaceOf(i);
        return chunks_[place.chunk][place.offset];
    }

    void push_back(T value) {
        const std::size_t n = size_.load();
        const Place place = PlaceOf(n);
        if (!chunks_[place.chunk]) {
            chunks_[place.chunk] = std::make_unique<T[]>(kFirstChunk << place.chunk);
        }
        chunks_[place.chunk][place.offset] = std::move(value);
        size_.store(n + 1);
    }

  private:
    static constexpr std::size_t kFirstChunk = 64;

    struct Place {
        std::size_t chunk;
        std::size_t offset;
    };

    // Chunk c holds kFirstChunk << c elements and starts at kFirstChunk * (2^c - 1).
    static Place PlaceOf(std::size_t i) {
        const std::size_t chunk = std::bit_width(i / kFirstChunk + 1) - 1;
        return {chunk, i - kFirstChunk * ((std::size_t{1} << chunk) - 1)};
    }

    std::array<std::unique_ptr<T[]>, 48> chunks_;
    RelaxedValue<std::size_t> size_;
};

}  // namespace tolvex
