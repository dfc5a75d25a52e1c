#pragma once

// A folder to save in, with the user's files as a save must leave them, and faults to inject
// through the save's seam: what the careful-save tests share.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "files/careful_save.h"
#include "files/save_file_ops.h"
#include "tests/support/file_bytes.h"

namespace tolvex {

inline const std::string kOld = "G00X0.\n";
// Longer than the old text, so that a write stopped half-way has already grown the file.
inline const std::string kNew = "G01X1.\nG01X2.\nG01X3.\n";
inline const std::string kSecret = "SECRET\n";

// One thing in the sandbox, as the user would care about it.
struct Entry {
    enum Kind { File, Folder, Link, Special } kind = File;  // Special: a FIFO, a device
    std::string contents;                                   // of a file; the target of a link
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 1;  // of a file: its hard links

    friend bool operator==(const Entry&, const Entry&) = default;
};

using Tree = std::map<std::string, Entry>;  // by path below the sandbox

inline std::ostream& operator<<(std::ostream& out, const Entry& e) {
    static const char* const kinds[] = {"file", "folder", "link", "special file"};
    return out << kinds[e.kind] << " \"" << e.contents << "\" mode " << std::oct << e.mode
               << std::dec << " owner " << e.owner << ":" << e.group << " links " << e.links;
}

inline mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// root/work holds the user's program, root/spare takes backups when work cannot be written,
// root/victim/SECRET is another file of the user that a planted link points to.
class Sandbox {
  public:
    Sandbox() {
        char pattern[] = "/tmp/tolvex-save-XXXXXX";
        root = ::mkdtemp(pattern);
        for (const char* folder : {"work", "spare", "victim"}) {
            std::filesystem::create_directory(root + "/" + folder);
        }
        file("victim/SECRET", kSecret, 0600);
    }
    ~Sandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string at(const std::string& name) const { return root + "/" + name; }
    std::string work() const { return at("work"); }
    std::string target() const { return at("work/PART.NC"); }

    void file(const std::string& name, const std::string& bytes, mode_t mode = 0640) const {
        testing::writeBytes(at(name), bytes);
        ::chmod(at(name).c_str(), mode);
    }
    void link(const std::string& name, const std::string& to) const {
        ASSERT_EQ(::symlink(to.c_str(), at(name).c_str()), 0);
    }
    void hardLink(const std::string& name, const std::string& existing) const {
        ASSERT_EQ(::link(at(existing).c_str(), at(name).c_str()), 0);
    }
    // Another program puts a link at `name` in one step, as an attacker racing a save would.
    void plantLink(const std::string& name, const std::string& to) const {
        const std::string planted = at(name) + ".planted";
        ASSERT_EQ(::symlink(to.c_str(), planted.c_str()), 0);
        ASSERT_EQ(::rename(planted.c_str(), at(name).c_str()), 0);
    }

    Tree snapshot() const {
        Tree tree;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
            struct stat info {};
            const std::string path = item.path().string();
            EXPECT_EQ(::lstat(path.c_str(), &info), 0);
            Entry entry;
            entry.mode = info.st_mode & 07777;
            entry.owner = info.st_uid;
            entry.group = info.st_gid;
            if (S_ISLNK(info.st_mode)) {
                entry = Entry{Entry::Link, std::filesystem::read_symlink(path).string()};
            } else if (S_ISDIR(info.st_mode)) {
                entry.kind = Entry::Folder;
            } else if (!S_ISREG(info.st_mode)) {
                entry.kind = Entry::Special;  // never opened: a FIFO would block the test
            } else {
                entry.contents = testing::readBytes(path);
                entry.links = info.st_nlink;
            }
            tree[path.substr(root.size() + 1)] = entry;
        }
        return tree;
    }

    // The system's calls, with backups for an unwritable folder kept inside the sandbox.
    SaveFileOps ops() const {
        SaveFileOps ops = SaveFileOps::system();
        ops.spareBackupFolder = [spare = at("spare")] { return spare; };
        return ops;
    }

    std::string root;
};

// Editing helpers for `changes`.
inline void becomesNew(Tree& t, const std::string& name) {
    t[name].contents = kNew;
}
// The backup: the old file's contents, mode, owner and group, one link of its own.
inline void keptAs(Tree& t, const std::string& name, const std::string& backup) {
    t[backup] = t[name];
    t[backup].links = 1;
}

inline int refused() {
    errno = EACCES;
    return -1;
}

// Makes the folder work/ unwritable, as it would be for a user other than root.
inline void workFolderReadOnly(const Sandbox& box, SaveFileOps& ops) {
    const std::string work = box.work();
    const auto inWork = [work](const std::string& path) {
        return path.starts_with(work + "/") && path.find('/', work.size() + 1) == std::string::npos;
    };
    const auto realMayWrite = ops.mayWrite;
    ops.mayWrite = [=](const std::string& path) {
        return path != work && path != work + "/" && realMayWrite(path);
    };
    const auto realOpen = ops.open;
    ops.open = [=](const std::string& path, int flags, mode_t mode) {
        return (flags & O_CREAT) != 0 && inWork(path) ? refused() : realOpen(path, flags, mode);
    };
    for (auto* twoNames : {&ops.link, &ops.renameOver, &ops.renameNoReplace}) {
        *twoNames = [=, real = *twoNames](const std::string& from, const std::string& to) {
            return inWork(from) || inWork(to) ? refused() : real(from, to);
        };
    }
    ops.unlink = [=, real = ops.unlink](const std::string& path) {
        return inWork(path) ? refused() : real(path);
    };
}

inline void diskFull(const Sandbox&, SaveFileOps& ops) {
    ops.pwrite = [](int, const char*, std::size_t, off_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
}

// The first write to the new contents (the temporary file, or the program itself when written
// in place) stops half-way and the next one fails; backups are written normally.
inline void writeStopsHalfWay(const Sandbox&, SaveFileOps& ops) {
    auto state = std::make_shared<std::map<int, int>>();  // fd -> writes so far
    ops.open = [state, real = ops.open](const std::string& path, int flags, mode_t mode) {
        const int fd = real(path, flags, mode);
        if (fd >= 0 && (flags & O_ACCMODE) != O_RDONLY && path.find("_old") == std::string::npos) {
            (*state)[fd] = 0;
        } else {
            state->erase(fd);
        }
        return fd;
    };
    ops.pwrite = [state, real = ops.pwrite](int fd, const char* data, std::size_t size,
                                            off_t offset) -> ssize_t {
        const auto writes = state->find(fd);
        if (writes != state->end() && ++writes->second <= 2) {
            if (writes->second == 1) {
                return real(fd, data, size / 2, offset);
            }
            errno = EIO;
            return -1;
        }
        return real(fd, data, size, offset);
    };
}

inline std::function<void(const Sandbox&, SaveFileOps&)> plantAt(SaveStep step, std::string name) {
    return [step, name](const Sandbox& box, SaveFileOps& ops) {
        ops.between = [&box, step, name](SaveStep now) {
            if (now == step) {
                box.plantLink(name, box.at("victim/SECRET"));
            }
        };
    };
}

inline void linkedToVictim(Tree& t, const std::string& name, const Sandbox& box) {
    t[name] = Entry{Entry::Link, box.at("victim/SECRET")};
}

}  // namespace tolvex
