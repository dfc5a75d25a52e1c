#pragma once

namespace tolvex {

// The command line's exit statuses.
inline constexpr int kExitFine = 0;
inline constexpr int kExitFindings = 1;  // --check found something, --diff a difference
inline constexpr int kExitTrouble = 2;   // a usage error, or a file not read or not written

}  // namespace tolvex
