#include "ui/document/file_watch.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "ui/document/program_document.h"
#include "ui/document/recent_files.h"

namespace tolvex {

FileWatch::FileWatch(const ProgramDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    setObjectName(QStringLiteral("fileWatch"));
    // A child, so that the window (and its tests) can find the pending look at a change.
    settle_.setParent(this);
    settle_.setObjectName(QStringLiteral("fileChangeCheck"));
    settle_.setSingleShot(true);
    // Writers take a moment; one look after they are done.
    settle_.setInterval(300);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_,
            qOverload<>(&QTimer::start));
    connect(&settle_, &QTimer::timeout, this, &FileWatch::CheckFileInView);
}

// Editors often write a new file and rename it over the old one, which ends the watch on the old
// one: the folder is watched too, and the file is watched again whenever it is back.
void FileWatch::WatchFileInView() {
    Stop();
    declined_ = FileStamp{};
    const std::string& path = document_.Path();
    if (path.empty()) {
        return;
    }
    const QString file = QString::fromStdString(path);
    watcher_.addPath(QFileInfo(file).absolutePath());
    if (QFileInfo::exists(file)) {
        watcher_.addPath(file);
    }
}

void FileWatch::Stop() {
    settle_.stop();
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) {
        watcher_.removePaths(watched);
    }
}

void FileWatch::Decline(const FileStamp& onDisk) {
    declined_ = onDisk;
}

void FileWatch::CheckFileInView() {
    const std::string& path = document_.Path();
    // A change noticed before the watch ended, or during a load, which stamps the file itself.
    if (path.empty() || watcher_.directories().isEmpty() || document_.IsLoading()) {
        return;
    }
    const QString file = QString::fromStdString(path);
    if (QFileInfo::exists(file) && !watcher_.files().contains(file)) {
        watcher_.addPath(file);
    }
    // Anything else written in the folder wakes the watch too (a busy folder, every few
    // seconds): a file of the size and time known is not read again, which for a program of
    // hundreds of megabytes would hold up the window each time.
    const FileStamp quick = statFile(path);
    const auto unchangedSince = [&quick](const FileStamp& known) {
        return known.exists && known.size == quick.size && known.mtimeNs == quick.mtimeNs;
    };
    if (!quick.exists || unchangedSince(document_.Stamp()) || unchangedSince(declined_)) {
        return;
    }
    const FileStamp onDisk = stampFile(path);
    // Our own write, or a change the user already chose to keep the edits over.
    if (!onDisk.exists || onDisk == document_.Stamp() || onDisk == declined_) {
        return;
    }
    emit changedElsewhere(onDisk);
}

void FileWatch::AddRecentFile(const std::string& path) {
    addRecentFile(path);
}

void FileWatch::FillRecentMenu(QMenu& menu,
                               const std::function<void(const std::string&)>& open) const {
    menu.clear();
    const QStringList files = recentFiles();
    for (const QString& file : files) {
        QAction* action = menu.addAction(file);
        QObject::connect(action, &QAction::triggered, &menu,
                         [open, file] { openRecentFile(file, open); });
    }
    menu.setEnabled(!files.isEmpty());
}

}  // namespace tolvex
