/*
 * Turns a FileQuestion into a modal QFileDialog and returns the first chosen path, or "" when
 * nothing was chosen.
 */
#include "ui/dialogs/file_chooser.h"

#include <QFileDialog>

namespace tolvex {

QString chooseInFileDialog(QWidget* owner, const FileQuestion& question) {
    QFileDialog dialog(owner, question.caption, question.folder);
    dialog.setObjectName(question.dialogName);
    // An empty list leaves the dialog's default, which lists all files.
    if (!question.filters.isEmpty()) {
        dialog.setNameFilters(question.filters);
    }
    if (question.purpose == FileQuestion::Purpose::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    } else {
        // Opening requires a file that exists; saving keeps the default file mode, so a new name
        // can be typed.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setDefaultSuffix(question.defaultSuffix);
    if (!question.suggested.isEmpty()) {
        dialog.selectFile(question.suggested);
    }
    // A cancel, or an accept with no selection, both give "".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace tolvex
