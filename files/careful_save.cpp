#include "files/careful_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <system_error>
#include <thread>

#include "files/leftovers.h"
#include "util/paths.h"
#include "util/text.h"

namespace tolvex {

namespace {

constexpr int kMaxLinkDepth = 40;
// Times the name may be replaced under a save (by other saves) before it gives up.
constexpr int kMaxAttempts = 100;
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr std::size_t kChunk = std::size_t{1} << 16;

std::string reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

bool outOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::int64_t nanoseconds(const struct timespec& time) {
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

// What a file at the name is, for a refusal; "" for a regular file.
std::string kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a special file";
}

class CarefulSave {
  public:
    CarefulSave(const SaveFileOps& ops, const std::string& path, std::string_view bytes,
                const std::optional<FileStamp>& expected, bool keepBackup, NameStyle style,
                const ReplacedKind& kind = {})
        : ops_(ops),
          path_(path),
          bytes_(bytes),
          expected_(expected),
          keepBackup_(keepBackup),
          style_(style),
          kind_(kind) {}

    SaveResult Run();

  private:
    std::optional<SaveResult> SaveNew();
    SaveResult SaveOver(int fd, const struct stat& info);
    bool MakeBackup(int fd, const struct stat& info, bool hardLink, bool folderWritable);
    bool CopyBackup(int fd, const struct stat& info, const std::string& backup, int& error);
    SaveResult Replace(const struct stat& info);
    SaveResult WriteInPlace(const struct stat& info);
    bool PutBack(int fd, off_t size);

    // `path_` with its links followed; with EPERM in `error`, `foreign` is a link that is not.
    std::string ResolveLinks(int& error, std::string& foreign) const;
    // The first link on `path` that the kernel's protection of links in shared folders
    // (fs.protected_symlinks) would not follow: one in a sticky folder that anyone may write,
    // owned neither by this user nor by the folder's owner. "" when there is none.
    std::string ForeignLinkOn(const std::string& path) const;
    // Why the file at the name is not written over by a file made again whenever it is wanted:
    // it is not of its kind, or it could only be written in place, where a reader or a kill
    // could meet half of it. "" when it is replaced.
    std::string InPlaceRefusal(int fd, const struct stat& info, bool replace,
                               bool folderWritable) const;
    bool Lock(int fd) const;
    int ReadAll(int fd, const std::function<int(std::string_view, off_t)>& use) const;
    int WriteAll(int fd, std::string_view bytes, off_t offset = 0) const;
    int MakeTemporary(mode_t mode, std::string& name) const;
    void FlushFolder(const std::string& path) const;
    bool Taken(const std::string& path) const;
    void DropBackup();

    SaveResult Failed(std::string failure) const;
    SaveResult Saved(const struct stat& written) const;
    std::string WriteFailure(int error) const;
    std::string ReplacedMeanwhile() const;
    // How a failure ends: nothing was saved (or written, for a file made again whenever it is
    // wanted), and the file is unchanged.
    std::string NothingDone() const {
        return keepBackup_ ? " Nothing was saved" : " Nothing was written";
    }
    std::string Unchanged() const { return NothingDone() + "; the original file is unchanged."; }
    // A name as the messages write it.
    std::string Name(const std::string& path) const { return style_ ? style_(path) : path; }
    // The file the user named, as the messages write it.
    std::string File() const { return withPrefix("The file ", Name(path_)); }

    const SaveFileOps& ops_;
    const std::string& path_;
    std::string_view bytes_;
    const std::optional<FileStamp>& expected_;
    const bool keepBackup_;
    const NameStyle style_;
    const ReplacedKind kind_;
    std::string target_;  // `path_` with its links followed
    std::string backup_;  // the backup this save made
    std::string failure_;
};

std::string folderOf(const std::string& path) {
    const std::string dir = splitPath(path).dir;
    return dir.empty() ? std::string(".") : dir;
}

SaveResult CarefulSave::Run() {
    int error = 0;
    std::string foreign;
    target_ = ResolveLinks(error, foreign);
    if (error == EPERM) {
        return Failed(withPrefix("The link ", Name(foreign)) +
                      " is in a shared folder and belongs to another user, so it is not "
                      "followed, as the system does not follow it either." +
                      NothingDone() + ".");
    }
    if (error != 0) {
        return Failed(File() + " could not be opened (" + reason(error) + ")." + Unchanged());
    }
    // What a write killed half-way left beside this name: no running save holds it.
    removeLeftoverSaveFiles(ops_, target_);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // Opening a device can act on it (a tape rewinds, a watchdog starts), so what is not a
        // regular file is refused before it is opened.
        struct stat found {};
        if (ops_.lstat(target_, found) == 0 && !S_ISLNK(found.st_mode) && !S_ISREG(found.st_mode)) {
            const std::string link = target_ == path_
                                         ? std::string()
                                         : withPrefix(" (through the link ", Name(path_)) + ")";
            return Failed(Name(target_) + link + " is " + kindOf(found.st_mode) +
                          ", not a regular file." + NothingDone() + ".");
        }
        // Non-blocking: a pipe put at the name since must not hang the save.
        SeamFd file(
            ops_, ops_.open(target_, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0));
        if (!file.valid()) {
            error = errno;
            if (error == ENOENT) {
                if (std::optional<SaveResult> result = SaveNew()) {
                    return *result;
                }
                continue;
            }
            if (error == ELOOP) {
                return Failed(File() +
                              " was replaced by a link during the save, which was not followed." +
                              NothingDone() + ".");
            }
            return Failed(File() + " could not be opened (" + reason(error) + ")." + Unchanged());
        }
        struct stat info {};
        if (ops_.fstat(file.get(), info) != 0) {
            return Failed(File() + " could not be examined (" + reason(errno) + ")." + Unchanged());
        }
        if (!S_ISREG(info.st_mode)) {
            return Failed(Name(path_) + " is not a regular file." + NothingDone() + ".");
        }
        if (!Lock(file.get())) {
            return Failed(File() + " is being saved by another program." + Unchanged());
        }
        // Another save may have replaced the file while this one waited for the lock; then
        // the newer file is the one to keep.
        struct stat now {};
        if (ops_.lstat(target_, now) != 0 || S_ISLNK(now.st_mode) || !sameFile(now, info)) {
            continue;
        }
        return SaveOver(file.get(), info);
    }
    return Failed(File() + " kept changing during the save." + Unchanged());
}

std::string CarefulSave::ResolveLinks(int& error, std::string& foreign) const {
    std::string current = path_;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        if (std::string link = ForeignLinkOn(current); !link.empty()) {
            error = EPERM;
            foreign = std::move(link);
            return current;
        }
        struct stat info {};
        if (ops_.lstat(current, info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        std::string next;
        if (ops_.readlink(current, next) != 0) {
            error = errno;
            return current;
        }
        current = next.starts_with('/') ? next : splitPath(current).dir + next;
    }
    error = ELOOP;
    return current;
}

std::string CarefulSave::ForeignLinkOn(const std::string& path) const {
    const uid_t user = ::geteuid();
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        struct stat link {};
        if (!part.empty() && part.back() != '/' && ops_.lstat(part, link) == 0 &&
            S_ISLNK(link.st_mode) && link.st_uid != user) {
            const std::string folder = folderOf(part);
            struct stat shared {};
            if (ops_.lstat(folder, shared) == 0 && (shared.st_mode & S_ISVTX) != 0 &&
                (shared.st_mode & S_IWOTH) != 0 && link.st_uid != shared.st_uid) {
                return part;
            }
        }
        if (slash == std::string::npos) {
            return {};
        }
    }
}

bool CarefulSave::Lock(int fd) const {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        if (ops_.flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK) {
            return true;  // a file system without locks: save without one
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Nothing at the name: a new file, made whole beside it and then given the name, unless
// something took the name meanwhile.
std::optional<SaveResult> CarefulSave::SaveNew() {
    if (target_ != path_) {
        // Creating the target of a link that leads nowhere could write anywhere.
        return Failed(File() + " is a link to " + Name(target_) + ", which does not exist." +
                      NothingDone() + ".");
    }
    std::string temporary;
    SeamFd file(ops_, MakeTemporary(0666, temporary));  // the umask applies, as to any new file
    if (!file.valid()) {
        const int error = errno;
        return Failed(
            (outOfSpace(error)
                 ? withPrefix("There is not enough space on the disk to save ", Name(path_)) + "."
                 : File() + " could not be created (" + reason(error) + ").") +
            NothingDone() + ".");
    }
    int error = WriteAll(file.get(), bytes_);
    struct stat written {};
    if (error == 0 && ops_.fsync(file.get()) != 0) {
        error = errno;
    }
    if (error == 0 && ops_.fstat(file.get(), written) != 0) {
        error = errno;
    }
    if (error != 0) {
        ops_.unlink(temporary);
        return Failed(WriteFailure(error) + NothingDone() + ".");
    }
    ops_.between(SaveStep::Written);
    if (ops_.renameNoReplace(temporary, target_) != 0) {
        error = errno;
        ops_.unlink(temporary);
        if (error != EEXIST) {
            return Failed(File() + " could not be created (" + reason(error) + ")." +
                          NothingDone() + ".");
        }
        if (!expected_) {
            return std::nullopt;  // save over the file that appeared
        }
        SaveResult result =
            Failed(File() + " was created by another program while it was being saved.");
        result.changedOnDisk = true;
        return result;
    }
    FlushFolder(target_);
    return Saved(written);
}

SaveResult CarefulSave::SaveOver(int fd, const struct stat& info) {
    ContentHash hash;
    const int readError = ReadAll(fd, [&hash](std::string_view piece, off_t) {
        hash.add(piece);
        return 0;
    });
    if (readError != 0) {
        return Failed(File() + " could not be read (" + reason(readError) + ")." + Unchanged());
    }
    const FileStamp onDisk{true, info.st_size, nanoseconds(info.st_mtim), hash.value()};
    if (expected_ && *expected_ != onDisk) {
        SaveResult result = Failed(File() + " was changed by another program since it was loaded.");
        result.changedOnDisk = true;
        return result;
    }
    // Root may write anything, so the owner's write bit decides too.
    if ((info.st_mode & S_IWUSR) == 0 || !ops_.mayWrite(target_)) {
        return Failed(File() + " is read-only." + Unchanged() +
                      (keepBackup_ ? " Use Save As to keep the edits in another file." : ""));
    }

    // A new file renamed over the old one keeps its owner, group and links only where a new
    // file would get them anyway.
    const std::string folder = folderOf(target_);
    const bool folderWritable = ops_.mayWrite(folder);
    bool replace = folderWritable && info.st_nlink == 1 && info.st_uid == ::geteuid();
    if (replace) {
        SeamFd dir(ops_, ops_.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
        struct stat folderInfo {};
        const bool known = dir.valid() && ops_.fstat(dir.get(), folderInfo) == 0;
        const gid_t newGroup =
            known && (folderInfo.st_mode & S_ISGID) != 0 ? folderInfo.st_gid : ::getegid();
        replace = known && info.st_gid == newGroup;
    }
    // A file made again whenever it is wanted is replaced by root as well, the new file given
    // the old one's owner and group.
    replace = replace || (!keepBackup_ && folderWritable && info.st_nlink == 1 && ::geteuid() == 0);
    if (!keepBackup_) {
        if (const std::string refusal = InPlaceRefusal(fd, info, replace, folderWritable);
            !refusal.empty()) {
            return Failed(refusal);
        }
    }
    ops_.between(SaveStep::Checked);

    // Without a backup to keep, the old contents are needed only while the file is written in
    // place, where a failed write would otherwise lose them.
    if (!keepBackup_ && replace) {
        ops_.between(SaveStep::BackedUp);
        return Replace(info);
    }
    if (!MakeBackup(fd, info, replace, folderWritable)) {
        return Failed(failure_);
    }
    ops_.between(SaveStep::BackedUp);
    if (replace) {
        return Replace(info);
    }
    SaveResult result = WriteInPlace(info);
    if (result.saved && !keepBackup_) {
        DropBackup();
        result.backupPath.clear();
    }
    return result;
}

std::string CarefulSave::InPlaceRefusal(int fd, const struct stat& info, bool replace,
                                        bool folderWritable) const {
    const std::string link =
        target_ == path_ ? std::string() : withPrefix(" (through the link ", Name(path_)) + ")";
    if (!kind_.signature.empty() && info.st_size > 0) {
        std::string start(kind_.signature.size(), '\0');
        const ssize_t got = ops_.pread(fd, start.data(), start.size(), 0);
        if (got != static_cast<ssize_t>(start.size()) || start != kind_.signature) {
            return Name(target_) + link + " is not " + std::string(kind_.name) +
                   ", so it is not written over." + NothingDone() + ".";
        }
    }
    if (replace) {
        return {};
    }
    const std::string why =
        info.st_nlink > 1 ? " has other hard links, which only a write in place would keep"
        : !folderWritable ? " is in a folder this user cannot write, so it could only be written "
                            "in place"
                          : " belongs to another user or group, which only a write in place would "
                            "keep";
    return withPrefix("The file ", Name(target_)) + link + why +
           ", where a reader or an interrupted write could meet half of it." + NothingDone() +
           "; write to a new name instead.";
}

bool CarefulSave::MakeBackup(int fd, const struct stat& info, bool hardLink, bool folderWritable) {
    std::string base = target_;
    if (!folderWritable) {
        const std::string spare = ops_.spareBackupFolder();
        if (spare.empty()) {
            failure_ = withPrefix("The folder of ", Name(path_)) +
                       " cannot be written and there is no other folder for its backup." +
                       Unchanged();
            return false;
        }
        base = spare + "/" + fileNameOf(target_);
    }

    std::set<std::string> tried;
    for (;;) {
        const std::optional<std::string> candidate = backupPathFor(
            base, [&](const std::string& name) { return tried.contains(name) || Taken(name); });
        if (!candidate) {
            failure_ =
                withPrefix("No free backup name was found for ", Name(path_)) + "." + Unchanged();
            return false;
        }
        tried.insert(*candidate);
        int error = 0;
        if (hardLink) {
            // link(2) never follows or replaces what is at the new name.
            if (ops_.link(target_, *candidate) == 0) {
                struct stat linked {};
                if (ops_.lstat(*candidate, linked) == 0 && sameFile(linked, info)) {
                    // The old contents may be another program's unflushed write.
                    ops_.fsync(fd);
                    backup_ = *candidate;
                    FlushFolder(backup_);
                    return true;
                }
                ops_.unlink(*candidate);
                failure_ = File() + " was replaced by another program during the save." +
                           NothingDone() + ".";
                return false;
            }
            error = errno;
            if (error == EEXIST) {
                continue;
            }
            // No hard links on this file system: copy under the same name instead.
        }
        if (CopyBackup(fd, info, *candidate, error)) {
            backup_ = *candidate;
            FlushFolder(backup_);
            return true;
        }
        if (error == EEXIST) {
            continue;
        }
        failure_ = (outOfSpace(error) ? withPrefix("There is not enough space on the disk to keep ",
                                                   Name(path_)) +
                                            " as " + Name(*candidate) + "."
                                      : File() + " could not be kept as " + Name(*candidate) +
                                            " (" + reason(error) + ").") +
                   Unchanged();
        return false;
    }
}

bool CarefulSave::CopyBackup(int fd, const struct stat& info, const std::string& backup,
                             int& error) {
    // O_EXCL: whatever holds the name, a dangling link included, is left alone.
    SeamFd copy(
        ops_,
        ops_.open(backup, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    if (!copy.valid()) {
        error = errno;
        return false;
    }
    error = ReadAll(fd, [this, &copy](std::string_view piece, off_t offset) {
        return WriteAll(copy.get(), piece, offset);
    });
    if (error == 0) {
        // The owner and group of the original where allowed; where the group cannot be
        // kept, it gets no more than others have.
        if (ops_.fchown(copy.get(), info.st_uid, info.st_gid) != 0) {
            ops_.fchown(copy.get(), static_cast<uid_t>(-1), info.st_gid);
        }
        struct stat made {};
        mode_t mode = info.st_mode & 0777;
        if (ops_.fstat(copy.get(), made) != 0 || made.st_gid != info.st_gid) {
            mode = (mode & 0707) | ((mode & 07) << 3);
        }
        // Best effort: some file systems (FAT) have no modes, and the copy stays 0600.
        ops_.fchmod(copy.get(), mode);
        if (ops_.fsync(copy.get()) != 0) {
            error = errno;
        }
    }
    if (error == 0) {
        error = copy.close();
    }
    if (error != 0) {
        copy.close();
        ops_.unlink(backup);
        return false;
    }
    return true;
}

SaveResult CarefulSave::Replace(const struct stat& info) {
    std::string temporary;
    SeamFd file(ops_, MakeTemporary(0600, temporary));
    if (!file.valid()) {
        const int error = errno;
        DropBackup();
        return Failed(WriteFailure(error) + Unchanged());
    }
    int error = WriteAll(file.get(), bytes_);
    struct stat written {};
    if (::geteuid() == 0) {
        // Root replacing another user's file gives the new one its owner and group, before the
        // mode: a change of owner clears the set-user-ID bits.
        ops_.fchown(file.get(), info.st_uid, info.st_gid);
    }
    // Best effort, as for the backup: where modes cannot be set the file stays 0600.
    ops_.fchmod(file.get(), info.st_mode & 07777);
    if (error == 0 && (ops_.fsync(file.get()) != 0 || ops_.fstat(file.get(), written) != 0)) {
        error = errno;
    }
    if (error != 0) {
        ops_.unlink(temporary);
        DropBackup();
        return Failed(WriteFailure(error) + Unchanged());
    }
    ops_.between(SaveStep::Written);

    // rename(2) replaces whatever is at the name without following it; still, a file put
    // there by someone else is not ours to replace.
    struct stat now {};
    if (ops_.lstat(target_, now) != 0 || S_ISLNK(now.st_mode) || !sameFile(now, info)) {
        ops_.unlink(temporary);
        return Failed(ReplacedMeanwhile());
    }
    if (ops_.renameOver(temporary, target_) != 0) {
        error = errno;
        ops_.unlink(temporary);
        DropBackup();
        return Failed(File() + " could not be replaced (" + reason(error) + ")." + Unchanged());
    }
    FlushFolder(target_);
    return Saved(written);
}

SaveResult CarefulSave::WriteInPlace(const struct stat& info) {
    SeamFd file(ops_,
                ops_.open(target_, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0));
    struct stat opened {};
    if (!file.valid() || ops_.fstat(file.get(), opened) != 0 || !sameFile(opened, info)) {
        const int error = file.valid() ? 0 : errno;
        if (error == 0 || error == ELOOP || error == ENOENT) {
            return Failed(ReplacedMeanwhile());
        }
        DropBackup();
        return Failed(File() + " could not be opened for writing (" + reason(error) + ")." +
                      Unchanged());
    }

    int error = WriteAll(file.get(), bytes_);
    struct stat written {};
    if (error == 0 && (ops_.ftruncate(file.get(), static_cast<off_t>(bytes_.size())) != 0 ||
                       ops_.fsync(file.get()) != 0 || ops_.fstat(file.get(), written) != 0)) {
        error = errno;
    }
    if (error != 0) {
        if (PutBack(file.get(), info.st_size)) {
            DropBackup();
            return Failed(WriteFailure(error) + Unchanged());
        }
        return Failed(WriteFailure(error) + " Its old contents are kept as " + Name(backup_) + ".");
    }
    file.close();
    return Saved(written);
}

// After a write in place failed: the old contents again, from the backup.
bool CarefulSave::PutBack(int fd, off_t size) {
    SeamFd backup(ops_, ops_.open(backup_, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0));
    return backup.valid() &&
           ReadAll(backup.get(),
                   [this, fd](std::string_view piece, off_t offset) {
                       return WriteAll(fd, piece, offset);
                   }) == 0 &&
           ops_.ftruncate(fd, size) == 0 && ops_.fsync(fd) == 0;
}

int CarefulSave::ReadAll(int fd, const std::function<int(std::string_view, off_t)>& use) const {
    std::array<char, kChunk> buffer{};
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ops_.pread(fd, buffer.data(), buffer.size(), offset);
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        if (const int error =
                use(std::string_view(buffer.data(), static_cast<std::size_t>(got)), offset)) {
            return error;
        }
        offset += got;
    }
}

int CarefulSave::WriteAll(int fd, std::string_view bytes, off_t offset) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ops_.pwrite(fd, bytes.data() + done, bytes.size() - done,
                                          offset + static_cast<off_t>(done));
        if (wrote < 0) {
            return errno;
        }
        if (wrote == 0) {
            return EIO;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

// A new hidden file beside the target, so that renaming it over the target stays in one
// file system, and locked until it is renamed or removed: a start after a kill removes such
// files only when no lock is held. -1 with errno when none can be made.
int CarefulSave::MakeTemporary(mode_t mode, std::string& name) const {
    thread_local std::mt19937_64 random{std::random_device{}()};
    const PathParts parts = splitPath(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::array<char, 17> suffix{};
        std::snprintf(suffix.data(), suffix.size(), "%016llx",
                      static_cast<unsigned long long>(random()));
        name = parts.dir + "." + parts.name + parts.ext + std::string(kSaveTemporaryMark) +
               suffix.data();
        const int fd =
            ops_.open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        // A file system without locks (errno other than EWOULDBLOCK) keeps the file unlocked;
        // a lock held elsewhere, or a file already unlinked, means a clean-up took it first.
        struct stat made {};
        const bool locked = ops_.flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (locked && ops_.fstat(fd, made) == 0 && made.st_nlink > 0) {
            return fd;
        }
        ops_.close(fd);
    }
    errno = EEXIST;
    return -1;
}

// So that a new name survives a power cut as well as the file it names.
void CarefulSave::FlushFolder(const std::string& path) const {
    SeamFd dir(ops_, ops_.open(folderOf(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (dir.valid()) {
        ops_.fsync(dir.get());
    }
}

// A name counts as taken when anything is there, a dangling link included, or when it cannot
// be told.
bool CarefulSave::Taken(const std::string& path) const {
    struct stat info {};
    return ops_.lstat(path, info) == 0 || errno != ENOENT;
}

// The original is unchanged after all, so its copy is not needed.
void CarefulSave::DropBackup() {
    if (!backup_.empty()) {
        ops_.unlink(backup_);
        backup_.clear();
    }
}

SaveResult CarefulSave::Failed(std::string failure) const {
    SaveResult result;
    result.failure = std::move(failure);
    result.writtenPath = target_;
    result.backupPath = backup_;
    return result;
}

SaveResult CarefulSave::Saved(const struct stat& written) const {
    SaveResult result;
    result.saved = true;
    result.writtenPath = target_;
    result.backupPath = backup_;
    ContentHash hash;
    hash.add(bytes_);
    result.stamp = {true, static_cast<std::int64_t>(bytes_.size()), nanoseconds(written.st_mtim),
                    hash.value()};
    return result;
}

std::string CarefulSave::ReplacedMeanwhile() const {
    std::string failure =
        File() + " was replaced by another program during the save, so nothing was written over it";
    if (!backup_.empty()) {
        failure += ". The old file is kept as " + Name(backup_);
    }
    return failure + ".";
}

std::string CarefulSave::WriteFailure(int error) const {
    return outOfSpace(error)
               ? withPrefix("There is not enough space on the disk to save ", Name(path_)) + "."
               : File() + " could not be written (" + reason(error) + ").";
}

}  // namespace

SaveResult saveCarefully(const SaveFileOps& ops, const std::string& path, std::string_view bytes,
                         const std::optional<FileStamp>& expected) {
    return CarefulSave(ops, path, bytes, expected, true, nullptr).Run();
}

SaveResult replaceCarefully(const SaveFileOps& ops, const std::string& path, std::string_view bytes,
                            NameStyle style, const ReplacedKind& kind) {
    return CarefulSave(ops, path, bytes, std::nullopt, false, style, kind).Run();
}

}  // namespace tolvex
