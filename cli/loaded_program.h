#pragma once

#include <memory>
#include <optional>
#include <string>

#include "nc/nc_geometry.h"

namespace tolvex {

// A program as the window loads it: line k of the file is block k. The load stops after a
// comment syntax error, as the window's does.
struct LoadedProgram {
    std::unique_ptr<kNcGeometry> geometry;
    int commentErrorLine = 0;  // 1-based; 0 when there is none
    int editorLineCount = 1;   // the lines the editor shows: an empty last line counts
};

// Decodes and interprets a file's bytes.
LoadedProgram LoadProgramBytes(std::string bytes);

// Reads and interprets the file at `path` (the file itself: a folder is not resolved here).
// nullopt, with the reason ("No such file or directory", "Is a directory") in `error`, when the
// file cannot be read.
std::optional<LoadedProgram> LoadProgramFile(const std::string& path, std::string& error);

}  // namespace tolvex
