/*
 * Offsets the programmed path in the XY plane by the tool radius under G41 and G42, turning the
 * CompensationBlocks passed to Add into the tool-centre moves of CentreBlocks. Each block's entry
 * joins queue_ at once. The XY end of its in-plane move stays open in pending_ until the next
 * in-plane move decides the corner between them; SettlePending then writes that end and settles
 * the entries queued behind it. A state machine (Off, Starting, On, Leaving) handles blocks that
 * switch compensation on or off or do not move in the plane, while held_ keeps a fixed centre
 * point for them. Finish closes the last stretch, TakeSettled hands out entries from the front,
 * and problems found along the way collect as CompensationIssues.
 */
#include "machine/cutter_compensation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "machine/tool_table.h"

namespace tolvex {

namespace {

// Used to treat an offset arc that turns nearly a whole circle between equal points as no turn.
constexpr double kFullTurn = 2 * std::numbers::pi;
// Directions this close (the sine of the angle between them) meet without a corner.
constexpr double kSmoothTurn = 1e-9;
// A line and an arc, or two arcs, written tangent to a thousandth turn by up to about this much
// at their joint; there their offsets may just miss each other, and the joint is taken as smooth.
constexpr double kNearlyTangent = 1e-3;
// Lengths and angles within this of each other are taken as equal.
constexpr double kLengthTolerance = 1e-7;
constexpr double kAngleTolerance = 1e-9;

kPoint XY(const Point3& p) {
    return {p.x, p.y};
}

// +1 for G41 and -1 for every other code, 42 included; it is multiplied with the cross product of
// tangents to tell inside corners from outside ones.
int SideOf(int code) {
    return code == 41 ? 1 : -1;
}

// The move as a straight one: an arc that starts or ends compensation is drawn as a line.
MachineMove Straightened(MachineMove move) {
    if (move.IsArc()) {
        move.kind = MoveKind::Feed;
        // Clearing the centre and plane leaves no arc data in the straight move.
        move.centre = Point3{};
        move.plane = 17;
    }
    return move;
}

}  // namespace

// Only a plain block with exactly one move that is not a dwell has a contour. An arc in plane 17
// keeps its centre and direction, even as a full circle. Any other move becomes a line from start
// to end in XY, and one that ends where it began, such as a Z-only move, gives none.
std::optional<OffsetContour> ContourOf(const CompensationBlock& block) {
    if (!block.plain || block.moves.size() != 1) {
        return std::nullopt;
    }
    const MachineMove& move = block.moves.front();
    if (move.kind == MoveKind::Dwell) {
        return std::nullopt;
    }
    OffsetContour contour;
    contour.from = XY(block.start);
    contour.to = XY(move.end);
    if (move.IsArc() && move.plane == 17) {
        contour.isArc = true;
        contour.counterClockwise = move.kind == MoveKind::CounterClockwise;
        contour.centre = XY(move.centre);
        return contour;
    }
    if (contour.from == contour.to) {
        return std::nullopt;
    }
    return contour;
}

CutterCompensation::CutterCompensation(std::vector<ToolOffset> tools) : tools_(std::move(tools)) {}

void CutterCompensation::Issue(CompensationIssue issue) {
    issues_.push_back(issue);
}

// Reports sparingly: OutsidePlane only when the block before was not already outside the plane,
// and NoRadius once per D number. RadiusChange is reported whenever D differs from the previous
// block's while that block also compensated. A block with code 0 reports nothing but still updates
// the last-block state.
void CutterCompensation::NoteIssues(const CompensationBlock& block, std::optional<double> radius) {
    const bool outsidePlane = block.code != 0 && block.plane != 17;
    if (block.code != 0) {
        CompensationIssue issue;
        issue.block = block.block;
        issue.code = block.code;
        issue.d = block.d;
        issue.plane = block.plane;
        issue.radius = radius.value_or(0);
        if (outsidePlane && !lastOutsidePlane_) {
            issue.kind = CompensationIssueKind::OutsidePlane;
            Issue(issue);
        }
        if (!outsidePlane && !radius &&
            std::find(reportedD_.begin(), reportedD_.end(), block.d) == reportedD_.end()) {
            reportedD_.push_back(block.d);
            issue.kind = CompensationIssueKind::NoRadius;
            Issue(issue);
        }
        if (lastCode_ != 0 && block.d != lastD_) {
            issue.kind = CompensationIssueKind::RadiusChange;
            issue.previousD = lastD_;
            Issue(issue);
        }
    }
    lastOutsidePlane_ = outsidePlane;
    lastCode_ = block.code;
    lastD_ = block.d;
}

// Assumes queued entries carry consecutive block numbers starting at the front's. With block 40 at
// the front, block 42 is at index 2.
CutterCompensation::Entry& CutterCompensation::EntryOf(int block) {
    return queue_[static_cast<std::size_t>(block - queue_.front().centre.block)];
}

CutterCompensation::Entry CutterCompensation::NewEntry(const CompensationBlock& block) {
    Entry entry;
    entry.centre.block = block.block;
    entry.centre.programmedStart = block.start;
    entry.centre.programmed.assign(block.moves.begin(), block.moves.end());
    entry.centre.moves = entry.centre.programmed;
    return entry;
}

// Returns true and queues nothing when there is no held point and nothing queued. Otherwise it
// queues the block as already settled and returns false; Add passes this result on.
bool CutterCompensation::Hold(const CompensationBlock& block, std::optional<kPoint> at,
                              bool changed) {
    if (!at && queue_.empty()) {
        return true;
    }
    Entry entry = NewEntry(block);
    entry.centre.changed = changed;
    // Pinning every move's XY keeps the centre at the held offset point while the block moves only
    // in Z, or not at all.
    if (at) {
        for (MachineMove& move : entry.centre.moves) {
            move.end.x = at->x;
            move.end.y = at->y;
        }
    }
    entry.settled = true;
    queue_.push_back(std::move(entry));
    return false;
}

bool CutterCompensation::Add(const CompensationBlock& block) {
    std::optional<double> radius;
    // A radius is looked up only for a compensating code in plane 17, so elsewhere the block acts
    // as if compensation were off.
    if (block.code != 0 && block.plane == 17) {
        radius = RadiusOf(tools_, block.d);
    }
    NoteIssues(block, radius);
    if (state_ == State::Off && !radius) {
        return Hold(block, std::nullopt, false);
    }
    if (!block.plain) {
        // A canned cycle drills where the program says: compensation ends before it.
        if (state_ == State::On) {
            EndStretch();
        }
        state_ = State::Off;
        held_.reset();
        return Hold(block, std::nullopt, false);
    }
    const std::optional<OffsetContour> contour = ContourOf(block);
    // The block continues the stretch only with the same side, the same radius value and the same
    // D; anything else ends the stretch.
    const bool same = radius && SideOf(block.code) == side_ && *radius == radius_ && block.d == d_;
    // A case that changes state_ continues, so the block is taken again under its new state.
    for (;;) {
        switch (state_) {
            case State::On:
                if (same) {
                    if (contour) {
                        FollowingMove(block);
                    } else {
                        // Waits where the tool centre will be when the pending move has ended.
                        Entry entry = NewEntry(block);
                        entry.centre.changed = true;
                        entry.centre.radius = radius_;
                        entry.centre.side = side_;
                        queue_.push_back(std::move(entry));
                    }
                    return false;
                }
                // The offset changed or stopped: close the stretch, then take the block as Leaving
                // or Off.
                EndStretch();
                continue;
            case State::Leaving:
                // A new offset starts straight from the held end point; fromPath is false, so no
                // start-move issue is raised.
                if (radius) {
                    if (contour) {
                        StartMove(block, *radius, *held_, false);
                        return false;
                    }
                    // No in-plane move to start on yet: wait at the held point until one comes.
                    state_ = State::Starting;
                    return Hold(block, held_, true);
                }
                if (contour) {
                    ExitMove(block);
                    return false;
                }
                return Hold(block, held_, true);
            case State::Starting:
                if (!radius) {
                    // Compensation was dropped again before any move started it.
                    state_ = held_ ? State::Leaving : State::Off;
                    continue;
                }
                if (contour) {
                    // fromPath is true only without a held point, so only a start from the
                    // programmed path is checked for being an arc or too short.
                    StartMove(block, *radius, held_ ? *held_ : XY(block.start), !held_);
                    return false;
                }
                return Hold(block, held_, held_.has_value());
            case State::Off:
                if (contour) {
                    StartMove(block, *radius, XY(block.start), true);
                    return false;
                }
                state_ = State::Starting;
                return Hold(block, std::nullopt, false);
        }
    }
}

// The start block's move is drawn straight. Its end stays at the programmed point until the next
// contour's offset start is known.
void CutterCompensation::StartMove(const CompensationBlock& block, double radius, kPoint from,
                                   bool fromPath) {
    const MachineMove& move = block.moves.front();
    const kPoint to = XY(move.end);
    if (fromPath) {
        CompensationIssue issue;
        issue.block = block.block;
        issue.code = block.code;
        issue.d = block.d;
        issue.radius = radius;
        const double length = Distance(XY(block.start), to);
        if (move.IsArc()) {
            issue.kind = CompensationIssueKind::ArcStart;
            Issue(issue);
        } else if (length <= radius + kLengthTolerance) {
            issue.kind = CompensationIssueKind::ShortStart;
            issue.length = length;
            Issue(issue);
        }
    }
    side_ = SideOf(block.code);
    radius_ = radius;
    d_ = block.d;
    Entry entry = NewEntry(block);
    entry.centre.moves = {Straightened(move)};
    entry.centre.changed = true;
    entry.centre.radius = radius;
    entry.centre.side = side_;
    queue_.push_back(std::move(entry));
    Pending pending;
    pending.block = block.block;
    pending.contour.from = from;
    pending.contour.to = to;
    pending.centreStart = from;
    pending.isStart = true;
    pending_ = pending;
    held_.reset();
    state_ = State::On;
}

void CutterCompensation::FollowingMove(const CompensationBlock& block) {
    const OffsetContour next = *ContourOf(block);
    const Pending& pending = *pending_;
    const OffsetContour& before = pending.contour;
    const double r = radius_;
    const int side = side_;
    // A concave arc whose radius is no larger than the tool's, for example 3 against 5, has no
    // room for the tool.
    const bool nextTooTight = next.IsConcave(side) && next.Radius() <= r + kLengthTolerance;
    if (nextTooTight) {
        CompensationIssue issue;
        issue.block = block.block;
        issue.kind = CompensationIssueKind::ConcaveArc;
        issue.code = side > 0 ? 41 : 42;
        issue.d = block.d;
        issue.radius = r;
        issue.length = next.Radius();
        Issue(issue);
    }

    Entry entry = NewEntry(block);
    entry.centre.moves.clear();
    entry.centre.changed = true;
    entry.centre.radius = r;
    entry.centre.side = side;
    // The corner is made at the height the tool reached it.
    const double z = block.start.z;
    const MachineMove& piece = block.moves.front();

    kPoint end;
    kPoint nextStart;
    // After a start move there is no corner; the start move ends at the first contour's offset
    // start.
    if (pending.isStart) {
        end = next.OffsetStart(r, side);
        nextStart = end;
    } else {
        const kPoint t1 = before.EndTangent();
        const kPoint t2 = next.StartTangent();
        // The sign of the cross product gives the turn's direction, and turn * side > 0 means it
        // turns towards the offset side: an inside corner, where the two offsets overlap.
        const double turn = Cross(t1, t2);
        const bool smooth = std::fabs(turn) <= kSmoothTurn && Dot(t1, t2) > 0;
        const bool inside = std::fabs(turn) > kSmoothTurn && turn * side > 0;
        end = before.OffsetEnd(r, side);
        nextStart = next.OffsetStart(r, side);
        if (smooth) {
            nextStart = end;
        } else if (inside) {
            // Inside corner: both offset pieces are cut back to where they cross.
            if (const std::optional<kPoint> crossing = OffsetCrossing(before, next, r, side)) {
                end = *crossing;
                nextStart = end;
            } else if (std::fabs(turn) < kNearlyTangent && Dot(t1, t2) > 0) {
                nextStart = end;
            } else {
                // The offsets never meet. The centre feeds straight across between them, and Gouge
                // is reported unless a too-tight arc on either side already accounts for it.
                const bool beforeTooTight = before.IsConcave(side) && before.Radius() <= r;
                if (!beforeTooTight && !nextTooTight) {
                    CompensationIssue issue;
                    issue.block = block.block;
                    issue.kind = CompensationIssueKind::Gouge;
                    issue.cause = GougeCause::NoMeeting;
                    issue.code = side > 0 ? 41 : 42;
                    issue.d = block.d;
                    issue.radius = r;
                    Issue(issue);
                }
                MachineMove across = piece;
                across.kind = MoveKind::Feed;
                across.centre = Point3{};
                across.end = {nextStart.x, nextStart.y, z};
                entry.centre.moves.push_back(across);
            }
        } else {
            // Round the outside of the corner, on the tool's radius about it.
            MachineMove round = piece;
            // The rounding arc turns about the programmed corner point, so it keeps the tool's
            // radius from it.
            round.kind = side > 0 ? MoveKind::Clockwise : MoveKind::CounterClockwise;
            round.plane = 17;
            round.centre = {before.to.x, before.to.y, z};
            round.end = {nextStart.x, nextStart.y, z};
            entry.centre.moves.push_back(round);
        }
    }
    // The previous block's end is fixed only now that the corner is known.
    SettlePending(end);
    // The block's own move goes after the corner moves; its XY end stays programmed until the next
    // in-plane block settles it.
    entry.centre.moves.push_back(block.moves.front());
    queue_.push_back(std::move(entry));
    Pending following;
    following.block = block.block;
    following.contour = next;
    following.centreStart = nextStart;
    pending_ = following;
}

void CutterCompensation::SettlePending(kPoint end) {
    const Pending pending = *pending_;
    pending_.reset();
    Entry& entry = EntryOf(pending.block);
    MachineMove& own = entry.centre.moves.back();
    own.end.x = end.x;
    own.end.y = end.y;
    const OffsetContour& contour = pending.contour;
    if (!pending.isStart) {
        CompensationIssue gouge;
        gouge.block = pending.block;
        gouge.kind = CompensationIssueKind::Gouge;
        gouge.code = side_ > 0 ? 41 : 42;
        gouge.d = d_;
        gouge.radius = radius_;
        if (contour.isArc) {
            // A positive offset radius means the offset arc exists. A concave arc of radius 3
            // under a tool of radius 5 has none.
            if (contour.OffsetRadius(radius_, side_) > 0) {
                // Trimmed at inside corners an offset arc only gets shorter; one that turns
                // further than the programmed arc has had its ends cross.
                const double programmed = contour.Sweep();
                double offset =
                    TurnBetween(contour.centre, pending.centreStart, end, contour.counterClockwise);
                // A turn this close to a full circle between equal points counts as none.
                if (offset > kFullTurn - kAngleTolerance) {
                    offset = 0;
                }
                if (programmed < kFullTurn - kAngleTolerance &&
                    offset > programmed + kAngleTolerance) {
                    gouge.cause = GougeCause::Flips;
                    Issue(gouge);
                }
            } else {
                // No offset arc exists: the centre goes straight across.
                own = Straightened(own);
            }
        } else if (Dot(kPoint(end.x - pending.centreStart.x, end.y - pending.centreStart.y),
                       contour.StartTangent()) < -kLengthTolerance) {
            gouge.cause = GougeCause::Reverses;
            Issue(gouge);
        }
    }
    entry.settled = true;
    // The blocks after it that do not move in the plane stay where it ended.
    const auto first = static_cast<std::size_t>(pending.block - queue_.front().centre.block) + 1;
    for (std::size_t i = first; i < queue_.size(); ++i) {
        for (MachineMove& move : queue_[i].centre.moves) {
            move.end.x = end.x;
            move.end.y = end.y;
        }
        queue_[i].settled = true;
    }
}

// With no following corner, the last pending move ends at its plain offset end, which is then
// held. The radius is kept for ExitMove's checks.
void CutterCompensation::EndStretch() {
    if (pending_) {
        const kPoint end = pending_->contour.OffsetEnd(radius_, side_);
        SettlePending(end);
        held_ = end;
    }
    lastRadius_ = radius_;
    state_ = held_ ? State::Leaving : State::Off;
}

// The exit move is drawn straight from the held point to the programmed end. Only a block with
// code 0 is checked for being an arc or no longer than the last radius.
void CutterCompensation::ExitMove(const CompensationBlock& block) {
    const MachineMove& move = block.moves.front();
    if (block.code == 0) {
        CompensationIssue issue;
        issue.block = block.block;
        issue.d = block.d;
        issue.radius = lastRadius_;
        const double length = Distance(XY(block.start), XY(move.end));
        if (move.IsArc()) {
            issue.kind = CompensationIssueKind::ArcEnd;
            Issue(issue);
        } else if (length <= lastRadius_ + kLengthTolerance) {
            issue.kind = CompensationIssueKind::ShortEnd;
            issue.length = length;
            Issue(issue);
        }
    }
    Entry entry = NewEntry(block);
    entry.centre.moves = {Straightened(move)};
    entry.centre.changed = true;
    entry.settled = true;
    queue_.push_back(std::move(entry));
    held_.reset();
    state_ = State::Off;
}

void CutterCompensation::Finish() {
    if (state_ == State::On) {
        EndStretch();
    }
}

// Takes the front entry whether or not it is settled, so the queue must not be empty.
CentreBlock CutterCompensation::TakeSettled() {
    CentreBlock block = std::move(queue_.front().centre);
    queue_.pop_front();
    return block;
}

}  // namespace tolvex
