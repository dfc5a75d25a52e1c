#pragma once

#include <bitset>
#include <vector>

#include "analysis/finding.h"
#include "analysis/machine_setup.h"
#include "machine/machine_reader.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// What the machine would do wrong, read from the moves it makes (machine_reader.h), block by
// block: the mistakes that spoil a part or a tool before any material simulation.
//
// rapid-into-stock      "rapid into the stock below its top ZTOP, to POSITION": a rapid straight
//                       down (or up, still below the top) that ends below the stock top, deeper
//                       than the tool has cut at that point since it came there
// rapid-across-stock    "rapid across the stock below its top ZTOP, from POSITION to POSITION":
//                       a rapid that moves in X or Y while any part of it is below the top
// feed-spindle-stopped  "feed below the stock top ZTOP with the spindle stopped (WHY), to
//                       POSITION": a feed move, arc or cycle cut below the top before any
//                       M03/M04, after M05, or after M06 without a new M03/M04
// feed-without-rate     "feed move with no feed rate in force (no F yet | F0), to POSITION"
// outside-travel-limits "move outside the travel limits (X V above MAX, ...), to POSITION": a
//                       move that ends or bulges beyond the limits, when they are set
// below-stock-bottom    "move below the stock bottom ZMIN, to POSITION": a move that reaches
//                       below the stock box's bottom (into what holds it), when a box is set
// tool-change-in-stock  "tool change with the tool below the stock top ZTOP, at POSITION"
//
// POSITION is "X.. Y.. Z.." with four decimals. Each kind is found at most once per block (a
// cycle's first hole that shows it). With a stock box, "in the stock" also means inside its X/Y
// sides, so a tool may go down beside the stock. Moves that are the machine's own rather than the
// program's are not judged: the move the interpreter gives a tool change or M99, a cycle's moves
// at the bottom of its hole (a boring bar moving off the wall) and back boring's rapids (G87
// goes down through a hole bored before). Positions closer to a limit than 0.00005 (half of the
// last decimal shown) are on it.
class MachineFinder {
  public:
    // The machine path is read under `options`.
    MachineFinder(const kNcGeometry& geometry, const MachineSetup& setup,
                  const MachineOptions& options = {});

    // Reads block `block`; each block from 1 on, in order.
    void Add(int block);
    // The findings, in line order.
    std::vector<Finding> Finish();

    // The machine path as Add has read it: at block `block` after Add(block).
    const MachineReader& Reader() const { return reader_; }

  private:
    enum class SpindleStop { NeverStarted, Stopped, ToolChange };
    // Where the tool is in X and Y, and the lowest it has been there since it came: material
    // above that is gone.
    struct Column {
        double x = 0;
        double y = 0;
        double depth = 0;
    };

    void FollowSpindle(int block, const MachineState& state);
    void CheckMove(int block, const MachineMove& move, Point3 from);
    void Report(FindingKind kind, int block, std::string message, Point3 at);
    void Follow(Point3 from, Point3 to);
    bool InStock(Point3 point) const;
    // Whether a straight move goes below the top anywhere inside the stock's sides.
    bool StraightMeetsStock(Point3 from, Point3 to) const;
    // The same for whatever lies in `box` (an arc's), taken as all of it.
    bool BoxMeetsStock(const Box3& box) const;
    std::string SpindleWhy() const;

    const kNcGeometry& geometry_;
    MachineSetup setup_;
    double top_;
    MachineReader reader_;
    Point3 home_;  // where the program starts, and where a tool change or M99 sends the tool
    Spindle lastSpindle_ = Spindle::Off;
    int lastTurning_ = 0;  // the last block the spindle turned at
    SpindleStop stop_ = SpindleStop::NeverStarted;
    int stoppedAt_ = 0;
    Column column_;
    std::bitset<kAllFindingKinds.size()> reportedInBlock_;
    std::vector<Finding> findings_;
};

std::vector<Finding> FindMachineProblems(const kNcGeometry& geometry, const MachineSetup& setup);

}  // namespace tolvex
