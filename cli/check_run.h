#pragma once

#include <functional>
#include <string_view>

#include "cli/options.h"

namespace tolvex {

using WriteText = std::function<void(std::string_view)>;

// Runs --check over every file named (a folder means its NcFile.NC): `options.jobs` programs at
// a time on worker threads (0: one per processor core), each program's report kept until those
// before it are written. `out` gets the reports (text, or one JSON document) and `err` the
// reasons files cannot be read, both in the order the files were named and byte for byte the
// same for any number of jobs. Only the calling thread writes. Returns the exit status: the
// worst of the programs' (0 clean, 1 findings, 2 a file not read); 2 before any program is
// checked when the tool table of --tools cannot be read.
int RunChecks(const Options& options, const WriteText& out, const WriteText& err);

// The number of jobs `options.jobs` stands for on this machine: itself, or one per processor
// core for 0.
int JobsFor(const Options& options);

}  // namespace tolvex
