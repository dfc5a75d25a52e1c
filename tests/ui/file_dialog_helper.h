#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QString>

#include <string>

namespace tolvex::testing {

// Puts `path` into a file dialog as a user would type it. selectFile alone leaves the name box
// as it is while the box has the keys, which it may have by the time a test gets to the dialog;
// the dialog would then take the folder for the choice.
inline void chooseFile(QFileDialog* dialog, const std::string& path) {
    const QString chosen = QString::fromStdString(path);
    dialog->selectFile(chosen);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(chosen);
    }
}

}  // namespace tolvex::testing
