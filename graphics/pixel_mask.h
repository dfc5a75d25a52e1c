#pragma once

#include <cstdint>
#include <vector>

#include "graphics/pixel_lines.h"

namespace tolvex {

// Which pixels of a picture hold one colour, a bit each: what one pen has drawn, kept at an
// eighth of a byte per pixel so that a picture can be put together again from it.
class PixelMask {
  public:
    PixelMask() = default;

    // The pixels of `buffer` that hold `value`.
    static PixelMask Of(const PixelBuffer& buffer, std::uint32_t value);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // No pixel is held.
    bool Empty() const { return words_.empty(); }

    // Adds the pixels of `other`, which has the same size (or none).
    void Add(const PixelMask& other);
    // Sets the pixels of `buffer` the mask holds to `value`; the buffer has the mask's size.
    void PaintInto(PixelBuffer& buffer, std::uint32_t value) const;

  private:
    int width_ = 0;
    int height_ = 0;
    // Row by row, each row padded to whole words; empty when no pixel is held.
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> words_;
};

}  // namespace tolvex
