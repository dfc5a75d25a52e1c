#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace tolvex::testing {

// A file's bytes exactly as stored; empty if it cannot be read.
inline std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tolvex::testing
