/*
 * Records the pixels of a buffer that hold one value as bits, merges such records and paints them
 * back. Of keeps the buffer's size even when nothing is kept, and keeps words only when a pixel
 * matched.
 */
#include "graphics/pixel_mask.h"

#include <bit>
#include <cstddef>
#include <utility>

namespace tolvex {

PixelMask PixelMask::Of(const PixelBuffer& buffer, std::uint32_t value) {
    PixelMask mask;
    mask.width_ = buffer.width;
    mask.height_ = buffer.height;
    if (buffer.bits == nullptr || buffer.width <= 0 || buffer.height <= 0) {
        return mask;
    }
    // Each row is padded to whole words: a width of 100 takes 2 words, and bits 100 to 127 stay 0.
    mask.wordsPerRow_ = (buffer.width + 63) / 64;
    std::vector<std::uint64_t> words(static_cast<std::size_t>(mask.wordsPerRow_) *
                                     static_cast<std::size_t>(buffer.height));
    bool any = false;
    for (int y = 0; y < buffer.height; ++y) {
        const std::uint32_t* row = buffer.bits + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        std::uint64_t* out = words.data() + static_cast<std::ptrdiff_t>(y) * mask.wordsPerRow_;
        for (int x = 0; x < buffer.width; ++x) {
            if (row[x] == value) {
                // For example, x = 70 lands in word 1, bit 6.
                out[x / 64] |= std::uint64_t{1} << (x % 64);
                any = true;
            }
        }
    }
    if (any) {
        mask.words_ = std::move(words);
    }
    return mask;
}

void PixelMask::Add(const PixelMask& other) {
    if (other.Empty()) {
        return;
    }
    if (Empty()) {
        *this = other;
        return;
    }
    // The sizes are taken to match; only the words that both masks hold are merged.
    for (std::size_t i = 0; i < words_.size() && i < other.words_.size(); ++i) {
        words_[i] |= other.words_[i];
    }
}

void PixelMask::PaintInto(PixelBuffer& buffer, std::uint32_t value) const {
    // A buffer of another size is left untouched.
    if (Empty() || buffer.bits == nullptr || buffer.width != width_ || buffer.height != height_) {
        return;
    }
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* row = buffer.bits + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        const std::uint64_t* in = words_.data() + static_cast<std::ptrdiff_t>(y) * wordsPerRow_;
        for (int w = 0; w < wordsPerRow_; ++w) {
            // Most of a picture is paper: whole words of it are passed over at once.
            for (std::uint64_t bits = in[w]; bits != 0; bits &= bits - 1) {
                // countr_zero gives the column of the lowest set bit within the word, and bits &=
                // bits - 1 then clears it; padding bits are never set, so the column stays inside
                // the row.
                row[w * 64 + std::countr_zero(bits)] = value;
            }
        }
    }
}

}  // namespace tolvex
