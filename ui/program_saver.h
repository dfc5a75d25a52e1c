#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "util/encoding.h"

class QWidget;

namespace tolvex {

// The file-system steps of a save. Tests replace one to make that step fail, which folder
// permissions cannot do for root.
struct SaveFileOps {
    std::function<bool(const std::string& path)> exists;
    // Must not replace an existing `to`.
    std::function<bool(const std::string& from, const std::string& to)> rename;
    // Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a failed
    // write never leaves a truncated file. Returns "" on success, else what went wrong.
    std::function<std::string(const std::string& path, const std::string& bytes)> writeReplacing;

    static SaveFileOps system();
};

struct SaveResult {
    bool saved = false;
    std::string backupPath;  // where the previous file was kept; "" when none was made
    std::string failure;     // what went wrong, for the user, when not saved
};

// Saves the editor's text for "ファイル保存". Either the whole save happens or the user's file
// stays as it was: the previous file is kept under its backup name first, and if that rename
// fails nothing is written.
class ProgramSaver {
  public:
    explicit ProgramSaver(SaveFileOps ops = SaveFileOps::system());

    // Over the file in view, in the encoding and line ends it was loaded with (an update
    // through the working copy does not change them).
    SaveResult SaveOver(const std::string& target, std::string_view text,
                        const TextFormat& format) const;
    // A file chosen in the save dialog: UTF-8, no backup.
    SaveResult SaveNew(const std::string& target, std::string_view text) const;

  private:
    SaveResult Write(const std::string& target, const std::string& bytes,
                     const std::string& backupPath) const;

    SaveFileOps ops_;
};

// The two lines "File saved successfully." and the one about the old file in the message
// dialog after a save, or a message box with what failed.
void showSaveResult(QWidget* owner, const SaveResult& result);

// "ファイル保存": saves the editor's text over `ncFilePath` keeping a backup, or, when no file
// was opened, under a name chosen in the save dialog; then tells the user how it went.
// Returns the file in view afterwards: the chosen name, or `ncFilePath` unchanged (also when
// the dialog was cancelled).
std::string saveEditorText(QWidget* owner, const std::string& ncFilePath, std::string_view text,
                           const TextFormat& format, const ProgramSaver& saver = ProgramSaver());

}  // namespace tolvex
