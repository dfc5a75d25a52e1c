#pragma once

#include "graphics/diagnostics.h"

namespace tolvex {

// Keeps the drawing elements' warning (an undefined line asked for its angle) off standard
// error while it lives; on the command line standard error is kept for messages about the
// files. Safe in programs checked side by side.
using QuietDiagnostics = MutedDiagnostics;

}  // namespace tolvex
