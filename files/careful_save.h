#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_stamp.h"
#include "files/save_file_ops.h"

namespace tolvex {

struct SaveResult {
    bool saved = false;
    // Not saved because the file is no longer the one that was loaded. Saving again without
    // the stamp writes over it (keeping it as the backup).
    bool changedOnDisk = false;
    std::string writtenPath;  // the file written: the target when the name is a symbolic link
    std::string backupPath;   // where the previous contents are kept; "" when there were none
    std::string failure;      // what went wrong, for the user, when not saved
    FileStamp stamp;          // of the file as saved
};

// Makes `bytes` the contents of the file `path` names, the way careful editors do:
// - only a regular file is written over: a FIFO, a device or a folder at the name is refused
//   without being opened;
// - a symbolic link is followed and its target written; the link stays a link and the
//   backup goes beside the target, which holds the contents being replaced. A link that the
//   kernel's protection of shared folders would not follow (fs.protected_symlinks: a link in
//   a sticky, world-writable folder owned neither by this user nor by the folder's owner),
//   anywhere on the name, is not followed and nothing is written;
// - what a save killed half-way left beside the file (kSaveTemporaryMark) is removed first;
// - the old contents are kept first under the backup name (`backupPathFor`), created
//   exclusively, so that nothing found at a backup name (file, folder, link) is followed or
//   replaced, and flushed to disk;
// - then the file is replaced by a new one renamed over it, where that keeps its owner, group,
//   mode and hard links; else (other hard links, another owner or group, a folder this user
//   cannot write) it is written in place, and when its folder cannot be written the backup
//   goes to the spare backup folder.
// At no moment does the name lack a whole file unless the file is written in place, and then
// the backup is on disk first and the old contents are put back if the write fails. A failure
// leaves the file unchanged and says so, or says where its contents are kept.
// With `expected`, a file that no longer matches it is left alone (changedOnDisk); a file that
// is gone is saved as a new one. Read-only files are refused. Saves of the same file by this
// code, in any process, wait for each other, so none is lost.
SaveResult saveCarefully(const SaveFileOps& ops, const std::string& path, std::string_view bytes,
                         const std::optional<FileStamp>& expected);

// How a failure names a file: `quotedName` for a terminal; as it is when null.
using NameStyle = std::string (*)(std::string_view name);

// What a file made again whenever it is wanted may replace: a file that begins with
// `signature` (or is empty), "a PNG picture" in messages. Any file when the signature is empty.
struct ReplacedKind {
    std::string_view signature;
    std::string_view name;
};

// Makes `bytes` the contents of the file `path` names by the rules of saveCarefully, for a file
// that is made again from the program whenever it is wanted (a picture), so no backup is kept:
// only a regular file of `kind` is written over (a link to one is followed and its target
// written, the file finally written being the one judged); a FIFO, a device, a folder, a
// read-only file or a file of another kind is refused untouched. The file is always replaced
// whole by a rename: one that only a write in place could keep as it is (other hard links,
// another owner for a user other than root, a folder that cannot be written) is refused with
// the reason, since a reader or a kill could meet half of it. A file replaced keeps its mode,
// owner and group; a file the user could not have written is never replaced. A failure says
// what happened, naming files in `style`.
SaveResult replaceCarefully(const SaveFileOps& ops, const std::string& path, std::string_view bytes,
                            NameStyle style = nullptr, const ReplacedKind& kind = {});

// Saves write their new contents into a hidden file beside the target, "." + its name + this
// mark + 16 hexadecimal digits, and rename it over the target. A save holds a lock on that file
// until it is renamed, so one that is not locked was left by a save that was killed.
inline constexpr std::string_view kSaveTemporaryMark = ".tolvex-";

}  // namespace tolvex
