/*
 * Takes stamps of files so a later save can tell whether they changed. statFile records only
 * existence, size and modification time. stampFile also hashes a regular file's whole contents
 * with ContentHash, taking size and time from the same descriptor it reads.
 */
#include "files/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <array>

namespace tolvex {

void ContentHash::add(std::string_view bytes) {
    for (const char c : bytes) {
        // Xor the byte first, then multiply by the prime, wrapping modulo 2^64.
        hash_ ^= static_cast<unsigned char>(c);
        hash_ *= 0x100000001b3ull;
    }
}

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
    // Widened to 64 bits before multiplying, so large second counts cannot overflow.
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

// Size and time from the same file the hash is read from.
FileStamp stampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = info.st_size;
    stamp.mtimeNs = nanoseconds(info.st_mtim);
    return stamp;
}

}  // namespace

FileStamp statFile(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return stampOf(info);
}

FileStamp stampFile(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    // Non-blocking, so a pipe at the name cannot hang the caller.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat info {};
    if (fd < 0) {
        // An unreadable file still exists: stat supplies size and time, and the hash stays 0.
        return ::stat(path.c_str(), &info) == 0 ? stampOf(info) : FileStamp{};
    }
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {};
    }
    FileStamp stamp = stampOf(info);
    // A FIFO or device is stamped without being read, keeping hash 0.
    if (S_ISREG(info.st_mode)) {
        ContentHash hash;
        std::array<char, 1 << 16> buffer{};
        for (;;) {
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                // A hash is stored only when the read reached end of file; an error leaves 0.
                if (got == 0) {
                    stamp.hash = hash.value();
                }
                break;
            }
            hash.add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        }
    }
    ::close(fd);
    return stamp;
}

}  // namespace tolvex
