/*
 * Encodes the editor's text in the file's encoding and refuses the whole save if any character
 * cannot be encoded. Otherwise saveCarefully writes it, keeping a backup. saveEditorText sends a
 * file in view to saveFileInView and sends a new file to Save As. saveFileInView first saves
 * against the stamp taken at load. If the file changed on disk since then, it asks the user and
 * saves again without the check. Each save ends in showSaveResult. The EditorSaveOutcome carries
 * the path and stamp the window should keep.
 */
#include "ui/program_saver.h"

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "ui/app_settings.h"
#include "ui/file_questions.h"
#include "ui/message_box.h"
#include "ui/message_dialog.h"
#include "util/paths.h"

namespace tolvex {

namespace {

// This width is passed to showMessageLines for the dialog that reports a successful save.
constexpr int kSavedTextWidth = 480;

QString qtPath(const std::string& path) {
    return QString::fromStdString(path);
}

// The two UTF-8 forms share one name, and so do the two UTF-16 byte orders. "?" is returned only
// for a value outside the listed cases.
const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
        case TextEncoding::Utf8WithBom:
            return "UTF-8";
        case TextEncoding::ShiftJis:
            return "Shift-JIS";
        case TextEncoding::Latin1:
            return "Latin-1";
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be:
            return "UTF-16";
    }
    return "?";
}

// The same file under two names, or the same name once tidied (a file in view that was
// deleted meanwhile has no identity left to compare).
bool sameFile(const std::string& a, const std::string& b) {
    // A new, never-saved text has an empty path, so it matches nothing.
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code error;
    // equivalent fails when either file is missing. The tidied forms are compared then, so
    // "dir/../a.txt" and "a.txt" compare equal even after the file is gone.
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    const std::filesystem::path tidyA = std::filesystem::weakly_canonical(a, error);
    if (error) {
        return false;
    }
    const std::filesystem::path tidyB = std::filesystem::weakly_canonical(b, error);
    return !error && tidyA == tidyB;
}

bool askOverwrite(QWidget* owner, const std::string& path) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Message"),
                    QStringLiteral("The file ") + qtPath(path) +
                        QStringLiteral(" was changed by another program since it was loaded. "
                                       "Overwrite it?"),
                    QMessageBox::Yes | QMessageBox::No,
                    owner != nullptr ? owner : QApplication::activeWindow());
    // With No as the default, pressing Enter does not overwrite the other program's changes.
    box.setDefaultButton(QMessageBox::No);
    // Plain text keeps the path from being read as markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

// Saves over the file in view; asks first when another program changed it since the load.
EditorSaveOutcome saveFileInView(QWidget* owner, const std::string& path, std::string_view text,
                                 const TextFormat& format, const FileStamp& loaded,
                                 const ProgramSaver& saver) {
    // When changedOnDisk is set, nothing was written, so declining the question leaves the disk
    // untouched.
    SaveResult result = saver.SaveOver(path, text, format, loaded);
    if (result.changedOnDisk) {
        if (!askOverwrite(owner, path)) {
            // The old stamp is returned, so the next save notices the change and asks again.
            return {false, path, loaded};
        }
        // Without a stamp the check is skipped. The user's answer is the only guard, even if the
        // file changes again before this write.
        result = saver.SaveOver(path, text, format);
    }
    showSaveResult(owner, path, result);
    if (!result.saved) {
        return {false, path, loaded};
    }
    return {true, path, result.stamp};
}

}  // namespace

ProgramSaver::ProgramSaver(SaveFileOps ops) : ops_(std::move(ops)) {}

SaveResult ProgramSaver::SaveOver(const std::string& target, std::string_view text,
                                  const TextFormat& format,
                                  const std::optional<FileStamp>& loaded) const {
    const EncodedText encoded = encodeText(text, format);
    // One unencodable character is enough to cancel the save. For example: "3 character(s) ...
    // (Shift-JIS). Nothing was saved".
    if (encoded.unencodable > 0) {
        SaveResult result;
        result.failure = std::to_string(encoded.unencodable) +
                         " character(s) of the text cannot be written in the file's encoding (" +
                         encodingName(format.encoding) + "). Nothing was saved; " + target +
                         " is unchanged.";
        return result;
    }
    return saveCarefully(ops_, target, encoded.bytes, loaded);
}

std::vector<std::string> savedReportLines(const std::string& target, const SaveResult& result) {
    std::vector<std::string> lines{"File saved successfully."};
    // writtenPath differs from `target` when the target is a link whose destination was saved
    // instead.
    if (!result.writtenPath.empty() && result.writtenPath != target) {
        lines.push_back("The link " + target + " was kept; the file it points to, " +
                        result.writtenPath + ", was saved.");
    }
    if (result.backupPath.empty()) {
        lines.push_back("There was no old file, so no backup was needed.");
        return lines;
    }
    lines.push_back("The original file was saved with \"old\" added.");
    // A backup in a different folder from the saved file means it could not go beside it.
    if (splitPath(result.backupPath).dir != splitPath(result.writtenPath).dir) {
        lines.push_back("The folder of the file cannot be written, so the backup is elsewhere.");
    }
    lines.push_back("Backup file: " + result.backupPath);
    return lines;
}

void showSaveResult(QWidget* owner, const std::string& target, const SaveResult& result) {
    if (!result.saved) {
        showMessage(result.failure);
        return;
    }
    showMessageLines(owner, kSavedTextWidth, savedReportLines(target, result));
}

EditorSaveOutcome saveEditorText(QWidget* owner, const std::string& ncFilePath,
                                 std::string_view text, const TextFormat& format,
                                 const FileStamp& loaded, const FileChooser& choose,
                                 const ProgramSaver& saver) {
    // The `format` passed in is ignored here, and a default TextFormat is used instead.
    if (ncFilePath.empty()) {
        // A file made through the save dialog is UTF-8.
        return saveEditorTextAs(owner, ncFilePath, text, TextFormat{}, loaded, choose, saver);
    }
    return saveFileInView(owner, ncFilePath, text, format, loaded, saver);
}

EditorSaveOutcome saveEditorTextAs(QWidget* owner, const std::string& ncFilePath,
                                   std::string_view text, const TextFormat& format,
                                   const FileStamp& loaded, const FileChooser& choose,
                                   const ProgramSaver& saver) {
    const QString answer =
        choose(owner, saveProgramQuestion(ncFilePath, AppSettings::LastFolder()));
    // An empty answer means the dialog was cancelled, and the path and stamp stay as they were.
    if (answer.isEmpty()) {
        return {false, ncFilePath, loaded};
    }
    const std::string chosen = answer.toStdString();
    // Picking the file already in view keeps its loaded format and its change check, and does not
    // use `format`.
    if (sameFile(chosen, ncFilePath)) {
        return saveFileInView(owner, ncFilePath, text, format, loaded, saver);
    }
    // The dialog has asked before choosing an existing file; it is kept as the backup.
    const SaveResult result = saver.SaveOver(chosen, text, format);
    showSaveResult(owner, chosen, result);
    if (!result.saved) {
        return {false, ncFilePath, loaded};
    }
    // From now on the chosen file is the file in view, with the stamp of this save.
    return {true, chosen, result.stamp};
}

}  // namespace tolvex
