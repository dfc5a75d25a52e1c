/*
 * Chooses the folder for temporary files at start-up. chooseTempFolder decides from the two
 * environment values and a probe it is given, and probeFolder is the probe that checks the real
 * file system. settleTempFolder joins the two, and only when TMPDIR was passed over does it print
 * the notice and rewrite TMPDIR. Because the probe is a parameter, the choice depends only on what
 * the probe reports.
 */
#include "ui/document/temp_folder.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tolvex {

namespace {

constexpr std::string_view kSystemTemp = "/tmp";

// Slashes alone name the root as well as "/" does.
bool isRoot(std::string_view path) {
    return !path.empty() && path.find_first_not_of('/') == std::string_view::npos;
}

// The root is refused before its state is looked at, so "/" gives a reason even when it is a
// usable folder. Usable on any other path gives "", which chooseTempFolder takes as acceptance.
std::string whyNot(FolderState state, std::string_view path) {
    if (isRoot(path)) {
        return "is the file system root";
    }
    switch (state) {
        case FolderState::Missing:
            return "does not exist";
        case FolderState::NotAFolder:
            return "is not a folder";
        case FolderState::NotWritable:
            return "is not writable";
        case FolderState::Usable:
            break;
    }
    return {};
}

}  // namespace

TempFolderChoice chooseTempFolder(std::string_view tmpdir, std::string_view runtimeDir,
                                  const FolderProbe& probe) {
    if (tmpdir.empty()) {
        return {std::string(kSystemTemp), {}};
    }
    const std::string named(tmpdir);
    const std::string reason = whyNot(probe(named), named);
    if (reason.empty()) {
        return {named, {}};
    }
    TempFolderChoice choice{std::string(kSystemTemp), {}};
    // The runtime folder's rules ask a relative path to be ignored.
    if (runtimeDir.starts_with('/') && !isRoot(runtimeDir) &&
        probe(std::string(runtimeDir)) == FolderState::Usable) {
        choice.folder = runtimeDir;
    }
    choice.notice = "tolvex: TMPDIR=" + named + " " + reason + "; using " + choice.folder +
                    " for the working copy";
    return choice;
}

FolderState probeFolder(const std::string& path) {
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0) {
        // A missing path, or one with a non-folder part in it, counts as Missing. Any other stat
        // failure, such as no permission to search a parent folder, is reported as NotWritable.
        return errno == ENOENT || errno == ENOTDIR ? FolderState::Missing
                                                   : FolderState::NotWritable;
    }
    if (!S_ISDIR(status.st_mode)) {
        return FolderState::NotAFolder;
    }
    // Both write and search (X_OK) permission are required: making files inside a folder needs the
    // right to enter it as well as to write to it.
    return ::access(path.c_str(), W_OK | X_OK) == 0 ? FolderState::Usable
                                                    : FolderState::NotWritable;
}

void settleTempFolder() {
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    const TempFolderChoice choice =
        chooseTempFolder(tmpdir.toStdString(), runtimeDir.toStdString(), probeFolder);
    // An empty notice means TMPDIR was unset, empty or usable, so the environment is left as it
    // is.
    if (choice.notice.empty()) {
        return;
    }
    std::fprintf(stderr, "%s\n", choice.notice.c_str());
    qputenv("TMPDIR", QByteArray::fromStdString(choice.folder));
}

}  // namespace tolvex
