#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analysis/feed_variables.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// A program as the window loads it: line k of the file is block k. The load stops after a
// comment syntax error, as the window's does.
struct LoadedProgram {
    std::unique_ptr<kNcGeometry> geometry;
    int editorLineCount = 1;  // the lines the editor shows: an empty last line counts
    // The decoded text, which the geometry's block texts point into.
    std::shared_ptr<const std::string> text;

    // The values of the "VAR" lines, read from the text when the statistics need them.
    FeedVariables ReadFeedVariables() const { return FeedVariables::Read(*text); }
};

// Decodes and interprets a file's bytes.
LoadedProgram LoadProgramBytes(std::string bytes);

// Reads and interprets the file at `path` (the file itself: a folder is not resolved here).
// nullopt, with the reason ("No such file or directory", "Is a directory") in `error`, when the
// file cannot be read.
std::optional<LoadedProgram> LoadProgramFile(const std::string& path, std::string& error);

}  // namespace tolvex
