#include "machine/canned_cycle.h"

#include <algorithm>
#include <cmath>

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

// Appends the moves of one hole, following the tool from move to move.
class HoleMoves {
  public:
    HoleMoves(std::vector<MachineMove>& moves, int block, Point3 at, Spindle spindle)
        : moves_(moves), block_(block), at_(at), spindle_(spindle) {}

    Point3 At() const { return at_; }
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

}  // namespace tolvex
