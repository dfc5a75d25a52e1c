#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/finding.h"
#include "machine/canned_cycle.h"

namespace tolvex {

// What is wrong with the canned cycles of a program, block by block. Each finding is reported
// at the first block of a cycle where it holds, and again only where its message changes:
//
// cycle-outside-xy-plane  "canned cycle G81 in G18 is not drawn"
// cycle-without-z-or-r    "canned cycle G81 without Z (R, Z or R) is not drawn"
// cycle-r-below-bottom    "R -2.0000 is below the hole's bottom Z 5.0000" (but for G87, which
//                         bores upwards from R)
// cycle-without-peck      "G83 without a peck depth Q drills in one pass", or "G83 peck depth
//                         Q 0.0000 is not above 0: drills in one pass"
// cycle-initial-below-r   "the tool starts at Z -3.0000, below R 1.0000: it rapids up to R" (the
//                         initial level is below R)
// cycle-capped            what the machine does otherwise than written (CycleCaps): "K-5 is
//                         below 0: no hole is drilled", a Q raised to keep the pecks a hole
//                         takes within the machine's limit, ...
class CycleFindings {
  public:
    // Adds the findings of cycle block `block`, carried out under `options`, to `findings`.
    void Add(int block, const CycleBlock& cycle, const MachineOptions& options,
             std::vector<Finding>& findings);

  private:
    void Report(FindingKind kind, int block, std::string message, std::vector<Finding>& findings);

    int run_ = 0;
    // The last message of each cycle kind in this cycle.
    std::array<std::string, 6> reported_;
};

}  // namespace tolvex
