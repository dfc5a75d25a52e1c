#pragma once

#include <vector>

#include "analysis/feed_variables.h"
#include "machine/machine_path.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// The program's running time block by block, as the machine would run it: feeds at their F,
// rapids at the rapid rate, dwells their time. A feed move without a feed rate takes no time,
// as the statistics count it. Built a slice of blocks at a time over a machine path that is
// built at least as far (Extend), so a window can time a program of millions of blocks between
// its events; then it tells when each block starts and ends, which block runs at a given time
// and where the tool is then.
class ProgramClock {
  public:
    // Forgets every block timed: the next Extend starts at block 1.
    void Clear();
    // Times the blocks of `path` before `upTo` not timed yet (at most as far as `path` is
    // built). `variables` give "F$NAME" its rate; `rapidRate` is per minute.
    void Extend(const kNcGeometry& geometry, const MachinePath& path,
                const FeedVariables& variables, double rapidRate, int upTo);
    // Blocks timed, block 0 included (0 before the first Extend).
    int TimedBlocks() const { return static_cast<int>(ends_.size()); }

    // Seconds from the program's start to the end of block `block` (block 0 ends at 0; a block
    // past the timed ones ends when the last timed one does).
    double EndOf(int block) const;
    double StartOf(int block) const { return block <= 1 ? 0 : EndOf(block - 1); }
    // The end of the last block timed.
    double Timed() const { return ends_.empty() ? 0 : ends_.back(); }
    // The block running at `seconds`: the first whose end lies beyond it (the last timed block
    // from its end on); 0 before any block is timed.
    int BlockAt(double seconds) const;

    // Where the tool is `seconds` into block `block` of `path` (its end from the block's time
    // on), moving along each move of the block in its time; needs the block timed.
    Point3 ToolAt(const kNcGeometry& geometry, const MachinePath& path,
                  const FeedVariables& variables, int block, double seconds) const;

  private:
    std::vector<double> ends_;
    double rapidRate_ = 0;
};

}  // namespace tolvex
