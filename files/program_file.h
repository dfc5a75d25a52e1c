#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "files/file_stamp.h"
#include "files/line_index.h"
#include "util/encoding.h"

namespace tolvex {

// The program file a folder stands for.
inline constexpr std::string_view kProgramFileName = "NcFile.NC";

// The file a path given by the user means. A path that names a folder (through links too)
// means the file "NcFile.NC" in it: the folder's trailing '/'s are dropped and "/NcFile.NC"
// appended ("/data/job//" -> "/data/job/NcFile.NC", "/" -> "/NcFile.NC"). Any other path,
// a missing one or one whose status cannot be read included, is the file itself, unchanged.
std::string programFileOf(const std::string& path);

// A file's bytes, or why they could not be read.
struct FileBytes {
    std::string bytes;
    // "" when the file was read; else the reason, such as "No such file or directory",
    // "Permission denied", "Is a directory" or "Not a regular file".
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

// All bytes of a regular file, read to its end whatever size the system gives for it (files
// under /proc say 0). A folder, a device or a pipe is not read: a pipe could block.
FileBytes readFileBytes(const std::string& path);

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

// Reads the file at `path` (UTF-8) as readFileBytes does. Only a decoded copy of the bytes is
// kept. `cancel` is looked at between the steps and while the bytes are read and indexed.
ProgramFile readProgramFile(const std::string& path, const std::atomic<bool>& cancel);

}  // namespace tolvex
