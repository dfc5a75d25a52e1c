#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tolvex {

// What a folder named for temporary files turned out to be.
enum class FolderState { Usable, Missing, NotAFolder, NotWritable };

using FolderProbe = std::function<FolderState(const std::string& path)>;

struct TempFolderChoice {
    std::string folder;  // where the working copy's private folder is made
    std::string notice;  // "" or a line for standard error saying why TMPDIR was passed over
};

// The folder for temporary files, from the values of TMPDIR and XDG_RUNTIME_DIR ("" when
// unset): TMPDIR when `probe` finds it usable; else the per-user runtime folder when that is
// an absolute path to a usable folder, else "/tmp", with a notice naming both. An unset or
// empty TMPDIR means "/tmp" without one. The file system root is never chosen: the copy would
// sit among the system's own folders.
TempFolderChoice chooseTempFolder(std::string_view tmpdir, std::string_view runtimeDir,
                                  const FolderProbe& probe);

// A real folder's state: it exists, is a folder, and this process can write and enter it.
FolderState probeFolder(const std::string& path);

// Applied at start-up, before anything makes a temporary file: TMPDIR is set to the chosen
// folder, so Qt's temporary files, the working copy's among them, go there; the notice, if
// any, is written to standard error.
void settleTempFolder();

}  // namespace tolvex
