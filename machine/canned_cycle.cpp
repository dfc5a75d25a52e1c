#include "machine/canned_cycle.h"

#include <algorithm>
#include <cmath>

namespace tolvex {

namespace {

constexpr double kMillisecondsPerSecond = 1000;

Spindle Reversed(Spindle spindle) {
    switch (spindle) {
        case Spindle::kClockwise:
            return Spindle::kCounterClockwise;
        case Spindle::kCounterClockwise:
            return Spindle::kClockwise;
        case Spindle::kOff:
            break;
    }
    return Spindle::kOff;
}

// Appends the moves of one hole, following the tool from move to move.
class HoleMoves {
  public:
    HoleMoves(std::vector<MachineMove>& moves, int block, Point3 at, Spindle spindle)
        : moves_(moves), block_(block), at_(at), spindle_(spindle) {}

    Point3 At() const { return at_; }
    void SetSpindle(Spindle spindle) { spindle_ = spindle; }

    // A straight move; none when it goes nowhere.
    void Rapid(Point3 to, MoveRole role) { Straight(MoveKind::kRapid, to, role); }
    void Feed(Point3 to, MoveRole role) { Straight(MoveKind::kFeed, to, role); }
    void RapidToLevel(double z, MoveRole role) { Rapid({at_.x, at_.y, z}, role); }
    void FeedToLevel(double z, MoveRole role) { Feed({at_.x, at_.y, z}, role); }

    // A dwell of P milliseconds; none without a positive P.
    void Dwell(const std::optional<double>& milliseconds) {
        if (!milliseconds || !(*milliseconds > 0) || !std::isfinite(*milliseconds)) {
            return;
        }
        MachineMove move = Make(MoveKind::kDwell, at_, MoveRole::kBottom);
        move.seconds = *milliseconds / kMillisecondsPerSecond;
        moves_.push_back(move);
    }

  private:
    void Straight(MoveKind kind, Point3 to, MoveRole role) {
        if (to == at_) {
            return;
        }
        moves_.push_back(Make(kind, to, role));
        at_ = to;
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

    std::vector<MachineMove>& moves_;
    int block_;
    Point3 at_;
    Spindle spindle_;
};

// G73 and G83: down Q at a time. G73 backs off a little after each peck to break the chip; G83
// goes out to R to clear it and rapids back down to just above the depth reached.
void Peck(const CycleBlock& cycle, double r, double bottom, const MachineOptions& options,
          HoleMoves& hole) {
    const double depth = r - bottom;
    const bool pecks =
        cycle.q && *cycle.q > 0 && std::isfinite(*cycle.q) && depth > 0 && std::isfinite(depth);
    if (pecks) {
        const double step = std::max(*cycle.q, depth / std::max(options.maxPecks, 1));
        const double clearance = options.peckClearance;
        for (double reached = r - step; reached > bottom; reached -= step) {
            hole.FeedToLevel(reached, MoveRole::kCut);
            if (cycle.code == 83) {
                hole.RapidToLevel(r, MoveRole::kClear);
                hole.RapidToLevel(std::min(reached + clearance, r), MoveRole::kApproach);
            } else {
                hole.RapidToLevel(std::min(reached + clearance, r), MoveRole::kClear);
            }
        }
    }
    hole.FeedToLevel(bottom, MoveRole::kCut);
}

// G76 and G87 move the boring bar off the wall (or back) with the spindle stopped and oriented.
Point3 ShiftedBy(Point3 at, const CycleBlock& cycle, const MachineOptions& options) {
    const double shift = cycle.q && std::isfinite(*cycle.q) ? std::fabs(*cycle.q) : 0;
    return {at.x + (options.boringShiftSign < 0 ? -shift : shift), at.y, at.z};
}

}  // namespace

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
    const double r = cycle.r.value_or(from.z);
    const double bottom = cycle.bottom.value_or(r);
    const double clear = cycle.ClearLevel();
    HoleMoves hole(moves, block, from, spindle);

    if (cycle.code == 87) {
        // Back boring: the bar goes down off centre to R below the part, bores up to Z and comes
        // out off centre again.
        hole.Rapid({at.x, at.y, from.z}, MoveRole::kPosition);
        hole.SetSpindle(Spindle::kOff);
        hole.Rapid(ShiftedBy(hole.At(), cycle, options), MoveRole::kPosition);
        hole.RapidToLevel(r, MoveRole::kApproach);
        hole.Rapid({at.x, at.y, r}, MoveRole::kApproach);
        hole.SetSpindle(spindle);
        hole.FeedToLevel(bottom, MoveRole::kCut);
        hole.Dwell(cycle.p);
        hole.SetSpindle(Spindle::kOff);
        hole.Rapid(ShiftedBy(hole.At(), cycle, options), MoveRole::kBottom);
        hole.RapidToLevel(clear, MoveRole::kRetract);
        hole.Rapid({at.x, at.y, clear}, MoveRole::kRetract);
        return;
    }

    // A tool below R goes straight up to it before anything moves sideways.
    if (hole.At().z < r) {
        hole.RapidToLevel(r, MoveRole::kPosition);
    }
    hole.Rapid({at.x, at.y, hole.At().z}, MoveRole::kPosition);
    hole.RapidToLevel(r, MoveRole::kApproach);

    switch (cycle.code) {
        case 73:
        case 83:
            Peck(cycle, r, bottom, options, hole);
            break;
        case 74:
        case 84:
            // Tapping: in with the spindle as it turns, out with it reversed, at the feed rate.
            hole.FeedToLevel(bottom, MoveRole::kCut);
            hole.Dwell(cycle.p);
            hole.SetSpindle(Reversed(spindle));
            hole.FeedToLevel(r, MoveRole::kRetract);
            hole.SetSpindle(spindle);
            break;
        case 76:
            // Fine boring: stop oriented at the bottom, move off the wall, come out, move back.
            hole.FeedToLevel(bottom, MoveRole::kCut);
            hole.Dwell(cycle.p);
            hole.SetSpindle(Spindle::kOff);
            hole.Rapid(ShiftedBy(hole.At(), cycle, options), MoveRole::kBottom);
            hole.RapidToLevel(clear, MoveRole::kRetract);
            hole.Rapid({at.x, at.y, clear}, MoveRole::kRetract);
            hole.SetSpindle(spindle);
            break;
        case 85:
        case 89:
            // Boring: out at the feed rate as well.
            hole.FeedToLevel(bottom, MoveRole::kCut);
            if (cycle.code == 89) {
                hole.Dwell(cycle.p);
            }
            hole.FeedToLevel(r, MoveRole::kRetract);
            break;
        case 86:
            hole.FeedToLevel(bottom, MoveRole::kCut);
            hole.Dwell(cycle.p);
            hole.SetSpindle(Spindle::kOff);
            hole.RapidToLevel(clear, MoveRole::kRetract);
            hole.SetSpindle(spindle);
            break;
        case 88:
            // The operator takes the tool out to R by hand with the spindle stopped.
            hole.FeedToLevel(bottom, MoveRole::kCut);
            hole.Dwell(cycle.p);
            hole.SetSpindle(Spindle::kOff);
            hole.RapidToLevel(r, MoveRole::kRetract);
            hole.SetSpindle(spindle);
            break;
        case 82:
        default:  // 81
            hole.FeedToLevel(bottom, MoveRole::kCut);
            if (cycle.code == 82) {
                hole.Dwell(cycle.p);
            }
            break;
    }
    hole.RapidToLevel(clear, MoveRole::kRetract);
}

}  // namespace tolvex
