#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/careful_save.h"
#include "ui/file_chooser.h"
#include "ui/file_stamp.h"
#include "ui/save_file_ops.h"
#include "util/encoding.h"

class QWidget;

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

// The message dialog with those lines, or a message box with what failed.
void showSaveResult(QWidget* owner, const std::string& target, const SaveResult& result);

// What a save from the editor did, for the window: clear its "unsaved edits" mark only when
// `saved`, and keep `stamp` to check the file against at the next save.
struct EditorSaveOutcome {
    bool saved = false;  // the text is now the contents of `path`
    std::string path;    // the file in view afterwards (unchanged when not saved)
    FileStamp stamp;     // of `path` as saved; the stamp passed in when not saved
};

// "ファイル保存": saves the editor's text over `ncFilePath` keeping a backup, or, when no file
// was opened, goes through saveEditorTextAs (UTF-8). `loaded` is the stamp taken when the file
// was loaded: when the file on disk no longer matches it, the user is asked whether to
// overwrite it. Tells the user how it went.
EditorSaveOutcome saveEditorText(QWidget* owner, const std::string& ncFilePath,
                                 std::string_view text, const TextFormat& format,
                                 const FileStamp& loaded, const FileChooser& choose,
                                 const ProgramSaver& saver = ProgramSaver());

// Save As: `choose` asks for the file (the save dialog), which gets the text in `format`. An
// existing file is kept as its backup first; the file in view itself is saved as
// saveEditorText does. A cancelled choice saves nothing.
EditorSaveOutcome saveEditorTextAs(QWidget* owner, const std::string& ncFilePath,
                                   std::string_view text, const TextFormat& format,
                                   const FileStamp& loaded, const FileChooser& choose,
                                   const ProgramSaver& saver = ProgramSaver());

}  // namespace tolvex
