#pragma once

#include <vector>

#include "analysis/finding.h"
#include "analysis/machine_setup.h"

namespace tolvex {

// What the window keeps between runs about its findings, beside AppSettings in the same store:
// the stock and travel the machine's findings take (a program's own setup comments replace
// them), and the kinds of finding the user does not want shown.
class FindingSettings {
  public:
    // Nothing set until the "Machine and Stock" dialog set something; a kept box whose minimum
    // lies above its maximum, or that is not six numbers, is none.
    static MachineSetup Machine();
    static void SetMachine(const MachineSetup& setup);

    // In the order of kAllFindingKinds; names no kind has are dropped.
    static std::vector<FindingKind> HiddenKinds();
    static void SetHiddenKinds(const std::vector<FindingKind>& kinds);
};

}  // namespace tolvex
