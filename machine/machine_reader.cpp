#include "machine/machine_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "machine/plain_move.h"
#include "nc/block_actions.h"
#include "nc/value_list.h"

namespace tolvex {

namespace {

constexpr int kNoCycle = 0;
constexpr int kCancel = 80;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Which axes block text `text` (without comments) sets to an absolute value in G90, as the
// interpreter rewrites it: a G28 block sets none, a dwell's X is a time, a tool change and M99
// move all three to a fixed point.
std::array<bool, 3> AxesWritten(std::string_view text, const BlockWords& words) {
    if (Contains(text, "G28")) {
        return {false, false, false};
    }
    const BlockActions actions = ReadBlockActions(text);
    if (actions.toolChange || Contains(text, "M99")) {
        return {true, true, true};
    }
    if (actions.dwellMilliseconds && words.x) {
        return {false, false, false};
    }
    return {words.x, words.y, words.z};
}

// A block whose axis words are for something else than a hole: a return to the reference point
// (G28), a new origin (G92), a dwell's time (G04 X). Under a modal cycle it drills nothing.
bool AxesMeanNoHole(std::string_view text) {
    return Contains(text, "G28") || Contains(text, "G92") ||
           ReadBlockActions(text).dwellMilliseconds.has_value();
}

bool HasFiniteValue(const std::optional<double>& value) {
    return value && std::isfinite(*value);
}

}  // namespace

MachineReader::MachineReader(const kNcGeometry& geometry, MachineOptions options)
    : geometry_(geometry), options_(std::move(options)) {
    position_ = InterpreterEnd(geometry_, 0);
    start_ = position_;
}

bool MachineReader::Next() {
    made_ += counted_;
    counted_ = 0;
    if (stopped_) {
        return false;
    }
    // The count is looked at only when the blocks known are read: a load on another thread
    // may be changing it.
    if (block_ + 1 >= knownBlocks_) {
        knownBlocks_ = geometry_.BlockCount();
        if (block_ + 1 >= knownBlocks_) {
            return false;
        }
    }
    ++block_;
    start_ = position_;
    moves_.clear();
    cycle_.reset();
    holes_.clear();

    // Most blocks hold no word the machine reads beyond the interpreter's columns; a block in a
    // cycle always may (an X alone drills, G00 ends the cycle).
    std::optional<BlockWords> words;
    std::string text;
    const std::string_view raw = geometry_.BlockTextView(block_);
    if (mode_.code != kNoCycle || MayHoldMachineWords(raw)) {
        text = geometry_.TextWithoutComments(block_);
        words = ReadBlockWords(text);
    }

    if (words && words->spindleBefore) {
        spindle_ = *words->spindleBefore;
    }
    state_ = MachineState{};
    state_.spindle = spindle_;
    state_.tool = truncateToInt(geometry_.t.at(block_));
    // Feed entry e belongs to block e + 1.
    const double feed = geometry_.f.at(block_ - 1);
    state_.feedGiven = feed != NoValue;
    state_.feed = state_.feedGiven ? feed : 0;
    mayHoldActions_ = MayHoldBlockActions(raw);
    if (mayHoldActions_) {
        state_.toolChange = ReadBlockActions(geometry_.TextWithoutComments(block_)).toolChange;
    }

    if (words) {
        UpdateCycleMode(*words);
    }
    if (words && mode_.code != kNoCycle && (words->x || words->y || words->z || words->r) &&
        !AxesMeanNoHole(text)) {
        ReadCycle(*words);
    } else {
        ReadPlain(text, words ? &*words : nullptr);
    }
    if (words && words->spindleStopsAfter) {
        spindle_ = Spindle::Off;
    }
    return true;
}

void MachineReader::UpdateCycleMode(const BlockWords& words) {
    if (words.cycle) {
        if (*words.cycle == kCancel) {
            mode_ = CycleMode{};
            return;
        }
        if (mode_.code == kNoCycle) {
            // A new cycle: its initial level is where the tool is, and nothing is kept yet.
            mode_ = CycleMode{};
            mode_.initialLevel = position_.z;
            mode_.run = ++runs_;
        }
        mode_.code = *words.cycle;
    } else if (words.motion && mode_.code != kNoCycle) {
        mode_ = CycleMode{};
    }
}

void MachineReader::ReadCycle(const BlockWords& words) {
    const bool incremental = truncateToInt(geometry_.distanceMode.at(block_)) == 91;
    // The cycle's data stays as written: in G91 R counts from the initial level and Z from R,
    // whichever of them a later block writes anew.
    if (words.r) {
        mode_.r = *words.r;
        mode_.rIncremental = incremental;
    }
    if (words.z) {
        mode_.z = geometry_.z.at(block_);
        mode_.zIncremental = incremental;
    }
    if (words.q) {
        mode_.q = words.q;
    }
    if (words.p) {
        mode_.p = words.p;
    }

    CycleBlock cycle;
    cycle.code = mode_.code;
    cycle.plane = truncateToInt(geometry_.plane.at(block_));
    cycle.returnLevel = truncateToInt(geometry_.returnLevel.at(block_)) == 99 ? 99 : 98;
    cycle.run = mode_.run;
    cycle.initialLevel = mode_.initialLevel;
    cycle.startZ = position_.z;
    if (mode_.r) {
        cycle.r = mode_.rIncremental ? mode_.initialLevel + *mode_.r : *mode_.r;
    }
    if (mode_.z) {
        if (!mode_.zIncremental) {
            cycle.bottom = *mode_.z;
        } else if (cycle.r) {
            cycle.bottom = *cycle.r + *mode_.z;
        }
    }
    cycle.q = mode_.q;
    cycle.p = mode_.p;
    cycle.repeatsWritten = words.k ? words.k : words.l;
    cycle.repeatsLetter = words.k || !words.l ? 'K' : 'L';
    cycle.repeatsExponent = words.repeatsExponent;
    cycle.repeats = RepeatsOf(cycle.repeatsWritten, options_);
    const bool canDrill =
        cycle.plane == 17 && HasFiniteValue(cycle.r) && HasFiniteValue(cycle.bottom);
    cycle.holeCount = canDrill ? cycle.repeats : 0;

    if (cycle.holeCount > 0) {
        // In G90 every repeat drills the same hole again; in G91 each moves on by X and Y.
        const double x = words.x ? geometry_.x.at(block_) : 0;
        const double y = words.y ? geometry_.y.at(block_) : 0;
        kPoint hole(position_.x, position_.y);
        for (int n = 0; n < cycle.holeCount; ++n) {
            if (incremental) {
                hole = kPoint(hole.x + x, hole.y + y);
            } else {
                hole = kPoint(words.x ? x : position_.x, words.y ? y : position_.y);
            }
            holes_.push_back(hole);
        }
        if (!WithinBudget(cycle)) {
            stopped_ = true;
            holes_.clear();
            cycle.holeCount = 0;
        }
        for (const kPoint& at : holes_) {
            AppendHoleMoves(cycle, at, position_, spindle_, block_, options_, moves_);
            if (!moves_.empty()) {
                position_ = moves_.back().end;
            }
        }
        counted_ = static_cast<std::int64_t>(moves_.size());
    }
    cycle_ = cycle;
    const Point3 interpreted = InterpreterEnd(geometry_, block_);
    offset_ = {position_.x - interpreted.x, position_.y - interpreted.y,
               position_.z - interpreted.z};
}

bool MachineReader::WithinBudget(const CycleBlock& cycle) const {
    const std::int64_t left = options_.maxMoves - made_;
    const auto holes = static_cast<std::int64_t>(holes_.size());
    // Counted one by one only when the most a hole can make does not fit.
    return holes * MovesPerHoleAtMost(cycle, options_) <= left ||
           CountCycleMoves(cycle, holes_, position_, options_, left) <= left;
}

void MachineReader::ReadPlain(std::string_view text, const BlockWords* words) {
    Point3 offset = offset_;
    if (offset != Point3{} && truncateToInt(geometry_.distanceMode.at(block_)) == 90) {
        // An axis a G90 block sets goes where the block says, wherever the tool was.
        std::optional<BlockWords> read;
        std::string own;
        if (words == nullptr) {
            own = geometry_.TextWithoutComments(block_);
            text = own;
            read = ReadBlockWords(own);
            words = &*read;
        }
        const std::array<bool, 3> written = AxesWritten(text, *words);
        offset.x = written[0] ? 0 : offset.x;
        offset.y = written[1] ? 0 : offset.y;
        offset.z = written[2] ? 0 : offset.z;
    }
    const Point3 end = Shifted(InterpreterEnd(geometry_, block_), offset);
    const MachineMove move = PlainMove(geometry_, block_, start_, end, spindle_, mayHoldActions_);
    // A block that stays where it is (a comment, a change of mode) makes no move to count.
    const bool moves = move.kind == MoveKind::Dwell || move.IsArc() || end != start_;
    if (moves && made_ >= options_.maxMoves) {
        stopped_ = true;
        return;
    }
    offset_ = offset;
    position_ = end;
    moves_.push_back(move);
    counted_ = moves ? 1 : 0;
}

}  // namespace tolvex
