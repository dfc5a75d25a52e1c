#include "machine/canned_cycle.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "util/text.h"

namespace tolvex {

namespace {

constexpr double kMillisecondsPerSecond = 1000;

Spindle Reversed(Spindle spindle) {
    switch (spindle) {
        case Spindle::Clockwise:
            return Spindle::CounterClockwise;
        case Spindle::CounterClockwise:
            return Spindle::Clockwise;
        case Spindle::Off:
            break;
    }
    return Spindle::Off;
}

// Appends the moves of one hole, following the tool from move to move; without a list, only
// counts them.
class HoleMoves {
  public:
    HoleMoves(std::vector<MachineMove>* moves, int block, Point3 at, Spindle spindle)
        : moves_(moves), block_(block), at_(at), spindle_(spindle) {}

    Point3 At() const { return at_; }
    std::int64_t Count() const { return count_; }
    void SetSpindle(Spindle spindle) { spindle_ = spindle; }

    // A straight move; none when it goes nowhere.
    void Rapid(Point3 to, MoveRole role) { Straight(MoveKind::Rapid, to, role); }
    void Feed(Point3 to, MoveRole role) { Straight(MoveKind::Feed, to, role); }
    void RapidToLevel(double z, MoveRole role) { Rapid({at_.x, at_.y, z}, role); }
    void FeedToLevel(double z, MoveRole role) { Feed({at_.x, at_.y, z}, role); }

    // A dwell of P milliseconds; none without a positive P.
    void Dwell(const std::optional<double>& milliseconds) {
        if (!milliseconds || !(*milliseconds > 0) || !std::isfinite(*milliseconds)) {
            return;
        }
        MachineMove move = Make(MoveKind::Dwell, at_, MoveRole::Bottom);
        move.seconds = *milliseconds / kMillisecondsPerSecond;
        Append(move);
    }

  private:
    void Straight(MoveKind kind, Point3 to, MoveRole role) {
        if (to == at_) {
            return;
        }
        Append(Make(kind, to, role));
        at_ = to;
    }

    void Append(const MachineMove& move) {
        ++count_;
        if (moves_ != nullptr) {
            moves_->push_back(move);
        }
    }

    MachineMove Make(MoveKind kind, Point3 to, MoveRole role) const {
        MachineMove move;
        move.end = to;
        move.block = block_;
        move.kind = kind;
        move.role = role;
        move.spindle = spindle_;
        return move;
    }

    std::vector<MachineMove>* moves_;
    int block_;
    Point3 at_;
    Spindle spindle_;
    std::int64_t count_ = 0;
};

void MakeHole(const CycleBlock& cycle, kPoint at, Spindle spindle, const MachineOptions& options,
              HoleMoves& hole);

bool Pecks(const CycleBlock& cycle) {
    return cycle.code == 73 || cycle.code == 83;
}

// The hole's depth from R, when it is one to peck: finite and above 0.
std::optional<double> PeckedDepth(const CycleBlock& cycle) {
    if (!cycle.r || !cycle.bottom) {
        return std::nullopt;
    }
    const double depth = *cycle.r - *cycle.bottom;
    if (!(depth > 0) || !std::isfinite(depth)) {
        return std::nullopt;
    }
    return depth;
}

// A number as short as it reads back, without an exponent: "5", "-5", "2.5", "0.000001" (a
// Q of a millionth must not read as 0.0000).
std::string Number(double value) {
    std::array<char, 400> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return error == std::errc() ? std::string(text.data(), end) : realToText(value, 4);
}

// G73 and G83: down Q at a time. G73 backs off a little after each peck to break the chip; G83
// goes out to R to clear it and rapids back down to just above the depth reached.
void Peck(const CycleBlock& cycle, double r, double bottom, const MachineOptions& options,
          HoleMoves& hole) {
    const double step = PeckStep(cycle, options);
    if (step > 0) {
        const double clearance = options.peckClearance;
        for (double reached = r - step; reached > bottom; reached -= step) {
            hole.FeedToLevel(reached, MoveRole::Cut);
            if (cycle.code == 83) {
                hole.RapidToLevel(r, MoveRole::Clear);
                hole.RapidToLevel(std::min(reached + clearance, r), MoveRole::Approach);
            } else {
                hole.RapidToLevel(std::min(reached + clearance, r), MoveRole::Clear);
            }
        }
    }
    hole.FeedToLevel(bottom, MoveRole::Cut);
}

// G76 and G87 move the boring bar off the wall (or back) with the spindle stopped and oriented.
Point3 ShiftedBy(Point3 at, const CycleBlock& cycle, const MachineOptions& options) {
    const double shift = cycle.q && std::isfinite(*cycle.q) ? std::fabs(*cycle.q) : 0;
    return {at.x + (options.boringShiftSign < 0 ? -shift : shift), at.y, at.z};
}

}  // namespace

int RepeatsOf(const std::optional<double>& written, const MachineOptions& options) {
    if (!written) {
        return 1;
    }
    if (!(*written > 0)) {
        return 0;
    }
    return *written >= options.maxRepeats ? options.maxRepeats : static_cast<int>(*written);
}

double PeckStep(const CycleBlock& cycle, const MachineOptions& options) {
    const std::optional<double> depth = PeckedDepth(cycle);
    if (!depth || !cycle.q || !(*cycle.q > 0) || !std::isfinite(*cycle.q)) {
        return 0;
    }
    return std::max(*cycle.q, *depth / std::max(options.maxPecks, 1));
}

std::vector<std::string> CycleCaps(const CycleBlock& cycle, const MachineOptions& options) {
    std::vector<std::string> caps;
    if (cycle.repeatsWritten) {
        const double written = *cycle.repeatsWritten;
        std::string word(1, cycle.repeatsLetter);
        word += Number(written);
        const std::string holes = cycle.repeats == 1
                                      ? "1 hole is drilled"
                                      : std::to_string(cycle.repeats) + " holes are drilled";
        if (cycle.repeatsExponent) {
            caps.push_back(word +
                           " has an exponent after it, which a count does not take: " + holes);
        } else if (written < 0) {
            caps.push_back(word + " is below 0: no hole is drilled");
        } else if (written > options.maxRepeats) {
            caps.push_back(word + " is more than the " + std::to_string(options.maxRepeats) +
                           " holes a block drills at most: " + holes);
        } else if (written != std::trunc(written)) {
            caps.push_back(word + " is not a whole number: " + holes);
        }
    }
    const std::optional<double> depth = PeckedDepth(cycle);
    if (Pecks(cycle) && depth && cycle.q && *cycle.q > 0 && std::isfinite(*cycle.q)) {
        const double step = PeckStep(cycle, options);
        if (step > *cycle.q) {
            caps.push_back(withPrefix("Q", Number(*cycle.q)) + " would make more than " +
                           std::to_string(options.maxPecks) + " pecks in the hole's depth " +
                           Number(*depth) + ": it pecks " + Number(step) + " deep instead");
        } else if (*cycle.q >= *depth) {
            caps.push_back(withPrefix("Q", Number(*cycle.q)) +
                           " is not less than the hole's depth " + Number(*depth) +
                           ": it is drilled in one pass");
        }
    }
    return caps;
}

std::int64_t MovesPerHoleAtMost(const CycleBlock& cycle, const MachineOptions& options) {
    // A hole makes a dozen moves at most, and a peck three more.
    constexpr std::int64_t movesAroundPecks = 12;
    const std::int64_t pecks = Pecks(cycle) ? std::int64_t{std::max(options.maxPecks, 1)} + 2 : 0;
    return movesAroundPecks + 3 * pecks;
}

std::int64_t CountCycleMoves(const CycleBlock& cycle, std::span<const kPoint> holes, Point3 from,
                             const MachineOptions& options, std::int64_t most) {
    HoleMoves counted(nullptr, 0, from, Spindle::Off);
    for (const kPoint& hole : holes) {
        MakeHole(cycle, hole, Spindle::Off, options, counted);
        if (counted.Count() > most) {
            break;
        }
    }
    return counted.Count();
}

double CycleBlock::ClearLevel() const {
    const double rLevel = r.value_or(initialLevel);
    if (code == 87) {
        // Back boring starts below the part: it can only come back to the initial level.
        return initialLevel;
    }
    return returnLevel == 99 ? rLevel : std::max(initialLevel, rLevel);
}

void AppendHoleMoves(const CycleBlock& cycle, kPoint at, Point3 from, Spindle spindle, int block,
                     const MachineOptions& options, std::vector<MachineMove>& moves) {
    HoleMoves hole(&moves, block, from, spindle);
    MakeHole(cycle, at, spindle, options, hole);
}

namespace {

void MakeHole(const CycleBlock& cycle, kPoint at, Spindle spindle, const MachineOptions& options,
              HoleMoves& hole) {
    const Point3 from = hole.At();
    const double r = cycle.r.value_or(from.z);
    const double bottom = cycle.bottom.value_or(r);
    const double clear = cycle.ClearLevel();

    if (cycle.code == 87) {
        // Back boring: the bar goes down off centre to R below the part, bores up to Z and comes
        // out off centre again.
        hole.Rapid({at.x, at.y, from.z}, MoveRole::Position);
        hole.SetSpindle(Spindle::Off);
        hole.Rapid(ShiftedBy(hole.At(), cycle, options), MoveRole::Position);
        hole.RapidToLevel(r, MoveRole::Approach);
        hole.Rapid({at.x, at.y, r}, MoveRole::Approach);
        hole.SetSpindle(spindle);
        hole.FeedToLevel(bottom, MoveRole::Cut);
        hole.Dwell(cycle.p);
        hole.SetSpindle(Spindle::Off);
        hole.Rapid(ShiftedBy(hole.At(), cycle, options), MoveRole::Bottom);
        hole.RapidToLevel(clear, MoveRole::Retract);
        hole.Rapid({at.x, at.y, clear}, MoveRole::Retract);
        return;
    }

    // A tool below R goes straight up to it before anything moves sideways.
    if (hole.At().z < r) {
        hole.RapidToLevel(r, MoveRole::Position);
    }
    hole.Rapid({at.x, at.y, hole.At().z}, MoveRole::Position);
    hole.RapidToLevel(r, MoveRole::Approach);

    switch (cycle.code) {
        case 73:
        case 83:
            Peck(cycle, r, bottom, options, hole);
            break;
        case 74:
        case 84:
            // Tapping: in with the spindle as it turns, out with it reversed, at the feed rate.
            hole.FeedToLevel(bottom, MoveRole::Cut);
            hole.Dwell(cycle.p);
            hole.SetSpindle(Reversed(spindle));
            hole.FeedToLevel(r, MoveRole::Retract);
            hole.SetSpindle(spindle);
            break;
        case 76:
            // Fine boring: stop oriented at the bottom, move off the wall, come out, move back.
            hole.FeedToLevel(bottom, MoveRole::Cut);
            hole.Dwell(cycle.p);
            hole.SetSpindle(Spindle::Off);
            hole.Rapid(ShiftedBy(hole.At(), cycle, options), MoveRole::Bottom);
            hole.RapidToLevel(clear, MoveRole::Retract);
            hole.Rapid({at.x, at.y, clear}, MoveRole::Retract);
            hole.SetSpindle(spindle);
            break;
        case 85:
        case 89:
            // Boring: out at the feed rate as well.
            hole.FeedToLevel(bottom, MoveRole::Cut);
            if (cycle.code == 89) {
                hole.Dwell(cycle.p);
            }
            hole.FeedToLevel(r, MoveRole::Retract);
            break;
        case 86:
            hole.FeedToLevel(bottom, MoveRole::Cut);
            hole.Dwell(cycle.p);
            hole.SetSpindle(Spindle::Off);
            hole.RapidToLevel(clear, MoveRole::Retract);
            hole.SetSpindle(spindle);
            break;
        case 88:
            // The operator takes the tool out to R by hand with the spindle stopped.
            hole.FeedToLevel(bottom, MoveRole::Cut);
            hole.Dwell(cycle.p);
            hole.SetSpindle(Spindle::Off);
            hole.RapidToLevel(r, MoveRole::Retract);
            hole.SetSpindle(spindle);
            break;
        case 82:
        default:  // 81
            hole.FeedToLevel(bottom, MoveRole::Cut);
            if (cycle.code == 82) {
                hole.Dwell(cycle.p);
            }
            break;
    }
    hole.RapidToLevel(clear, MoveRole::Retract);
}

}  // namespace

}  // namespace tolvex
