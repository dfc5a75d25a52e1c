#pragma once

#include <atomic>
#include <string>

#include "ui/file_stamp.h"
#include "ui/line_index.h"
#include "util/encoding.h"

namespace tolvex {

// A program file read, decoded and indexed by line: all the work of a load that needs neither
// the interpreter nor the window, so that it can run on a worker thread.
struct ProgramFile {
    // What the file held when it was read, for a save to tell whether it changed since.
    FileStamp stamp;
    // Why the file could not be read ("No such file or directory", ...); "" when it was.
    std::string error;
    DecodedText decoded;
    LineIndex lines;
    // `cancel` was set before the work was done; nothing else is meaningful then.
    bool cancelled = false;
};

// Reads the file at `path` (UTF-8). Only a decoded copy of the bytes is kept. `cancel` is
// looked at between the steps and while the lines are indexed.
ProgramFile readProgramFile(const std::string& path, const std::atomic<bool>& cancel);

}  // namespace tolvex
