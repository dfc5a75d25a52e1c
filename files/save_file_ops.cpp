/*
 * Supplies the real POSIX calls behind the SaveFileOps seam and closes SeamFd through it. system()
 * fills each member with a lambda over the system call. open, pread, pwrite and flock are retried
 * when a signal interrupts them, and readlink grows its buffer until the link fits.
 * renameNoReplace falls back to hard links, then to a look-then-rename, on file systems lacking
 * RENAME_NOREPLACE. The spare backup folder comes from XDG_STATE_HOME or HOME and is created
 * owner-only on each call. between does nothing here, leaving that hook to tests.
 */
#include "files/save_file_ops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <vector>

namespace tolvex {

namespace {

// Repeats call while it fails with EINTR. Any other result, a success or another errno, is
// returned as it is, with errno left from the last try.
template <typename Call>
auto retryInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

// mkdir -p, owner-only: the backups may hold programs the user keeps private.
bool makeFolders(const std::string& path) {
    // Creates each prefix ending at a '/', starting after the leading character. For "/a/b" it
    // makes "/a", then "/a/b"; a part that already exists is not an error.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    // EEXIST also covers a file of that name, so the final check requires the whole path to be a
    // folder.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string userBackupFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    // Only absolute values are used. An unset or relative XDG_STATE_HOME falls back to HOME's
    // state folder, and when neither is usable the result is "", meaning no spare folder.
    if (state != nullptr && state[0] == '/') {
        folder = std::string(state) + "/tolvex/backups";
    } else if (home != nullptr && home[0] == '/') {
        folder = std::string(home) + "/.local/state/tolvex/backups";
    } else {
        return {};
    }
    return makeFolders(folder) ? folder : std::string();
}

int renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // Only the errors meaning the flag is unsupported lead to a fallback; EEXIST and any other
    // error are returned as they are.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return -1;
    }
    // A file system without that flag: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        // The source name is dropped, so the file now lives only under `to`.
        return 0;
    }
    if (errno == EEXIST) {
        return -1;
    }
    // Nor hard links (FAT): look, then rename, which leaves a moment for a race.
    struct stat info {};
    // lstat is used, so a dangling link at `to` also counts as taken.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

SaveFileOps SaveFileOps::system() {
    SaveFileOps ops;
    ops.lstat = [](const std::string& path, struct stat& info) {
        return ::lstat(path.c_str(), &info);
    };
    ops.fstat = [](int fd, struct stat& info) { return ::fstat(fd, &info); };
    ops.readlink = [](const std::string& path, std::string& target) {
        // readlink reports no full size, and a result that fills the buffer may be cut off. The
        // buffer therefore doubles (256, 512, ...) until the length comes back shorter.
        std::vector<char> buffer(256);
        for (;;) {
            const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
            if (length < 0) {
                return -1;
            }
            if (static_cast<std::size_t>(length) < buffer.size()) {
                target.assign(buffer.data(), static_cast<std::size_t>(length));
                return 0;
            }
            buffer.resize(buffer.size() * 2);
        }
    };
    ops.open = [](const std::string& path, int flags, mode_t mode) {
        return retryInterrupted([&] { return ::open(path.c_str(), flags, mode); });
    };
    ops.close = [](int fd) { return ::close(fd); };
    ops.pread = [](int fd, char* buffer, std::size_t size, off_t offset) {
        return retryInterrupted([&] { return ::pread(fd, buffer, size, offset); });
    };
    ops.pwrite = [](int fd, const char* data, std::size_t size, off_t offset) {
        return retryInterrupted([&] { return ::pwrite(fd, data, size, offset); });
    };
    ops.ftruncate = [](int fd, off_t length) { return ::ftruncate(fd, length); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.flock = [](int fd, int operation) {
        return retryInterrupted([&] { return ::flock(fd, operation); });
    };
    ops.fchown = [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); };
    ops.fchmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); };
    ops.link = [](const std::string& from, const std::string& to) {
        return ::link(from.c_str(), to.c_str());
    };
    ops.renameOver = [](const std::string& from, const std::string& to) {
        return ::rename(from.c_str(), to.c_str());
    };
    ops.renameNoReplace = renameWithoutReplacing;
    ops.unlink = [](const std::string& path) { return ::unlink(path.c_str()); };
    ops.rmdir = [](const std::string& path) { return ::rmdir(path.c_str()); };
    ops.mayWrite = [](const std::string& path) { return ::access(path.c_str(), W_OK) == 0; };
    ops.spareBackupFolder = userBackupFolder;
    // A no-op, so a normal save runs its steps without pausing.
    ops.between = [](SaveStep) {};
    return ops;
}

int SeamFd::close() {
    int error = 0;
    // errno is read at once, before any later call can overwrite it.
    if (fd_ >= 0 && ops_.close(fd_) != 0) {
        error = errno;
    }
    // fd_ is cleared even when close fails, so the destructor's close does not close the same
    // number again.
    fd_ = -1;
    return error;
}

}  // namespace tolvex
