#include "util/sequence_diff.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tolvex {

namespace {

// A search gives up on the best split after the square root of the length in steps, but no
// fewer than the least and no more than the most: a split costs the square of its steps.
constexpr int kLeastCostLimit = 256;
constexpr int kMostCostLimit = 2048;
// Diagonals not reached: the forward search marks them below any position, the backward one
// above.
constexpr int kForwardNone = -1;
constexpr int kBackwardNone = INT_MAX;

struct Range {
    int aLo;
    int aHi;
    int bLo;
    int bHi;
};

struct Point {
    int x;
    int y;
};

// Myers' search over two sequences of keys; a point (x, y) stands between a[x - 1] and a[x] and
// between b[y - 1] and b[y], on diagonal x - y.
class Differ {
  public:
    Differ(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b)
        : a_(a),
          b_(b),
          offset_(static_cast<int>(b.size()) + 1),
          forward_(a.size() + b.size() + 3),
          backward_(a.size() + b.size() + 3),
          costLimit_(
              std::clamp(static_cast<int>(std::sqrt(static_cast<double>(a.size() + b.size()))),
                         kLeastCostLimit, kMostCostLimit)),
          aChanged_(a.size()),
          bChanged_(b.size()) {}

    void Run() {
        std::vector<Range> pending = {
            {0, static_cast<int>(a_.size()), 0, static_cast<int>(b_.size())}};
        while (!pending.empty()) {
            Range r = pending.back();
            pending.pop_back();
            while (r.aLo < r.aHi && r.bLo < r.bHi && a_[Index(r.aLo)] == b_[Index(r.bLo)]) {
                ++r.aLo;
                ++r.bLo;
            }
            while (r.aLo < r.aHi && r.bLo < r.bHi && a_[Index(r.aHi - 1)] == b_[Index(r.bHi - 1)]) {
                --r.aHi;
                --r.bHi;
            }
            if (r.aLo == r.aHi || r.bLo == r.bHi) {
                std::fill(aChanged_.begin() + r.aLo, aChanged_.begin() + r.aHi, true);
                std::fill(bChanged_.begin() + r.bLo, bChanged_.begin() + r.bHi, true);
                continue;
            }
            const Point split = Split(r);
            pending.push_back({split.x, r.aHi, split.y, r.bHi});
            pending.push_back({r.aLo, split.x, r.bLo, split.y});
        }
    }

    const std::vector<bool>& AChanged() const { return aChanged_; }
    const std::vector<bool>& BChanged() const { return bChanged_; }

  private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    int& Forward(int d) { return forward_[Index(d + offset_)]; }
    int& Backward(int d) { return backward_[Index(d + offset_)]; }

    // A point on a good path through `r`, neither of its corners: the end of the middle snake,
    // or after costLimit_ steps the point of either search that got furthest.
    Point Split(const Range& r) {
        const int dMin = r.aLo - r.bHi;
        const int dMax = r.aHi - r.bLo;
        const int fMid = r.aLo - r.bLo;
        const int bMid = r.aHi - r.bHi;
        const bool odd = ((fMid - bMid) & 1) != 0;
        Forward(dMin - 1) = kForwardNone;
        Forward(dMax + 1) = kForwardNone;
        Backward(dMin - 1) = kBackwardNone;
        Backward(dMax + 1) = kBackwardNone;
        Forward(fMid) = r.aLo;
        Backward(bMid) = r.aHi;
        for (int cost = 1;; ++cost) {
            // Forward: one more step from the start on every diagonal it can reach.
            const auto [fLo, fHi] = Diagonals(fMid, cost, dMin, dMax);
            if (fMid - cost >= dMin) {
                Forward(fLo - 1) = kForwardNone;
            }
            if (fMid + cost <= dMax) {
                Forward(fHi + 1) = kForwardNone;
            }
            for (int d = fLo; d <= fHi; d += 2) {
                const int right = Forward(d - 1);  // from the diagonal below, one more of a
                const int down = Forward(d + 1);   // from the one above, one more of b
                const bool rightFits = right != kForwardNone && right + 1 <= r.aHi;
                const bool downFits = down != kForwardNone && down - d <= r.bHi;
                if (!rightFits && !downFits) {
                    Forward(d) = kForwardNone;
                    continue;
                }
                int x = rightFits && (!downFits || right + 1 > down) ? right + 1 : down;
                int y = x - d;
                while (x < r.aHi && y < r.bHi && a_[Index(x)] == b_[Index(y)]) {
                    ++x;
                    ++y;
                }
                Forward(d) = x;
                if (odd && Reached(d, bMid, cost - 1, dMin, dMax) && Backward(d) != kBackwardNone &&
                    Backward(d) <= x) {
                    return {x, y};
                }
            }
            // Backward: one more step from the end.
            const auto [bLo, bHi] = Diagonals(bMid, cost, dMin, dMax);
            if (bMid - cost >= dMin) {
                Backward(bLo - 1) = kBackwardNone;
            }
            if (bMid + cost <= dMax) {
                Backward(bHi + 1) = kBackwardNone;
            }
            for (int d = bLo; d <= bHi; d += 2) {
                const int left = Backward(d + 1);  // from the diagonal above, one less of a
                const int up = Backward(d - 1);    // from the one below, one less of b
                const bool leftFits = left != kBackwardNone && left - 1 >= r.aLo;
                const bool upFits = up != kBackwardNone && up - d >= r.bLo;
                if (!leftFits && !upFits) {
                    Backward(d) = kBackwardNone;
                    continue;
                }
                int x = leftFits && (!upFits || left - 1 < up) ? left - 1 : up;
                int y = x - d;
                while (x > r.aLo && y > r.bLo && a_[Index(x - 1)] == b_[Index(y - 1)]) {
                    --x;
                    --y;
                }
                Backward(d) = x;
                if (!odd && Reached(d, fMid, cost, dMin, dMax) && Forward(d) != kForwardNone &&
                    x <= Forward(d)) {
                    return {x, y};
                }
            }
            if (cost >= costLimit_) {
                return Furthest(r, fLo, fHi, bLo, bHi);
            }
        }
    }

    // The diagonals a search from diagonal `mid` reaches in `cost` steps, every other one from
    // mid - cost to mid + cost, within [dMin, dMax].
    static std::pair<int, int> Diagonals(int mid, int cost, int dMin, int dMax) {
        int lo = mid - cost;
        int hi = mid + cost;
        if (lo < dMin) {
            lo = dMin + ((dMin - lo) & 1);
        }
        if (hi > dMax) {
            hi = dMax - ((hi - dMax) & 1);
        }
        return {lo, hi};
    }

    // Whether the search from diagonal `mid` set diagonal d in its step `cost`.
    static bool Reached(int d, int mid, int cost, int dMin, int dMax) {
        const auto [lo, hi] = Diagonals(mid, cost, dMin, dMax);
        return d >= lo && d <= hi && ((d - lo) & 1) == 0;
    }

    // The point either search got furthest to, measured from where it began.
    Point Furthest(const Range& r, int fLo, int fHi, int bLo, int bHi) {
        Point best{r.aLo + 1, r.bLo};  // removing one element always makes progress
        long long bestGain = 0;
        for (int d = fLo; d <= fHi; d += 2) {
            const int x = Forward(d);
            const long long gain = static_cast<long long>(x) + (x - d) - r.aLo - r.bLo;
            if (x != kForwardNone && gain > bestGain) {
                best = {x, x - d};
                bestGain = gain;
            }
        }
        for (int d = bLo; d <= bHi; d += 2) {
            const int x = Backward(d);
            const long long gain = static_cast<long long>(r.aHi) + r.bHi - x - (x - d);
            if (x != kBackwardNone && gain > bestGain) {
                best = {x, x - d};
                bestGain = gain;
            }
        }
        // A corner would split nothing off.
        if ((best.x == r.aHi && best.y == r.bHi) || (best.x == r.aLo && best.y == r.bLo)) {
            return {r.aLo + 1, r.bLo};
        }
        return best;
    }

    std::span<const std::uint64_t> a_;
    std::span<const std::uint64_t> b_;
    int offset_;
    std::vector<int> forward_;
    std::vector<int> backward_;
    int costLimit_;
    std::vector<bool> aChanged_;
    std::vector<bool> bChanged_;
};

// The keys of `keys` that `other` holds too, and where each stands in `keys`; the others are
// marked in `unmatched`.
void KeepShared(std::span<const std::uint64_t> keys, std::span<const std::uint64_t> otherSorted,
                std::vector<std::uint64_t>& kept, std::vector<int>& places,
                std::vector<bool>& unmatched) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (std::binary_search(otherSorted.begin(), otherSorted.end(), keys[i])) {
            kept.push_back(keys[i]);
            places.push_back(static_cast<int>(i));
        } else {
            unmatched[i] = true;
        }
    }
}

}  // namespace

SequenceDiff DiffSequences(std::span<const std::uint64_t> oldKeys,
                           std::span<const std::uint64_t> newKeys) {
    SequenceDiff diff;
    diff.removed.assign(oldKeys.size(), false);
    diff.added.assign(newKeys.size(), false);
    // An element with no equal in the other sequence can never be matched: leaving it out
    // spares the search the work, above all for two texts that have little in common.
    std::vector<std::uint64_t> sorted(newKeys.begin(), newKeys.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint64_t> oldKept;
    std::vector<int> oldPlaces;
    KeepShared(oldKeys, sorted, oldKept, oldPlaces, diff.removed);
    sorted.assign(oldKeys.begin(), oldKeys.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint64_t> newKept;
    std::vector<int> newPlaces;
    KeepShared(newKeys, sorted, newKept, newPlaces, diff.added);
    sorted = {};

    Differ differ(oldKept, newKept);
    differ.Run();
    for (std::size_t i = 0; i < oldKept.size(); ++i) {
        if (differ.AChanged()[i]) {
            diff.removed[static_cast<std::size_t>(oldPlaces[i])] = true;
        }
    }
    for (std::size_t i = 0; i < newKept.size(); ++i) {
        if (differ.BChanged()[i]) {
            diff.added[static_cast<std::size_t>(newPlaces[i])] = true;
        }
    }
    return diff;
}

}  // namespace tolvex
