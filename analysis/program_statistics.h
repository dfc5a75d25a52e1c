#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/feed_variables.h"
#include "machine/machine_reader.h"
#include "nc/nc_geometry.h"

namespace tolvex {

inline constexpr double kDefaultRapidRate = 5000;  // program units per minute

struct AxisRange {
    double min = 0;
    double max = 0;
};

// A canned cycle block and the holes it drills (0 for one that cannot be carried out).
struct CycleHoles {
    int line = 0;
    int code = 81;
    int holes = 0;
};

// How far the centre of the tool travels where cutter compensation (G41, G42) moves it off the
// programmed contour: the programmed lengths with each compensated block's tool-centre moves in
// place of its own.
struct ToolCentreLengths {
    double feedLength = 0;
    double rapidLength = 0;
};

// Lengths, counts and the running time of a program, as the machine moves through it: the
// interpreter's blocks, with canned cycles drilled hole by hole (the machine path,
// machine_reader.h) and each block after a cycle starting where the cycle left the tool.
//
// A block moves when it ends somewhere else than where the block before it ended, or when it is
// an arc with a centre that comes back to its start (a full circle). A line's length is its
// length in space; an arc's is its length in its plane (G17 XY, G18 XZ, G19 YZ, turning as the
// interpreter reads G02 and G03) combined with its travel along the third axis, as a helix. An
// arc without centre offsets goes straight. G00 moves are rapids, every other move is a feed.
//
// Time: a feed move takes its length over its F (a feed written "F$NAME" takes the value of the
// "VAR $NAME = VALUE" line above it); a rapid its length over the rapid rate; a dwell (G04) its
// time. A feed move with no usable F (none yet, 0, or an undeclared variable) is counted in
// untimedFeedMoves and adds no time. Rates are per minute, so times are in minutes. Every move of
// a cycle counts: its rapids, its feeds at the F in force and its dwells (P, in milliseconds).
struct ProgramStatistics {
    int blocks = 0;
    int moves = 0;
    double feedLength = 0;
    double rapidLength = 0;
    int arcs = 0;  // arc blocks that move
    int toolChanges = 0;
    int dwells = 0;
    // Over the end points of the blocks that move and the arcs between them, the whole program
    // through (unlike the interpreter's extents, which restart at each tool change); none
    // without a move.
    std::optional<std::array<AxisRange, 3>> extents;
    double rapidRate = kDefaultRapidRate;
    double feedMinutes = 0;
    double rapidMinutes = 0;
    double dwellMinutes = 0;
    int untimedFeedMoves = 0;
    std::vector<CycleHoles> cycleHoles;  // every canned cycle block, in order
    // With a tool table, when compensation moves the tool centre off the contour somewhere.
    std::optional<ToolCentreLengths> toolCentre;
    // The canned cycle blocks the machine carries out otherwise than written (CycleCaps).
    std::vector<int> cappedCycles;
    // The block at which the machine path stopped, its moves past MachineOptions::maxMoves: the
    // figures cover the blocks before it. 0 when the whole program was read.
    int stoppedAt = 0;

    double TotalMinutes() const { return feedMinutes + rapidMinutes + dwellMinutes; }
};

// The statistics of a loaded program. `variables` come from the text the program was loaded
// from (FeedVariables::Read).
ProgramStatistics ComputeStatistics(const kNcGeometry& geometry, const FeedVariables& variables,
                                    double rapidRate = kDefaultRapidRate,
                                    const MachineOptions& options = {});

// ComputeStatistics a block at a time, for a caller that must stay responsive: Add each block
// from 1 on, in order, then Finish once. `variables` must outlive the counter.
class StatisticsCounter {
  public:
    StatisticsCounter(const kNcGeometry& geometry, const FeedVariables& variables, double rapidRate,
                      const MachineOptions& options = {});
    ~StatisticsCounter();

    void Add(int block);
    ProgramStatistics Finish();

  private:
    class FeedRates;

    // A canned cycle's moves, dwells included, from the machine path.
    void AddCycleMoves(int block);

    const kNcGeometry& geometry_;
    std::unique_ptr<FeedRates> feeds_;
    std::unique_ptr<MachineReader> machine_;
    ProgramStatistics statistics_;
    std::array<double, 3> start_;  // X, Y, Z where the block before ended
};

// Whether any block of the program moves (as ComputeStatistics counts moves), without the rest
// of the statistics.
bool HasMoves(const kNcGeometry& geometry);

}  // namespace tolvex
