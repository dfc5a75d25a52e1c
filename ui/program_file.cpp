#include "ui/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "util/file_errors.h"

namespace tolvex {

namespace {

// Bytes read between two looks at the cancel flag.
constexpr std::size_t kReadPiece = std::size_t{8} << 20;

// The whole file, hashed as it is read; false when it was cancelled or failed (`error` says
// why).
bool readAndHash(const std::string& path, std::string& bytes, ContentHash& hash, std::string& error,
                 const std::atomic<bool>& cancel) {
    error = notRegularFileReason(std::filesystem::u8path(path));
    if (!error.empty()) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errnoText(errno, "Cannot be opened");
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    // Read into the room the file's size made; only a file that grew meanwhile needs more.
    std::array<char, 1 << 16> spare{};
    bool ok = true;
    while (!cancel.load(std::memory_order_relaxed)) {
        const std::size_t have = bytes.size();
        const std::size_t room = std::min(bytes.capacity() - have, kReadPiece);
        ssize_t got = 0;
        if (room > 0) {
            bytes.resize(have + room);
            got = ::read(fd, bytes.data() + have, room);
            bytes.resize(have + static_cast<std::size_t>(got > 0 ? got : 0));
        } else {
            got = ::read(fd, spare.data(), spare.size());
            if (got > 0) {
                bytes.append(spare.data(), static_cast<std::size_t>(got));
            }
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errnoText(errno, "Read error");
            ok = false;
        }
        if (got <= 0) {
            break;
        }
        hash.add(std::string_view(bytes).substr(have));
    }
    ::close(fd);
    if (!ok) {
        bytes.clear();
    }
    return ok && !cancel.load(std::memory_order_relaxed);
}

}  // namespace

ProgramFile readProgramFile(const std::string& path, const std::atomic<bool>& cancel) {
    ProgramFile result;
    // Size and time before the read, the hash of what was read: a change while reading shows
    // as a change.
    result.stamp = statFile(path);
    std::string bytes;
    ContentHash hash;
    if (!readAndHash(path, bytes, hash, result.error, cancel)) {
        result.cancelled = result.error.empty();
        return result;
    }
    result.stamp.hash = hash.value();
    result.decoded = decodeText(std::move(bytes));
    result.cancelled = !result.lines.Build(result.decoded.text, cancel);
    return result;
}

}  // namespace tolvex
