/*
 * Saves the editor's text and reports how it went. A save over the file in view first passes the
 * stamp taken at load, so the saver can flag a file another program changed; only after the user
 * agrees is it written without that check. Save As asks for a name through the chooser and sends a
 * name that resolves to the file in view back through that checked path. Every successful save
 * calls the hook before the report is shown, and the returned outcome tells the window which file
 * and stamp to keep.
 */
#include "ui/document/editor_save.h"

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "ui/dialogs/file_questions.h"
#include "ui/dialogs/message_box.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/window/app_settings.h"

namespace tolvex {

namespace {

constexpr int kSavedTextWidth = 480;

QString qtPath(const std::string& path) {
    return QString::fromStdString(path);
}

// The same file under two names, or the same name once tidied (a file in view that was
// deleted meanwhile has no identity left to compare).
bool sameFile(const std::string& a, const std::string& b) {
    // An empty name means no file, so it never matches; Save As from an unnamed text always writes
    // to the chosen name.
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code error;
    // equivalent fails when either file is missing, for example a new name from the dialog or a
    // deleted file in view; comparing the tidied names still catches the same path written
    // differently.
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
    // No is the default so that pressing Enter does not overwrite another program's changes.
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

// What a save of `target` did: told to `saved` first, then to the user.
EditorSaveOutcome reportSave(QWidget* owner, const std::string& target, const SaveResult& result,
                             const EditorSaveOutcome& unsaved, const SavedHook& saved) {
    if (!result.saved) {
        showSaveResult(owner, target, result);
        return unsaved;
    }
    const EditorSaveOutcome outcome{true, target, result.stamp};
    // The hook runs before the report because the report's dialog runs an event loop, and the file
    // watch must already see the new stamp by then.
    if (saved) {
        saved(outcome);
    }
    showSaveResult(owner, target, result);
    return outcome;
}

// Saves over the file in view; asks first when another program changed it since the load.
EditorSaveOutcome saveFileInView(QWidget* owner, const std::string& path, std::string_view text,
                                 const TextFormat& format, const FileStamp& loaded,
                                 const ProgramSaver& saver, const SavedHook& saved) {
    SaveResult result = saver.SaveOver(path, text, format, loaded);
    if (result.changedOnDisk) {
        if (!askOverwrite(owner, path)) {
            // Declining keeps the load stamp, so the next save asks again.
            return {false, path, loaded};
        }
        // Without a stamp this second call skips the check the user just answered.
        result = saver.SaveOver(path, text, format);
    }
    return reportSave(owner, path, result, {false, path, loaded}, saved);
}

}  // namespace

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
                                 const ProgramSaver& saver, const SavedHook& saved) {
    if (ncFilePath.empty()) {
        // A file made through the save dialog is UTF-8.
        return saveEditorTextAs(owner, ncFilePath, text, TextFormat{}, loaded, choose, saver,
                                saved);
    }
    return saveFileInView(owner, ncFilePath, text, format, loaded, saver, saved);
}

EditorSaveOutcome saveEditorTextAs(QWidget* owner, const std::string& ncFilePath,
                                   std::string_view text, const TextFormat& format,
                                   const FileStamp& loaded, const FileChooser& choose,
                                   const ProgramSaver& saver, const SavedHook& saved) {
    const QString answer =
        choose(owner, saveProgramQuestion(ncFilePath, AppSettings::LastFolder()));
    // An empty answer is a cancelled dialog.
    if (answer.isEmpty()) {
        return {false, ncFilePath, loaded};
    }
    const std::string chosen = answer.toStdString();
    if (sameFile(chosen, ncFilePath)) {
        return saveFileInView(owner, ncFilePath, text, format, loaded, saver, saved);
    }
    // The dialog has asked before choosing an existing file; it is kept as the backup.
    const SaveResult result = saver.SaveOver(chosen, text, format);
    // On failure the outcome keeps the file in view and its load stamp; on success the chosen file
    // becomes the file in view.
    return reportSave(owner, chosen, result, {false, ncFilePath, loaded}, saved);
}

}  // namespace tolvex
