#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/finding.h"
#include "analysis/machine_setup.h"

namespace tolvex {

// The values of the options that shape the findings. Each returns a usage error, or "" when
// the value was taken.

// --stock-top=Z: a number, such as "0", "-0.5" or "+12".
std::string ReadStockTop(std::string_view value, MachineSetup& setup);
// --stock and --limits: "XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX", no minimum above its maximum. `option`
// names the option in the error.
std::string ReadBox(std::string_view option, std::string_view value, std::optional<Box3>& box);
// --ignore=KIND,...: kind names as the reports write them, added to `ignored`.
std::string ReadIgnoredKinds(std::string_view value, std::vector<FindingKind>& ignored);

}  // namespace tolvex
