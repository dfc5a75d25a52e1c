#include "files/leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "files/careful_save.h"
#include "files/work_folder.h"

namespace tolvex {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSuffixLength = 16;  // hexadecimal digits after the mark

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isLowerHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Removes `path` when `belongs` accepts its status and no one holds a lock on it: the lock is
// taken before the removal and held through it, so a Tolvex that is making the same name
// cannot take it meanwhile (it makes another). `remove` is unlink or rmdir.
bool removeUnlocked(const SaveFileOps& ops, const std::string& path, int openFlags,
                    const std::function<bool(const struct stat&)>& belongs,
                    const std::function<int(const std::string&)>& remove) {
    struct stat found {};
    if (ops.lstat(path, found) != 0 || !belongs(found)) {
        return false;
    }
    SeamFd file(ops, ops.open(path, openFlags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0));
    struct stat opened {};
    if (!file.valid() || ops.fstat(file.get(), opened) != 0 || !sameFile(opened, found)) {
        return false;
    }
    // Held by a running Tolvex, or a file system that cannot tell: left alone.
    if (ops.flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    struct stat now {};
    return ops.lstat(path, now) == 0 && sameFile(now, found) && remove(path) == 0;
}

// The entries of `folder` whose names `wanted` accepts, with their paths; none when the folder
// cannot be read.
std::vector<std::string> entriesOf(const fs::path& folder,
                                   const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (wanted(it->path().filename().string())) {
            paths.push_back(it->path().string());
        }
    }
    return paths;
}

}  // namespace

int removeLeftoverWorkFolders(const SaveFileOps& ops, const std::string& tempFolder) {
    const uid_t user = ::geteuid();
    const auto leftOver = [user](const struct stat& info) {
        return S_ISDIR(info.st_mode) && info.st_uid == user && (info.st_mode & 077) == 0;
    };
    int removed = 0;
    for (const std::string& path : entriesOf(fs::u8path(tempFolder), isWorkFolderName)) {
        // rmdir(2) removes only an empty folder: one holding anything, the working copy of
        // edits never saved among them, stays.
        if (removeUnlocked(ops, path, O_DIRECTORY, leftOver, ops.rmdir)) {
            ++removed;
        }
    }
    return removed;
}

int removeLeftoverSaveFiles(const SaveFileOps& ops, const std::string& program) {
    std::error_code error;
    // Saves write beside the file the links lead to; a new file, beside its name.
    fs::path target = fs::canonical(fs::u8path(program), error);
    if (error) {
        const fs::path named = fs::u8path(program);
        target =
            fs::canonical(named.has_parent_path() ? named.parent_path() : fs::path("."), error) /
            named.filename();
        if (error) {
            return 0;
        }
    }
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += kSaveTemporaryMark;
    const auto named = [&prefix](const std::string& name) {
        return name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix) &&
               isLowerHex(std::string_view(name).substr(prefix.size()));
    };
    const uid_t user = ::geteuid();
    const auto leftOver = [user](const struct stat& info) {
        return S_ISREG(info.st_mode) && info.st_uid == user && info.st_nlink == 1;
    };
    int removed = 0;
    for (const std::string& path : entriesOf(target.parent_path(), named)) {
        if (removeUnlocked(ops, path, O_NONBLOCK, leftOver, ops.unlink)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace tolvex
