/*
 * Keeps the recent-files list in the application settings. Reading it drops relative entries.
 * Adding an entry moves its cleaned absolute path to the front and trims the list to the allowed
 * count. Opening an entry that has vanished drops it from the list and reports the failure.
 */
#include "ui/document/recent_files.h"

#include <QDir>
#include <QFileInfo>

#include "ui/dialogs/message_box.h"
#include "ui/window/app_settings.h"

namespace tolvex {

QStringList recentFiles() {
    QStringList files = AppSettings::RecentFiles();
    // Earlier versions kept paths as typed; a relative one names no certain file.
    files.removeIf([](const QString& file) { return QDir::isRelativePath(file); });
    return files;
}

void addRecentFile(const std::string& path) {
    const QString file =
        QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    QStringList files = recentFiles();
    // The path is removed before it is put in front, so each file is listed once: reopening the
    // third entry moves it to the front rather than adding a second copy.
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > AppSettings::kRecentFileCount) {
        files.removeLast();
    }
    AppSettings::SetRecentFiles(files);
}

void openRecentFile(const QString& file, const std::function<void(const std::string&)>& open) {
    if (QFileInfo::exists(file)) {
        open(file.toStdString());
        return;
    }
    QStringList files = recentFiles();
    files.removeAll(file);
    AppSettings::SetRecentFiles(files);
    showOpenFailure(file.toStdString(),
                    "The file is no longer there; it was taken off the recent files.");
}

}  // namespace tolvex
