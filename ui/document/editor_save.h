#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/file_stamp.h"
#include "files/program_saver.h"
#include "ui/dialogs/file_chooser.h"
#include "util/encoding.h"

class QWidget;

namespace tolvex {

// The message dialog with the lines of savedReportLines, or a message box with what failed.
void showSaveResult(QWidget* owner, const std::string& target, const SaveResult& result);

// What a save from the editor did, for the window: clear its "unsaved edits" mark only when
// `saved`, and keep `stamp` to check the file against at the next save.
struct EditorSaveOutcome {
    bool saved = false;  // the text is now the contents of `path`
    std::string path;    // the file in view afterwards (unchanged when not saved)
    FileStamp stamp;     // of `path` as saved; the stamp passed in when not saved
};

// Called as soon as a save has written the file, before the report is shown: the caller records
// what the file now holds before any event can notice the write.
using SavedHook = std::function<void(const EditorSaveOutcome&)>;

// "ファイル保存": saves the editor's text over `ncFilePath` keeping a backup, or, when no file
// was opened, goes through saveEditorTextAs (UTF-8). `loaded` is the stamp taken when the file
// was loaded: when the file on disk no longer matches it, the user is asked whether to
// overwrite it. Tells the user how it went.
EditorSaveOutcome saveEditorText(QWidget* owner, const std::string& ncFilePath,
                                 std::string_view text, const TextFormat& format,
                                 const FileStamp& loaded, const FileChooser& choose,
                                 const ProgramSaver& saver = ProgramSaver(),
                                 const SavedHook& saved = {});

// Save As: `choose` asks for the file (the save dialog), which gets the text in `format`. An
// existing file is kept as its backup first; the file in view itself is saved as
// saveEditorText does. A cancelled choice saves nothing.
EditorSaveOutcome saveEditorTextAs(QWidget* owner, const std::string& ncFilePath,
                                   std::string_view text, const TextFormat& format,
                                   const FileStamp& loaded, const FileChooser& choose,
                                   const ProgramSaver& saver = ProgramSaver(),
                                   const SavedHook& saved = {});

}  // namespace tolvex
