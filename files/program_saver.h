#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/careful_save.h"
#include "files/file_stamp.h"
#include "files/save_file_ops.h"
#include "util/encoding.h"

namespace tolvex {

// Saves the editor's text for "ファイル保存" and Save As: encodes it, then writes it with
// `saveCarefully`, which keeps the old file under its backup name first. Either the whole save
// happens or the user's file stays as it was.
class ProgramSaver {
  public:
    explicit ProgramSaver(SaveFileOps ops = SaveFileOps::system());

    // Over `target` (made when missing), in the encoding and line ends given: those the file
    // in view was loaded with (an update through the working copy does not change them).
    // With `loaded`, a file that no longer matches it is not written (changedOnDisk).
    SaveResult SaveOver(const std::string& target, std::string_view text, const TextFormat& format,
                        const std::optional<FileStamp>& loaded = std::nullopt) const;

  private:
    SaveFileOps ops_;
};

// The lines of the message dialog after a save: "File saved successfully.", then the line
// about the old file with "old" added and one naming the backup, or one saying that there
// was no old file to keep; a line about the link when `target` is one.
std::vector<std::string> savedReportLines(const std::string& target, const SaveResult& result);

}  // namespace tolvex
