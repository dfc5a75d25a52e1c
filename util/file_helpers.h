#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace tolvex {

// File and folder functions around the NC file on disk. Paths are UTF-8. They show nothing:
// a failure comes back with its reason, for the caller to tell the user.

// What a file operation left to report: empty when it worked, else why it failed ("No such
// file or directory", "Is a directory", ...).
struct FileResult {
    std::string reason;

    explicit operator bool() const { return reason.empty(); }
};

bool directoryExists(const std::string& path);

// Opens a regular file for reading; a folder, pipe or missing file counts as a failure.
FileResult openForReading(std::ifstream& file, const std::string& path);

// Creates or truncates the file for writing.
FileResult openForWriting(std::ofstream& file, const std::string& path);

// Creates the file empty, emptying it when it exists.
FileResult createEmptyFile(const std::string& path);

// Removes the file (never a folder); false when it could not be removed.
bool deleteFile(const std::string& path);

// The file's length in bytes; 0 when it cannot be opened.
std::int64_t fileSize(const std::string& path);

}  // namespace tolvex
