#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tolvex {

// A growable array of doubles or 32-bit integers that stores few distinct values compactly:
// while a column has at most 256 (65,536) distinct values, each element is a one-byte (two-byte)
// index into a table of them; past that it holds the values themselves. Most per-block columns
// of a program repeat a handful of values (modal codes, a carried Z, offsets that are 0), so a
// million blocks cost a byte per column instead of eight. Values are told apart by their bits,
// so -0.0 and every NaN come back exactly as stored.
template <typename Value>
class PaletteColumn {
    static_assert(std::is_same_v<Value, double> || std::is_same_v<Value, std::int32_t>);
    using Bits = std::conditional_t<sizeof(Value) == 8, std::uint64_t, std::uint32_t>;

  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    Value operator[](std::size_t i) const {
        switch (width_) {
            case Width::Byte:
                return palette_[bytes_[i]];
            case Width::Short:
                return palette_[shorts_[i]];
            case Width::Plain:
                break;
        }
        return plain_[i];
    }

    void push_back(Value value) {
        if (width_ == Width::Plain) {
            plain_.push_back(value);
        } else {
            const std::size_t index = IndexOf(value);
            if (width_ == Width::Byte) {
                bytes_.push_back(static_cast<std::uint8_t>(index));
            } else if (width_ == Width::Short) {
                shorts_.push_back(static_cast<std::uint16_t>(index));
            } else {
                plain_.push_back(value);
            }
        }
        ++size_;
    }

    // Overwrites element i, which must exist.
    void set(std::size_t i, Value value) {
        if (width_ != Width::Plain) {
            const std::size_t index = IndexOf(value);
            if (width_ == Width::Byte) {
                bytes_[i] = static_cast<std::uint8_t>(index);
                return;
            }
            if (width_ == Width::Short) {
                shorts_[i] = static_cast<std::uint16_t>(index);
                return;
            }
        }
        plain_[i] = value;
    }

    // Room for n elements in all, so that a column filled to a known length is not moved.
    void reserve(std::size_t n) {
        reserved_ = n;
        switch (width_) {
            case Width::Byte:
                bytes_.reserve(n);
                break;
            case Width::Short:
                shorts_.reserve(n);
                break;
            case Width::Plain:
                plain_.reserve(n);
                break;
        }
    }

    void clear() { *this = PaletteColumn(); }

  private:
    enum class Width { Byte, Short, Plain };

    static Bits BitsOf(Value value) { return std::bit_cast<Bits>(value); }

    // The value's index in the table, adding it when new; widens the elements when the table
    // outgrows them (then the index is meaningless, for Plain).
    std::size_t IndexOf(Value value) {
        const Bits bits = BitsOf(value);
        if (bits == lastBits_ && !palette_.empty()) {
            return lastIndex_;
        }
        std::size_t slot = SlotOf(bits);
        if (slots_[slot] == 0) {
            if (palette_.size() == 65536) {
                Widen(Width::Plain);
                return 0;
            }
            palette_.push_back(value);
            slots_[slot] = static_cast<std::uint32_t>(palette_.size());
            if (palette_.size() * 2 > slots_.size()) {
                Rehash();
                slot = SlotOf(bits);
            }
            if (palette_.size() > 256 && width_ == Width::Byte) {
                Widen(Width::Short);
            }
        }
        lastIndex_ = slots_[slot] - 1;
        lastBits_ = bits;
        return lastIndex_;
    }

    // The slot of `bits` in the open-addressed table of palette indexes plus one: where it is,
    // or the empty slot where it belongs.
    std::size_t SlotOf(Bits bits) {
        if (slots_.empty()) {
            slots_.assign(64, 0);
        }
        const std::size_t mask = slots_.size() - 1;
        // Doubles differ mostly in their high bits: mix them all into the low ones.
        std::uint64_t mixed = static_cast<std::uint64_t>(bits);
        mixed ^= mixed >> 33;
        mixed *= 0xFF51AFD7ED558CCDu;
        mixed ^= mixed >> 33;
        std::size_t slot = static_cast<std::size_t>(mixed) & mask;
        while (slots_[slot] != 0 && BitsOf(palette_[slots_[slot] - 1]) != bits) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    void Rehash() {
        slots_.assign(slots_.size() * 2, 0);
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            slots_[SlotOf(BitsOf(palette_[i]))] = static_cast<std::uint32_t>(i + 1);
        }
    }

    void Widen(Width to) {
        const std::size_t capacity = reserved_ > size_ ? reserved_ : size_;
        if (to == Width::Short) {
            shorts_.reserve(capacity);
            shorts_.assign(bytes_.begin(), bytes_.end());
        } else {
            plain_.reserve(capacity);
            for (std::size_t i = 0; i < size_; ++i) {
                plain_.push_back((*this)[i]);
            }
            palette_ = std::vector<Value>();
            slots_ = std::vector<std::uint32_t>();
            shorts_ = std::vector<std::uint16_t>();
        }
        bytes_ = std::vector<std::uint8_t>();
        width_ = to;
    }

    Width width_ = Width::Byte;
    std::size_t size_ = 0;
    std::size_t reserved_ = 0;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint16_t> shorts_;
    std::vector<Value> plain_;
    // The distinct values in order of first appearance, and where each one is.
    std::vector<Value> palette_;
    std::vector<std::uint32_t> slots_;
    // The value found last, which most additions repeat.
    std::size_t lastIndex_ = 0;
    Bits lastBits_ = 0;
};

}  // namespace tolvex
