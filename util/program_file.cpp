/*
 * Maps a path the user gives to the program file it means, appending kProgramFileName to a folder
 * and returning anything else unchanged.
 */
#include "util/program_file.h"

#include <filesystem>
#include <system_error>

namespace tolvex {

std::string programFileOf(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(std::filesystem::path(path), error)) {
        return path;
    }
    std::string file = path;
    while (file.size() > 1 && file.back() == '/') {
        file.pop_back();
    }
    if (file.back() != '/') {
        file += '/';
    }
    file += kProgramFileName;
    return file;
}

}  // namespace tolvex
