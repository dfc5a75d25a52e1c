#pragma once

#include <vector>

#include <memory>

#include "analysis/cycle_findings.h"
#include "analysis/finding.h"
#include "machine/machine_reader.h"
#include "nc/nc_geometry.h"
#include "nc/value_list.h"

namespace tolvex {

// Everything wrong with a loaded program, in line order (findings of one line in the order of
// the kinds below). `blockPenKinds` is the full drawing's pen kind column (BuildGraphics) of the
// same program. The load is taken as having ended at a comment syntax error or at the end of
// the file, as ProgramLoader::Run leaves it.
//
// number-out-of-range       "number out of range: X" (the letters whose number is too large
//                           as written, see written_numbers.h), at the line writing it
// arc-radius-not-supported  "arc radius R is not supported, give I and J": an arc block with
//                           an R word and no centre offsets
// arc-without-centre        "arc without a centre": an arc block that moves with no centre
//                           offsets
// arc-off-centre            "arc does not fit its centre: radius R, start off by S, end off
//                           by E": an XY arc the drawing marks as failed
// cycle-...                 the canned cycles' findings (cycle_findings.h)
// too-many-moves            "the machine path stops here: its moves would pass the 10000000 a
//                           run makes at most (--max-moves)": the block that would take the
//                           machine path past MachineOptions::maxMoves
// comment-syntax            "comment syntax error": the block that ended the load
// unclosed-comment          "comment opened here is never closed": where the comment began
//                           that is still open at the end of the program
//
// An arc-mode block that neither moves nor has a centre (a comment line after a G02) is no
// arc, and finds nothing; nor is a canned cycle block, whatever motion is in force.
std::vector<Finding> FindProblems(const kNcGeometry& geometry, const kIntList& blockPenKinds);
// The same without the drawing: each arc is built on its own to tell whether it failed, so a
// program of any length is checked without holding an element per block. The machine path is
// read under `options`.
std::vector<Finding> FindProblems(const kNcGeometry& geometry, const MachineOptions& options = {});

// FindProblems a block at a time, for a caller that must stay responsive: Add each block from
// 1 on, in order, then Finish once.
class ProblemFinder {
  public:
    // `blockPenKinds` as FindProblems takes it, or null to build each arc on its own; the
    // machine path read under `options`.
    ProblemFinder(const kNcGeometry& geometry, const kIntList* blockPenKinds,
                  const MachineOptions& options = {});
    // The same following a machine reader that the caller moves on: it has read block `block`
    // when Add(block) is called, so the machine path is not read twice.
    ProblemFinder(const kNcGeometry& geometry, const kIntList* blockPenKinds,
                  const MachineReader& followed);
    ~ProblemFinder();
    ProblemFinder(ProblemFinder&&) noexcept;
    ProblemFinder& operator=(ProblemFinder&&) = delete;

    void Add(int block);
    std::vector<Finding> Finish();

    struct Point3 {
        double x = 0;
        double y = 0;
        double z = 0;

        bool operator==(const Point3&) const = default;
    };
    // Whether an arc block failed: drawn with the error pen, or built so on its own.
    using ArcFailed = bool (*)(const kNcGeometry& geometry, const kIntList* blockPenKinds,
                               int block);

  private:
    const kNcGeometry& geometry_;
    const kIntList* blockPenKinds_;
    ArcFailed failed_;
    Point3 start_;  // where the block before ended
    std::vector<Finding> findings_;
    // The machine path, read along, for the canned cycles: its own, or one followed.
    std::unique_ptr<MachineReader> ownReader_;
    const MachineReader* machine_;
    CycleFindings cycles_;
};

}  // namespace tolvex
