#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace tolvex {

// File and folder functions around the NC file on disk. Paths are UTF-8. The open functions
// report a file they cannot open, and why, in the "File Open Error" box.

bool directoryExists(const std::string& path);

// Opens a regular file for reading; a folder, pipe or missing file counts as a failure.
bool openForReading(std::ifstream& file, const std::string& path);

// Creates or truncates the file for writing.
bool openForWriting(std::ofstream& file, const std::string& path);

// Creates the file empty, emptying it when it exists.
bool createEmptyFile(const std::string& path);

// Removes the file (never a folder); false when it could not be removed, without a message.
bool deleteFile(const std::string& path);

// The file's length in bytes; 0 (after the open-failure box) when it cannot be opened.
std::int64_t fileSize(const std::string& path);

}  // namespace tolvex
