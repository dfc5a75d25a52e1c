#include "files/work_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tolvex {

namespace {

constexpr std::string_view kPrefix = "tolvex-";
constexpr std::size_t kRandomLength = 6;  // the XXXXXX of mkdtemp

bool isRandomCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

WorkFolder::WorkFolder(const std::string& tempFolder) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string folder = tempFolder + "/" + std::string(kPrefix) + "XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) {  // owner-only, as the copy may be private
            return;
        }
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            ::rmdir(folder.c_str());
            return;
        }
        // Until it is locked the new folder looks left over to another start, which may take
        // it: then a fresh one is made. A file system without locks leaves it unlocked.
        struct stat opened {};
        struct stat named {};
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (locked && ::fstat(fd, &opened) == 0 && ::lstat(folder.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            path_ = std::move(folder);
            lock_ = fd;
            return;
        }
        ::close(fd);
    }
}

WorkFolder::~WorkFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

bool isWorkFolderName(std::string_view name) {
    if (name.size() != kPrefix.size() + kRandomLength || !name.starts_with(kPrefix)) {
        return false;
    }
    for (const char c : name.substr(kPrefix.size())) {
        if (!isRandomCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::string tempFolderOf(const char* tmpdir) {
    return tmpdir != nullptr && tmpdir[0] != '\0' ? std::string(tmpdir) : std::string("/tmp");
}

}  // namespace tolvex
