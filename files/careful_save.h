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
// - a symbolic link is followed and its target written; the link stays a link and the
//   backup goes beside the target, which holds the contents being replaced;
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

}  // namespace tolvex
