#include "analysis/machine_findings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "nc/nc_word.h"
#include "util/text.h"

namespace tolvex {

namespace {

constexpr double kTolerance = 0.00005;
constexpr double kNothingCut = std::numeric_limits<double>::infinity();

std::string Number(double value) {
    return realToText(value, 4);
}

std::string Position(Point3 p) {
    std::string text = withPrefix("X", Number(p.x));
    text += " Y";
    text += Number(p.y);
    text += " Z";
    text += Number(p.z);
    return text;
}

std::size_t IndexOf(FindingKind kind) {
    return static_cast<std::size_t>(kind);
}

bool MovesInPlane(Point3 from, Point3 to) {
    return std::fabs(to.x - from.x) > kTolerance || std::fabs(to.y - from.y) > kTolerance;
}

// The box a move sweeps: its ends, and for an arc the points where it turns on each axis of its
// plane.
Box3 SweptBox(const MachineMove& move, Point3 from) {
    Box3 box{
        {std::min(from.x, move.end.x), std::min(from.y, move.end.y), std::min(from.z, move.end.z)},
        {std::max(from.x, move.end.x), std::max(from.y, move.end.y), std::max(from.z, move.end.z)}};
    if (!move.IsArc()) {
        return box;
    }
    // The plane's first and second axes, ordered so that a G03 turns from the first towards the
    // second as the machine turns it (in G18 from Z towards X).
    double Point3::*first = &Point3::x;
    double Point3::*second = &Point3::y;
    if (move.plane == 18) {
        first = &Point3::z;
        second = &Point3::x;
    } else if (move.plane == 19) {
        first = &Point3::y;
        second = &Point3::z;
    }
    const kPoint centre(move.centre.*first, move.centre.*second);
    const kPoint start(from.*first, from.*second);
    const kPoint end(move.end.*first, move.end.*second);
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    const int direction = move.kind == MoveKind::Clockwise ? 2 : 3;
    // A full circle comes back to its start: the extents the long way round are all of it.
    const ArcBox arc = kNcGeometry::ArcExtents(direction, radius, centre, start, end);
    box.min.*first = std::min(box.min.*first, arc.minFirst);
    box.max.*first = std::max(box.max.*first, arc.maxFirst);
    box.min.*second = std::min(box.min.*second, arc.minSecond);
    box.max.*second = std::max(box.max.*second, arc.maxSecond);
    return box;
}

// What a move reaches that the move before it had not: its end, and an arc's turning points.
Box3 ReachedBox(const MachineMove& move, Point3 from) {
    if (move.IsArc()) {
        return SweptBox(move, from);
    }
    return {move.end, move.end};
}

// `home` is where the interpreter sends the tool for M99 (block 0's end point): only a block
// that ends there has its text looked at.
bool EndsSubprogram(const kNcGeometry& geometry, int block, Point3 home) {
    if (Point3{geometry.AbsoluteX(block), geometry.AbsoluteY(block), geometry.AbsoluteZ(block)} !=
        home) {
        return false;
    }
    const std::string_view text = geometry.BlockTextView(block);
    return text.find("M99") != std::string_view::npos &&
           geometry.TextWithoutComments(block).find("M99") != std::string::npos;
}

// Clips the part of a line from `a` to `b` (t from 0 to 1) to where `p * t <= q`; false once
// nothing is left.
bool Clip(double p, double q, double& t0, double& t1) {
    if (p == 0) {
        return q >= 0;
    }
    const double t = q / p;
    if (p < 0) {
        t0 = std::max(t0, t);
    } else {
        t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

}  // namespace

MachineFinder::MachineFinder(const kNcGeometry& geometry, const MachineSetup& setup,
                             const MachineOptions& options)
    : geometry_(geometry), setup_(setup), top_(setup.StockTop()), reader_(geometry, options) {
    home_ = reader_.Start();
    column_ = {home_.x, home_.y, kNothingCut};
}

void MachineFinder::Add(int block) {
    while (reader_.Block() < block) {
        if (!reader_.Next()) {
            return;
        }
    }
    if (reader_.Block() != block) {
        return;
    }
    reportedInBlock_.reset();
    const MachineState& state = reader_.State();
    FollowSpindle(block, state);
    const Point3 start = reader_.Start();
    if (state.toolChange && InStock(start)) {
        Report(FindingKind::ToolChangeInStock, block,
               "tool change with the tool below the stock top " + withPrefix("Z", Number(top_)) +
                   ", at " + Position(start),
               start);
    }
    // The interpreter's stand-ins for the machine's own motion, not the program's.
    const bool machineOwn = state.toolChange || EndsSubprogram(geometry_, block, home_);
    Point3 from = start;
    for (const MachineMove& move : reader_.Moves()) {
        if (move.kind == MoveKind::Dwell) {
            continue;
        }
        // A move that goes nowhere is none, except an arc all the way round.
        if (move.end == from && !move.IsArc()) {
            continue;
        }
        if (!machineOwn) {
            CheckMove(block, move, from);
        }
        Follow(from, move.end);
        from = move.end;
    }
}

void MachineFinder::FollowSpindle(int block, const MachineState& state) {
    if (state.toolChange) {
        stop_ = SpindleStop::ToolChange;
        stoppedAt_ = block;
    } else if (state.spindle == Spindle::Off && lastSpindle_ != Spindle::Off) {
        // Stopped after the last block it turned at (M05 there stops it once its moves are made).
        stop_ = SpindleStop::Stopped;
        stoppedAt_ = lastTurning_;
    }
    lastSpindle_ = state.spindle;
    if (state.spindle != Spindle::Off) {
        lastTurning_ = block;
    }
}

std::string MachineFinder::SpindleWhy() const {
    switch (stop_) {
        case SpindleStop::NeverStarted:
            return "no M03 or M04 yet";
        case SpindleStop::Stopped:
            return "stopped at line " + std::to_string(stoppedAt_);
        case SpindleStop::ToolChange:
            return "tool change at line " + std::to_string(stoppedAt_) + ", no M03 or M04 since";
    }
    return {};
}

void MachineFinder::CheckMove(int block, const MachineMove& move, Point3 from) {
    const Point3 to = move.end;
    const CycleBlock* cycle = reader_.Cycle();
    // A cycle's own moves inside the hole it works in.
    const bool inOwnHole =
        cycle != nullptr &&
        (move.role == MoveRole::Bottom || (cycle->code == 87 && move.kind == MoveKind::Rapid));
    // The messages are written only for the moves that go wrong.
    const auto top = [this] { return withPrefix("Z", Number(top_)); };

    if (move.kind == MoveKind::Rapid && !inOwnHole) {
        if (MovesInPlane(from, to)) {
            if (StraightMeetsStock(from, to)) {
                Report(FindingKind::RapidAcrossStock, block,
                       "rapid across the stock below its top " + top() + ", from " +
                           Position(from) + " to " + Position(to),
                       to.z < from.z ? to : from);
            }
        } else if (to.z < column_.depth - kTolerance && InStock(to)) {
            Report(FindingKind::RapidIntoStock, block,
                   "rapid into the stock below its top " + top() + ", to " + Position(to), to);
        }
    }

    if (move.kind != MoveKind::Rapid) {
        const MachineState& state = reader_.State();
        // A feed written F$NAME reads as 0; its text tells it from F0.
        const std::string feedText =
            state.feedGiven && !(state.feed > 0) ? geometry_.valueText(block) : std::string();
        if (!state.feedGiven || (!(state.feed > 0) && !feedText.starts_with('$'))) {
            const std::string why = state.feedGiven ? "F" + feedText : std::string("no F yet");
            Report(FindingKind::FeedWithoutRate, block,
                   "feed move with no feed rate in force (" + why + "), to " + Position(to), to);
        }
        const bool stopped = move.spindle == Spindle::Off;
        if (stopped &&
            (move.IsArc() ? BoxMeetsStock(SweptBox(move, from)) : StraightMeetsStock(from, to))) {
            Report(FindingKind::FeedSpindleStopped, block,
                   "feed below the stock top " + top() + " with the spindle stopped (" +
                       SpindleWhy() + "), to " + Position(to),
                   to);
        }
    }

    const Box3 reached = ReachedBox(move, from);
    if (setup_.limits) {
        const Box3& limits = *setup_.limits;
        const double lows[] = {reached.min.x, reached.min.y, reached.min.z};
        const double highs[] = {reached.max.x, reached.max.y, reached.max.z};
        const double mins[] = {limits.min.x, limits.min.y, limits.min.z};
        const double maxs[] = {limits.max.x, limits.max.y, limits.max.z};
        const char* const axes[] = {"X", "Y", "Z"};
        std::string beyond;
        for (int axis = 0; axis < 3; ++axis) {
            if (lows[axis] < mins[axis] - kTolerance) {
                beyond += (beyond.empty() ? "" : ", ") + std::string(axes[axis]) + " " +
                          Number(lows[axis]) + " below " + Number(mins[axis]);
            }
            if (highs[axis] > maxs[axis] + kTolerance) {
                beyond += (beyond.empty() ? "" : ", ") + std::string(axes[axis]) + " " +
                          Number(highs[axis]) + " above " + Number(maxs[axis]);
            }
        }
        if (!beyond.empty()) {
            Report(FindingKind::OutsideTravel, block,
                   "move outside the travel limits (" + beyond + "), to " + Position(to), to);
        }
    }
    if (setup_.stock && reached.min.z < setup_.stock->min.z - kTolerance) {
        Report(
            FindingKind::BelowStock, block,
            "move below the stock bottom Z" + Number(setup_.stock->min.z) + ", to " + Position(to),
            to);
    }
}

void MachineFinder::Report(FindingKind kind, int block, std::string message, Point3 at) {
    if (reportedInBlock_.test(IndexOf(kind))) {
        return;
    }
    reportedInBlock_.set(IndexOf(kind));
    findings_.push_back({kind, block, std::move(message), at});
}

void MachineFinder::Follow(Point3 from, Point3 to) {
    if (MovesInPlane(from, to)) {
        column_ = {to.x, to.y, to.z};
    } else {
        column_.depth = std::min(column_.depth, to.z);
    }
}

bool MachineFinder::InStock(Point3 point) const {
    if (!(point.z < top_ - kTolerance)) {
        return false;
    }
    if (!setup_.stock) {
        return true;
    }
    const Box3& stock = *setup_.stock;
    return point.x >= stock.min.x - kTolerance && point.x <= stock.max.x + kTolerance &&
           point.y >= stock.min.y - kTolerance && point.y <= stock.max.y + kTolerance;
}

bool MachineFinder::BoxMeetsStock(const Box3& box) const {
    if (!(box.min.z < top_ - kTolerance)) {
        return false;
    }
    if (!setup_.stock) {
        return true;
    }
    const Box3& stock = *setup_.stock;
    return box.max.x >= stock.min.x - kTolerance && box.min.x <= stock.max.x + kTolerance &&
           box.max.y >= stock.min.y - kTolerance && box.min.y <= stock.max.y + kTolerance;
}

bool MachineFinder::StraightMeetsStock(Point3 from, Point3 to) const {
    // The part of the line below the top, within the stock's sides when they are known.
    double t0 = 0;
    double t1 = 1;
    const double below = top_ - kTolerance;
    if (!Clip(to.z - from.z, below - from.z, t0, t1)) {
        return false;
    }
    if (!setup_.stock) {
        // Below the top means strictly below: a move that only touches it is clear.
        return from.z < below || to.z < below;
    }
    const Box3& stock = *setup_.stock;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return Clip(-dx, from.x - (stock.min.x - kTolerance), t0, t1) &&
           Clip(dx, stock.max.x + kTolerance - from.x, t0, t1) &&
           Clip(-dy, from.y - (stock.min.y - kTolerance), t0, t1) &&
           Clip(dy, stock.max.y + kTolerance - from.y, t0, t1) && (from.z < below || to.z < below);
}

std::vector<Finding> MachineFinder::Finish() {
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(findings_);
}

std::vector<Finding> FindMachineProblems(const kNcGeometry& geometry, const MachineSetup& setup) {
    MachineFinder finder(geometry, setup);
    for (int block = 1; block < geometry.BlockCount(); ++block) {
        finder.Add(block);
    }
    return finder.Finish();
}

}  // namespace tolvex
