/*
 * Runs the Open and Save Picture dialogs directly, both starting in the folder stored in the
 * settings. Opening a program stores the chosen file's folder for the next dialog. Saving a
 * picture hands the chosen path and the program path to WritePicturePng and shows its error text
 * when it is not empty.
 */
#include "ui/dialogs/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "ui/dialogs/message_box.h"
#include "ui/views/picture_file.h"
#include "ui/window/app_settings.h"

namespace tolvex {

namespace {

// QFileDialog splits filters at ";;", and the first one is selected when the dialog opens.
const QString kProgramFilter =
    QStringLiteral("NC programs (*.nc *.NC *.ngc *.tap *.cnc *.txt);;All files (*)");

}  // namespace

std::optional<std::string> chooseProgramToOpen(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Open"), AppSettings::LastFolder(), kProgramFilter);
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    // The folder is stored only after a file was chosen, so a cancelled dialog leaves the last
    // folder as it was.
    AppSettings::SetLastFolder(QFileInfo(chosen).absolutePath());
    return chosen.toStdString();
}

void savePictureAs(QWidget* parent, const QImage& picture, const std::string& programPath) {
    QFileDialog dialog(parent, QStringLiteral("Save Picture"), AppSettings::LastFolder(),
                       QStringLiteral("PNG image (*.png)"));
    dialog.setObjectName(QStringLiteral("savePictureDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets one, so "part" is saved as "part.png".
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const std::string chosen = dialog.selectedFiles().constFirst().toStdString();
    // An empty return means the picture was written.
    const std::string failure = WritePicturePng(picture, chosen, programPath);
    if (!failure.empty()) {
        showMessage("The picture was not saved to " + chosen + ": " + failure);
    }
}

}  // namespace tolvex
