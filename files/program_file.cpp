#include "files/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

#include "util/file_errors.h"

namespace tolvex {

namespace {

// Bytes read between two looks at the caller's `take`.
constexpr std::size_t kReadPiece = std::size_t{8} << 20;

// Reads the regular file at `path` to its end into `bytes`, handing each piece read to `take`,
// which stops the read by returning false. Returns "" or why the file could not be read (then
// `bytes` is empty).
std::string readRegularFile(const std::string& path, std::string& bytes,
                            const std::function<bool(std::string_view)>& take) {
    std::string error = notRegularFileReason(std::filesystem::u8path(path));
    if (!error.empty()) {
        return error;
    }
    // Non-blocking: the few regular files that would wait for data (under /proc) fail instead.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return errnoText(errno, "Cannot be opened");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Something else took the name after it was looked at.
        ::close(fd);
        return "Not a regular file";
    }
    // Files under /proc say 0 and still hold bytes: the size is only room made beforehand,
    // and only a file larger than it said needs more.
    if (info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::array<char, 1 << 16> spare{};
    for (;;) {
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
        }
        if (got <= 0 || !take(std::string_view(bytes).substr(have))) {
            break;
        }
    }
    ::close(fd);
    if (!error.empty()) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return error;
}

}  // namespace

std::string programFileOf(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(std::filesystem::u8path(path), error)) {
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

FileBytes readFileBytes(const std::string& path) {
    FileBytes result;
    result.error = readRegularFile(path, result.bytes, [](std::string_view) { return true; });
    return result;
}

ProgramFile readProgramFile(const std::string& path, const std::atomic<bool>& cancel) {
    ProgramFile result;
    // Size and time before the read, the hash of what was read: a change while reading shows
    // as a change.
    result.stamp = statFile(path);
    std::string bytes;
    ContentHash hash;
    result.error = readRegularFile(path, bytes, [&](std::string_view piece) {
        hash.add(piece);
        return !cancel.load(std::memory_order_relaxed);
    });
    if (!result.error.empty() || cancel.load(std::memory_order_relaxed)) {
        result.cancelled = result.error.empty();
        return result;
    }
    result.stamp.hash = hash.value();
    result.decoded = decodeText(std::move(bytes));
    result.cancelled = !result.lines.Build(result.decoded.text, cancel);
    return result;
}

}  // namespace tolvex
