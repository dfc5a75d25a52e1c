#include "util/file_helpers.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "util/file_errors.h"

namespace tolvex {

namespace {

std::filesystem::path fsPath(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

bool directoryExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(fsPath(path), error);
}

FileResult openForReading(std::ifstream& file, const std::string& path) {
    // Opening a folder succeeds on POSIX and only the first read fails, and opening a pipe
    // can block: only regular files are read.
    std::string reason = notRegularFileReason(fsPath(path));
    if (reason.empty()) {
        errno = 0;
        file.open(fsPath(path), std::ios::in | std::ios::binary);
        if (!file.is_open()) {
            reason = errnoText(errno, "Cannot be opened");
        }
    }
    return FileResult{reason};
}

FileResult openForWriting(std::ofstream& file, const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(fsPath(path), error);
    // Only a new or a regular file is written: a folder fails anyway and a pipe would block.
    std::string reason;
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        reason = notRegularFileReason(fsPath(path));
    } else {
        errno = 0;
        file.open(fsPath(path), std::ios::out | std::ios::trunc | std::ios::binary);
        if (!file.is_open()) {
            reason = errnoText(errno, "Cannot be opened");
        }
    }
    return FileResult{reason};
}

FileResult createEmptyFile(const std::string& path) {
    std::ofstream file;
    return openForWriting(file, path);
}

bool deleteFile(const std::string& path) {
    std::error_code error;
    // remove() would also take an empty folder.
    if (path.empty() || std::filesystem::is_directory(fsPath(path), error)) {
        return false;
    }
    return std::filesystem::remove(fsPath(path), error);
}

std::int64_t fileSize(const std::string& path) {
    std::ifstream file;
    if (!openForReading(file, path)) {
        return 0;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fsPath(path), error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace tolvex
