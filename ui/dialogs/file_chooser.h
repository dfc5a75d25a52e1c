#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tolvex {

// What a file dialog asks the user for: a file to open or a name to save under, where it
// starts and the kinds of file it lists.
struct FileQuestion {
    enum class Purpose { Open, Save };

    Purpose purpose = Purpose::Open;
    QString dialogName;  // the dialog's object name
    QString caption;
    QString folder;         // where it starts; "" for the working folder
    QString suggested;      // the file filled in (its folder wins over `folder`); "" for none
    QStringList filters;    // "NC programs (*.nc ...)", the first one chosen; empty for all files
    QString defaultSuffix;  // added to a name typed without one; "" for none
};

// Asks `question` of the user: the path chosen, or "" when the user cancelled. The window asks
// through one of these, so that tests can answer without a dialog.
using FileChooser = std::function<QString(QWidget* owner, const FileQuestion& question)>;

// Asks through a QFileDialog, which for saving also asks before it replaces a file.
QString chooseInFileDialog(QWidget* owner, const FileQuestion& question);

}  // namespace tolvex
