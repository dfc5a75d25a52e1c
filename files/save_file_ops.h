#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>

namespace tolvex {

// Points between the steps of a save where a test may change the folder, as another program
// could at that moment.
enum class SaveStep {
    Checked,   // the file is locked and checked; no backup yet
    BackedUp,  // the backup is on disk; the program's file is not yet touched
    Written,   // the new contents are in a temporary file beside it, not yet renamed over it
};

// The file-system calls of a save. Each has the meaning, the result and the errno of the POSIX
// call of the same name. Tests replace one to meet what a root user cannot be made to meet (a
// read-only folder, a full disk, a write that stops half-way) or hook `between` to change the
// folder from outside while the save runs.
struct SaveFileOps {
    std::function<int(const std::string& path, struct stat& info)> lstat;
    std::function<int(int fd, struct stat& info)> fstat;
    std::function<int(const std::string& path, std::string& target)> readlink;
    std::function<int(const std::string& path, int flags, mode_t mode)> open;
    std::function<int(int fd)> close;
    std::function<ssize_t(int fd, char* buffer, std::size_t size, off_t offset)> pread;
    std::function<ssize_t(int fd, const char* data, std::size_t size, off_t offset)> pwrite;
    std::function<int(int fd, off_t length)> ftruncate;
    std::function<int(int fd)> fsync;
    std::function<int(int fd, int operation)> flock;
    std::function<int(int fd, uid_t owner, gid_t group)> fchown;
    std::function<int(int fd, mode_t mode)> fchmod;
    std::function<int(const std::string& from, const std::string& to)> link;
    // rename(2): replaces `to` (never following a link there).
    std::function<int(const std::string& from, const std::string& to)> renameOver;
    // Fails with EEXIST when `to` is taken.
    std::function<int(const std::string& from, const std::string& to)> renameNoReplace;
    std::function<int(const std::string& path)> unlink;
    // Removes an empty folder; fails with ENOTEMPTY when it holds anything.
    std::function<int(const std::string& path)> rmdir;
    // access(2) with W_OK: whether this user may write the file, or create files in the folder.
    std::function<bool(const std::string& path)> mayWrite;
    // Where the backup goes when the file's own folder cannot be written; created on demand,
    // "" when there is no such folder.
    std::function<std::string()> spareBackupFolder;
    std::function<void(SaveStep step)> between;

    static SaveFileOps system();
};

// A file descriptor from SaveFileOps::open, closed through the same seam when it goes.
class SeamFd {
  public:
    SeamFd(const SaveFileOps& ops, int fd) : ops_(ops), fd_(fd) {}
    SeamFd(const SeamFd&) = delete;
    SeamFd& operator=(const SeamFd&) = delete;
    ~SeamFd() { close(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // 0, or the errno of close(2), which some file systems use to report a failed write.
    int close();

  private:
    const SaveFileOps& ops_;
    int fd_;
};

}  // namespace tolvex
