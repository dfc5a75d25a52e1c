#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "nc/relaxed_value.h"

namespace tolvex {

// A growable array of doubles or 32-bit integers that stores few distinct values compactly.
// It is cut into segments of 16,384 elements, each with a table of its own distinct values:
// a segment of one value stores nothing per element, one of at most 256 (2,048) distinct values
// a one-byte (two-byte) index into its table, and past that the values where they change, with
// a bit per element that marks them (a coordinate a block does not write is not stored again).
// Most
// per-block columns of a program repeat a handful of values (modal codes, a carried Z, offsets
// that are 0), so a million blocks cost a byte per column or less instead of eight. Values are
// told apart by their bits, so -0.0 and every NaN come back exactly as stored.
//
// A segment that is full is never changed again (unless `set` writes into it) once the next
// one has its second element, so another thread may read the elements of such segments while
// this one appends, once the column was reserved for all of them (the table of segments then
// never moves) and the reader learnt of them through something that orders the two threads.
template <typename Value>
class PaletteColumn {
    static_assert(std::is_same_v<Value, double> || std::is_same_v<Value, std::int32_t>);
    using Bits = std::conditional_t<sizeof(Value) == 8, std::uint64_t, std::uint32_t>;

  public:
    static constexpr std::size_t kSegmentBits = 14;
    static constexpr std::size_t kSegmentSize = std::size_t{1} << kSegmentBits;

    std::size_t size() const { return size_.value.load(); }
    bool empty() const { return size() == 0; }
    // The elements of the full segments, which are never appended to again: a bound below
    // size() that changes once a segment, for a reader on another thread.
    std::size_t filled() const { return filled_.load(); }

    Value operator[](std::size_t i) const {
        return segments_[i >> kSegmentBits].At(i & (kSegmentSize - 1));
    }

    void push_back(Value value) {
        const std::size_t n = size_.value.load();
        const std::size_t at = n & (kSegmentSize - 1);
        // Most appends repeat the value appended last: those take the short way.
        if (at == 0) {
            StartSegment(n);
            segments_.back().Append(value, at);
        } else if (!segments_.back().AppendRepeated(value)) {
            segments_.back().Append(value, at);
        }
        size_.value.store(n + 1);
    }

    // Overwrites element i, which must exist.
    void set(std::size_t i, Value value) {
        const std::size_t segment = i >> kSegmentBits;
        const std::size_t count =
            segment + 1 == segments_.size() ? size() - (segment << kSegmentBits) : kSegmentSize;
        segments_[segment].Set(i & (kSegmentSize - 1), value, count);
    }

    // Room for n elements in all: the table of segments is not moved while it is filled to n.
    void reserve(std::size_t n) {
        reserved_ = n;
        segments_.reserve((n + kSegmentSize - 1) >> kSegmentBits);
    }

    void clear() { *this = PaletteColumn(); }

  private:
    // Plain: every value; Changes: the values where they change and a bit per element.
    enum class Width : std::uint8_t { Constant, Byte, Short, Changes, Plain };
    // A segment past this many distinct values stores them plainly: its table would cost more
    // than the values.
    static constexpr std::size_t kMostDistinct = kSegmentSize / 8;

    static Bits BitsOf(Value value) { return std::bit_cast<Bits>(value); }

    // Whole cache lines: the segment being filled does not share one with the segment before,
    // which a reader on another thread may be reading.
    class alignas(64) Segment {
      public:
        explicit Segment(std::size_t capacity) : capacity_(capacity) {}

        Value At(std::size_t at) const {
            switch (width_) {
                case Width::Constant:
                    return palette_[0];
                case Width::Byte:
                    return palette_[bytes_[at]];
                case Width::Short:
                    return palette_[shorts_[at]];
                case Width::Changes:
                    return plain_[ChangesUpTo(at) - 1];
                case Width::Plain:
                    break;
            }
            return plain_[at];
        }

        // Appends `value` when it is the value found last; false, appending nothing, otherwise.
        bool AppendRepeated(Value value) {
            if (width_ == Width::Changes) {
                return false;
            }
            if (BitsOf(value) != lastBits_ || palette_.empty()) {
                return false;
            }
            switch (width_) {
                case Width::Constant:
                    return true;
                case Width::Byte:
                    bytes_.push_back(static_cast<std::uint8_t>(lastIndex_));
                    return true;
                case Width::Short:
                    shorts_.push_back(static_cast<std::uint16_t>(lastIndex_));
                    return true;
                case Width::Changes:
                case Width::Plain:
                    break;
            }
            return false;
        }

        // Appends `value` as element `at`, the segment holding `at` elements.
        [[gnu::noinline]] void Append(Value value, std::size_t at) {
            if (width_ == Width::Changes) {
                AppendChange(value, at);
                return;
            }
            if (width_ != Width::Plain) {
                const std::size_t index = IndexOf(value, at);
                switch (width_) {
                    case Width::Constant:
                        return;
                    case Width::Byte:
                        bytes_.push_back(static_cast<std::uint8_t>(index));
                        return;
                    case Width::Short:
                        shorts_.push_back(static_cast<std::uint16_t>(index));
                        return;
                    case Width::Changes:
                        AppendChange(value, at);
                        return;
                    case Width::Plain:
                        break;
                }
            }
            plain_.push_back(value);
        }

        // Overwrites element `at` of the `count` it holds.
        void Set(std::size_t at, Value value, std::size_t count) {
            if (width_ == Width::Changes) {
                // Values where they change cannot take one in the middle: all of them, then.
                Widen(Width::Plain, count);
            }
            if (width_ != Width::Plain) {
                if (slots_.empty() && !palette_.empty()) {
                    // A closed segment finds its values again.
                    Rehash(std::bit_ceil(palette_.size() * 4));
                }
                const std::size_t index = IndexOf(value, count);
                switch (width_) {
                    case Width::Constant:
                        return;
                    case Width::Byte:
                        bytes_[at] = static_cast<std::uint8_t>(index);
                        return;
                    case Width::Short:
                        shorts_[at] = static_cast<std::uint16_t>(index);
                        return;
                    case Width::Changes:
                        Widen(Width::Plain, count);
                        break;
                    case Width::Plain:
                        break;
                }
            }
            plain_[at] = value;
        }

        // The segment is full: the table that finds values is needed no more, and the values
        // kept where they change take no more room than they need.
        void Close() {
            slots_ = std::vector<std::uint32_t>();
            if (width_ == Width::Changes) {
                plain_.shrink_to_fit();
            }
        }

      private:
        // The value's index in the table, adding it when new and widening the elements when
        // the table outgrows them (then, for Plain, the index is meaningless). The segment
        // holds `count` elements.
        std::size_t IndexOf(Value value, std::size_t count) {
            const Bits bits = BitsOf(value);
            if (bits == lastBits_ && !palette_.empty()) {
                return lastIndex_;
            }
            if (slots_.empty()) {
                slots_.assign(64, 0);
            }
            std::size_t slot = SlotOf(bits);
            if (slots_[slot] == 0) {
                if (palette_.size() == kMostDistinct) {
                    Widen(Width::Changes, count);
                    return 0;
                }
                palette_.push_back(value);
                slots_[slot] = static_cast<std::uint32_t>(palette_.size());
                if (palette_.size() * 2 > slots_.size()) {
                    Rehash(slots_.size() * 2);
                    slot = SlotOf(bits);
                }
                if (palette_.size() == 2 && width_ == Width::Constant) {
                    Widen(Width::Byte, count);
                } else if (palette_.size() == 257 && width_ == Width::Byte) {
                    Widen(Width::Short, count);
                }
            }
            lastIndex_ = slots_[slot] - 1;
            lastBits_ = bits;
            return lastIndex_;
        }

        // The slot of `bits` in the open-addressed table of palette indexes plus one: where it
        // is, or the empty slot where it belongs.
        std::size_t SlotOf(Bits bits) const {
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

        void Rehash(std::size_t slotCount) {
            slots_.assign(slotCount, 0);
            for (std::size_t i = 0; i < palette_.size(); ++i) {
                slots_[SlotOf(BitsOf(palette_[i]))] = static_cast<std::uint32_t>(i + 1);
            }
        }

        // The changes among elements 0 to `at`: the element's value is the last of them.
        std::size_t ChangesUpTo(std::size_t at) const {
            const std::size_t word = at >> 6;
            const std::uint64_t upTo = ~std::uint64_t{0} >> (63 - (at & 63));
            return changesBefore_[word] +
                   static_cast<std::size_t>(std::popcount(changes_[word] & upTo));
        }

        void AppendChange(Value value, std::size_t at) {
            if ((at & 63) == 0) {
                changesBefore_.push_back(static_cast<std::uint16_t>(plain_.size()));
                changes_.push_back(0);
            }
            if (plain_.empty() || BitsOf(plain_.back()) != BitsOf(value)) {
                changes_.back() |= std::uint64_t{1} << (at & 63);
                plain_.push_back(value);
            }
        }

        // Gives the `count` elements held a wider form.
        void Widen(Width to, std::size_t count) {
            if (to == Width::Changes) {
                std::vector<Value> values;
                values.reserve(count);
                for (std::size_t i = 0; i < count; ++i) {
                    values.push_back(At(i));
                }
                palette_ = std::vector<Value>();
                slots_ = std::vector<std::uint32_t>();
                bytes_ = std::vector<std::uint8_t>();
                shorts_ = std::vector<std::uint16_t>();
                plain_.clear();
                width_ = Width::Changes;
                for (std::size_t i = 0; i < count; ++i) {
                    AppendChange(values[i], i);
                }
                return;
            }
            if (to == Width::Byte) {
                bytes_.reserve(capacity_);
                bytes_.assign(count, 0);
            } else if (to == Width::Short) {
                shorts_.reserve(capacity_);
                if (width_ == Width::Byte) {
                    shorts_.assign(bytes_.begin(), bytes_.end());
                } else {
                    shorts_.assign(count, 0);
                }
                bytes_ = std::vector<std::uint8_t>();
            } else {
                std::vector<Value> values;
                values.reserve(capacity_ > count ? capacity_ : count);
                for (std::size_t i = 0; i < count; ++i) {
                    values.push_back(At(i));
                }
                plain_ = std::move(values);
                changes_ = std::vector<std::uint64_t>();
                changesBefore_ = std::vector<std::uint16_t>();
                palette_ = std::vector<Value>();
                slots_ = std::vector<std::uint32_t>();
                bytes_ = std::vector<std::uint8_t>();
                shorts_ = std::vector<std::uint16_t>();
            }
            width_ = to;
        }

        Width width_ = Width::Constant;
        std::size_t capacity_;  // the elements it will likely hold, for its first allocation
        std::vector<std::uint8_t> bytes_;
        std::vector<std::uint16_t> shorts_;
        std::vector<Value> plain_;
        // For Changes: a bit per element, set where its value differs from the one before, and
        // per 64 elements the changes before them.
        std::vector<std::uint64_t> changes_;
        std::vector<std::uint16_t> changesBefore_;
        // The distinct values in order of first appearance, and where each one is.
        std::vector<Value> palette_;
        std::vector<std::uint32_t> slots_;
        // The value found last, which most additions repeat.
        std::size_t lastIndex_ = 0;
        Bits lastBits_ = 0;
    };

    // Closes the full segment before element `start` and opens the next.
    void StartSegment(std::size_t start) {
        if (!segments_.empty()) {
            segments_.back().Close();
        }
        filled_ = start;
        const std::size_t expected = reserved_ > start ? reserved_ - start : 0;
        segments_.emplace_back(expected < kSegmentSize ? expected : kSegmentSize);
    }

    // Written at every append, so kept apart from what readers on another thread look at.
    LoneRelaxedValue<std::size_t> size_;
    RelaxedValue<std::size_t> filled_;
    std::size_t reserved_ = 0;
    std::vector<Segment> segments_;
};

}  // namespace tolvex
