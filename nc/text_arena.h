#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace tolvex {

// Texts copied one after another into chunks that never move, of doubling size: another thread
// may read the texts added before it learnt of them (through something that orders the two
// threads) while this one adds more. A text is found again by the number `add` returned.
class TextArena {
  public:
    TextArena() = default;
    ~TextArena() = default;
    TextArena(const TextArena& other) { *this = other; }
    TextArena& operator=(const TextArena& other) {
        if (this == &other) {
            return *this;
        }
        for (std::size_t c = 0; c < kChunks; ++c) {
            sizes_[c] = other.sizes_[c];
            chunks_[c].reset();
            if (other.chunks_[c]) {
                chunks_[c] = std::make_unique<char[]>(sizes_[c]);
                std::memcpy(chunks_[c].get(), other.chunks_[c].get(), sizes_[c]);
            }
        }
        chunk_ = other.chunk_;
        used_ = other.used_;
        return *this;
    }
    TextArena(TextArena&&) noexcept = default;
    TextArena& operator=(TextArena&&) noexcept = default;

    // Copies `text` in; returns where it is.
    std::uint64_t add(std::string_view text) {
        const std::uint64_t length = text.size();
        const std::size_t needed = sizeof length + text.size();
        if (!chunks_[chunk_] || used_ + needed > sizes_[chunk_]) {
            if (chunks_[chunk_]) {
                ++chunk_;
            }
            const std::size_t doubled = kFirstChunk << chunk_;
            sizes_[chunk_] = doubled > needed ? doubled : needed;
            chunks_[chunk_] = std::make_unique<char[]>(sizes_[chunk_]);
            used_ = 0;
        }
        char* at = chunks_[chunk_].get() + used_;
        std::memcpy(at, &length, sizeof length);
        std::memcpy(at + sizeof length, text.data(), text.size());
        const std::uint64_t place = (std::uint64_t{chunk_} << kChunkShift) | used_;
        used_ += needed;
        return place;
    }

    // The text `add` put at `place`.
    std::string_view at(std::uint64_t place) const {
        const char* where =
            chunks_[place >> kChunkShift].get() + (place & ((std::uint64_t{1} << kChunkShift) - 1));
        std::uint64_t length = 0;
        std::memcpy(&length, where, sizeof length);
        return {where + sizeof length, static_cast<std::size_t>(length)};
    }

  private:
    static constexpr std::size_t kChunks = 40;
    static constexpr std::size_t kFirstChunk = 64 * 1024;
    static constexpr int kChunkShift = 56;

    std::array<std::unique_ptr<char[]>, kChunks> chunks_;
    std::array<std::size_t, kChunks> sizes_{};
    std::size_t chunk_ = 0;
    std::size_t used_ = 0;
};

}  // namespace tolvex
