#pragma once

#include <optional>
#include <span>
#include <vector>

#include "machine/cutter_compensation.h"
#include "machine/machine_move.h"
#include "machine/machine_options.h"
#include "machine/machine_reader.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// The machine path of a program as the centre of the tool follows it: MachineReader's moves
// with cutter compensation (G41, G42) applied with the radii of `options.tools`. Without a tool
// table (none given, or an empty one not given by the user: options.toolTableGiven), or in a
// program that never turns compensation on, it is MachineReader's path exactly.
//
// Walked as MachineReader is, block by block from 1 (see there). A compensated block comes out
// only once the next move in the plane has been read, so the reader reads ahead of Block(); the
// geometry must be complete (its load ended) before the first Next.
class ToolCentreReader {
  public:
    ToolCentreReader(const kNcGeometry& geometry, MachineOptions options);

    bool Next();

    int Block() const { return block_; }
    // Where the tool centre is when the block begins, and its moves; valid until the next Next.
    Point3 Start() const { return start_; }
    std::span<const MachineMove> Moves() const;
    // Whether the moves differ from the programmed ones; then ProgrammedMoves are those.
    bool Changed() const { return !passed_ && centre_.changed; }
    std::span<const MachineMove> ProgrammedMoves() const;
    Point3 ProgrammedStart() const { return programmedStart_; }
    // The radius the block is compensated with (0 when it is not), and to which side: +1 left,
    // -1 right, 0 none.
    double Radius() const { return passed_ ? 0 : centre_.radius; }
    int Side() const { return passed_ ? 0 : centre_.side; }

    // What compensation found wrong so far; the reader reads ahead, so this may hold issues of
    // blocks after Block(). All of them once Next has returned false.
    std::span<const CompensationIssue> Issues() const;

  private:
    CompensationBlock BlockFromReader() const;

    const kNcGeometry& geometry_;
    MachineReader reader_;
    std::optional<CutterCompensation> compensation_;
    bool finished_ = false;
    int block_ = 0;
    Point3 start_;
    Point3 end_;
    // The block came through as the reader made it: its moves are the reader's.
    bool passed_ = true;
    CentreBlock centre_;
    Point3 programmedStart_;
};

// Whether any block of the program has G41 or G42 in force: only then can a tool table change
// its path.
bool AnyCompensation(const kNcGeometry& geometry);

}  // namespace tolvex
