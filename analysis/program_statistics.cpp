/*
 * Counts a program's moves, lengths, extents and running time by walking its blocks in order. A
 * MachineReader is read alongside, so canned cycles are counted move by move from the machine path
 * and a block after a cycle starts where the cycle left the tool. ReadMove tells whether and how a
 * block moves, Length turns that into a line or helix length, WidenBy grows the extents and
 * FeedRates gives a feed move its rate. start_ carries the previous end between calls of Add, so
 * blocks must come in order from 1.
 */
#include "analysis/program_statistics.h"

#include <cmath>
#include <numbers>
#include <string>

#include "analysis/written_numbers.h"
#include "machine/move_geometry.h"
#include "nc/block_actions.h"
#include "util/plane_math.h"

namespace tolvex {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kMillisecondsPerMinute = 60'000;
constexpr double kSecondsPerMinute = 60;

using Coordinates = std::array<double, 3>;  // X, Y, Z

// One block as the statistics see it.
struct BlockMove {
    int motion = 0;
    bool moves = false;
    bool isArc = false;
    bool hasCentre = false;  // an arc with centre offsets, so a radius
    PlaneAxes axes{0, 1, 2};
    kPoint centre;  // in the plane's axes
    double radius = 0;
};

BlockMove ReadMove(const kNcGeometry& geometry, int block, const Coordinates& start,
                   const Coordinates& end) {
    BlockMove move;
    move.motion = truncateToInt(geometry.motion.at(block));
    move.isArc = move.motion == 2 || move.motion == 3;
    if (move.isArc) {
        const int plane = truncateToInt(geometry.plane.at(block));
        move.axes = AxesOfPlane(plane);
        // Indexed by axis number, so the plane's two axes pick their own offsets from I, J and K.
        const double offsets[] = {geometry.ProgrammedI(block), geometry.ProgrammedJ(block),
                                  geometry.ProgrammedK(block)};
        const double o1 = offsets[move.axes.first];
        const double o2 = offsets[move.axes.second];
        move.hasCentre = o1 != 0 || o2 != 0;
        // The centre is the start plus the offsets of the plane's two axes, and the radius is
        // their length: in G17 from (10, 0) with I-10 J0 the centre is (0, 0) and the radius 10. A
        // full circle, ending at its start, moves only because it has a centre.
        move.centre = kPoint(start[move.axes.first] + o1, start[move.axes.second] + o2);
        move.radius = std::hypot(o1, o2);
    }
    move.moves = end != start || move.hasCentre;
    return move;
}

// The arc's angle from start to end around its centre, in its direction: a whole turn when it
// ends where it starts (or on the same ray from the centre).
double Sweep(const BlockMove& move, const Coordinates& start, const Coordinates& end) {
    const kPoint s(start[move.axes.first], start[move.axes.second]);
    const kPoint e(end[move.axes.first], end[move.axes.second]);
    if (s == e) {
        return kFullTurn;
    }
    const double from = std::atan2(s.y - move.centre.y, s.x - move.centre.x);
    const double to = std::atan2(e.y - move.centre.y, e.x - move.centre.x);
    // G03 turns from start to end, G02 the other way: with the centre at (0, 0), going from (10,
    // 0) to (0, 10) sweeps π/2 under G03 and 3π/2 under G02, once fmod's negative result is lifted
    // by a full turn.
    double sweep = std::fmod(move.motion == 3 ? to - from : from - to, kFullTurn);
    if (sweep < 0) {
        sweep += kFullTurn;
    }
    return sweep > 0 ? sweep : kFullTurn;
}

double Length(const BlockMove& move, const Coordinates& start, const Coordinates& end) {
    if (move.isArc && move.hasCentre) {
        // A helix: a quarter turn of radius 10 (about 15.708) dropping 5 in Z is hypot(15.708, 5),
        // about 16.484 long.
        const double inPlane = move.radius * Sweep(move, start, end);
        return std::hypot(inPlane, end[move.axes.across] - start[move.axes.across]);
    }
    // Two-argument hypot: the three-argument one makes NaN of an infinite coordinate.
    return std::hypot(std::hypot(end[0] - start[0], end[1] - start[1]), end[2] - start[2]);
}

void Widen(std::optional<std::array<AxisRange, 3>>& extents, int axis, double low, double high) {
    AxisRange& range = (*extents)[static_cast<std::size_t>(axis)];
    // fmin and fmax return the other argument when one is NaN, so a NaN coordinate leaves the
    // range as it was.
    range.min = std::fmin(range.min, low);
    range.max = std::fmax(range.max, high);
}

void WidenBy(std::optional<std::array<AxisRange, 3>>& extents, const BlockMove& move,
             const Coordinates& start, const Coordinates& end) {
    if (!extents) {
        // The first move seeds every range with its end point, not its start, so the initial point
        // counts only if a move ends there.
        extents = {{{end[0], end[0]}, {end[1], end[1]}, {end[2], end[2]}}};
    }
    for (int axis = 0; axis < 3; ++axis) {
        Widen(extents, axis, end[static_cast<std::size_t>(axis)],
              end[static_cast<std::size_t>(axis)]);
    }
    if (move.isArc && move.hasCentre) {
        // The arc's box adds where the arc bulges past its ends in its plane; the third axis is
        // covered by the end points.
        const ArcBox box =
            kNcGeometry::ArcExtents(move.motion, move.radius, move.centre,
                                    kPoint(start[move.axes.first], start[move.axes.second]),
                                    kPoint(end[move.axes.first], end[move.axes.second]));
        Widen(extents, move.axes.first, box.minFirst, box.maxFirst);
        Widen(extents, move.axes.second, box.minSecond, box.maxSecond);
    }
}

Coordinates EndOf(const kNcGeometry& geometry, int block) {
    return {geometry.AbsoluteX(block), geometry.AbsoluteY(block), geometry.AbsoluteZ(block)};
}

// Where block 0, the initial state, leaves the tool: (0, 0, 500).
Coordinates InitialPoint(const kNcGeometry& geometry) {
    const BlockState initial = geometry.StateOf(0);
    return {initial.x, initial.y, initial.z};
}

}  // namespace

// The rate of a feed move, remembering the last variable looked up: a feed written once is
// carried through many blocks.
class StatisticsCounter::FeedRates {
  public:
    FeedRates(const kNcGeometry& geometry, const FeedVariables& variables)
        : geometry_(geometry), variables_(variables) {}

    std::optional<double> RateOf(int block) {
        // Feed entry e belongs to block e + 1.
        const double value = geometry_.f.at(block - 1);
        if (value > 0 && !IsOutOfRange(value)) {
            return value;
        }
        if (value != 0 || variables_.Declarations().empty()) {
            return std::nullopt;  // no feed yet (NoValue), or F0 and nothing to look up
        }
        const std::string text = geometry_.valueText(block);
        const int above = variables_.CountAbove(block);
        // Cached by the feed text and by how many declarations lie above the block, since the same
        // "F$NAME" names a new value after another VAR line; a feed carried over a thousand blocks
        // is looked up once.
        if (text != lastText_ || above != lastAbove_) {
            lastText_ = text;
            lastAbove_ = above;
            lastRate_ = variables_.RateOf(text, block);
        }
        return lastRate_;
    }

  private:
    const kNcGeometry& geometry_;
    const FeedVariables& variables_;
    std::string lastText_;
    int lastAbove_ = -1;
    std::optional<double> lastRate_;
};

StatisticsCounter::StatisticsCounter(const kNcGeometry& geometry, const FeedVariables& variables,
                                     double rapidRate, const MachineOptions& options)
    : geometry_(geometry),
      feeds_(std::make_unique<FeedRates>(geometry, variables)),
      machine_(std::make_unique<MachineReader>(geometry, options)),
      start_(InitialPoint(geometry)) {
    // Kept in the statistics so the result carries the rate its times were worked at.
    statistics_.rapidRate = rapidRate;
}

StatisticsCounter::~StatisticsCounter() = default;

void StatisticsCounter::AddCycleMoves(int block) {
    ProgramStatistics& statistics = statistics_;
    const CycleBlock& cycle = *machine_->Cycle();
    // Every cycle block is listed with its hole count, and listed again as capped when the machine
    // carries it out otherwise than written.
    statistics.cycleHoles.push_back({block, cycle.code, cycle.holeCount});
    if (!CycleCaps(cycle, machine_->Options()).empty()) {
        statistics.cappedCycles.push_back(block);
    }
    // Each machine move is counted as a straight line from start_, so cycle moves never count as
    // arcs, and start_ follows them so the next block starts where the cycle left the tool.
    for (const MachineMove& move : machine_->Moves()) {
        const Coordinates end{move.end.x, move.end.y, move.end.z};
        if (move.kind == MoveKind::Dwell) {
            ++statistics.dwells;
            statistics.dwellMinutes += move.seconds / kSecondsPerMinute;
            continue;
        }
        BlockMove straight;
        straight.motion = move.kind == MoveKind::Rapid ? 0 : 1;
        straight.moves = true;
        ++statistics.moves;
        const double length = Length(straight, start_, end);
        if (move.kind == MoveKind::Rapid) {
            statistics.rapidLength += length;
            // Rapid time is length over rate: 100 units at 5000 per minute adds 0.02 minutes.
            statistics.rapidMinutes += length / statistics.rapidRate;
        } else {
            statistics.feedLength += length;
            // Cycle feeds take the F in force at the cycle block.
            if (const std::optional<double> rate = feeds_->RateOf(block)) {
                statistics.feedMinutes += length / *rate;
            } else {
                ++statistics.untimedFeedMoves;
            }
        }
        WidenBy(statistics.extents, straight, start_, end);
        start_ = end;
    }
}

void StatisticsCounter::Add(int block) {
    ProgramStatistics& statistics = statistics_;
    if (statistics.stoppedAt > 0) {
        return;
    }
    // Moves the reader up to the block; when the reader ends before reaching it, the block is
    // counted from the interpreter alone.
    while (machine_->Block() < block && machine_->Next()) {
    }
    const bool read = machine_->Block() == block;
    if (read && machine_->Stopped()) {
        // The stopping block itself is not counted, and every block after it returns at once.
        statistics.stoppedAt = block;
        return;
    }
    if (read && machine_->Cycle() != nullptr) {
        AddCycleMoves(block);
        return;
    }
    // Where the machine has the tool: after a cycle, not where the interpreter has it.
    const Coordinates end =
        read ? Coordinates{machine_->End().x, machine_->End().y, machine_->End().z}
             : EndOf(geometry_, block);
    const std::string_view text = geometry_.BlockTextView(block);
    if (MayHoldBlockActions(text)) {
        const BlockActions actions = ReadBlockActions(geometry_.TextWithoutComments(block));
        if (actions.dwellMilliseconds) {
            ++statistics.dwells;
            // A negative dwell still counts as a dwell but adds no time; 1500 ms adds 0.025
            // minutes.
            statistics.dwellMinutes +=
                std::fmax(0.0, *actions.dwellMilliseconds) / kMillisecondsPerMinute;
        }
        statistics.toolChanges += actions.toolChange ? 1 : 0;
    }
    const BlockMove move = ReadMove(geometry_, block, start_, end);
    if (move.moves) {
        ++statistics.moves;
        statistics.arcs += move.isArc ? 1 : 0;
        const double length = Length(move, start_, end);
        // Only G00 is a rapid; arcs and any other motion are feeds.
        if (move.motion == 0) {
            statistics.rapidLength += length;
            statistics.rapidMinutes += length / statistics.rapidRate;
        } else {
            statistics.feedLength += length;
            if (const std::optional<double> rate = feeds_->RateOf(block)) {
                statistics.feedMinutes += length / *rate;
            } else {
                ++statistics.untimedFeedMoves;
            }
        }
        WidenBy(statistics.extents, move, start_, end);
    }
    // start_ moves on even for a block that does not move.
    start_ = end;
}

ProgramStatistics StatisticsCounter::Finish() {
    statistics_.blocks = geometry_.BlockCount() - 1;
    return statistics_;
}

ProgramStatistics ComputeStatistics(const kNcGeometry& geometry, const FeedVariables& variables,
                                    double rapidRate, const MachineOptions& options) {
    StatisticsCounter counter(geometry, variables, rapidRate, options);
    for (int block = 1; block < geometry.BlockCount(); ++block) {
        counter.Add(block);
    }
    return counter.Finish();
}

// Uses the interpreter's end points without reading the machine path, and returns at the first
// block that moves.
bool HasMoves(const kNcGeometry& geometry) {
    Coordinates start = InitialPoint(geometry);
    for (int block = 1; block < geometry.BlockCount(); ++block) {
        const Coordinates end = EndOf(geometry, block);
        if (ReadMove(geometry, block, start, end).moves) {
            return true;
        }
        start = end;
    }
    return false;
}

}  // namespace tolvex
