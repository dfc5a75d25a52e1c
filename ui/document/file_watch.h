#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

#include "files/file_stamp.h"

class QMenu;

namespace tolvex {

class ProgramDocument;

// Notices when another program changes the file in view, and keeps the list of the files opened
// lately. A write the window made itself is never taken for such a change: the document holds
// what the file held after the write before any event can run, and only a file that differs from
// that is reported.
class FileWatch : public QObject {
    Q_OBJECT

  public:
    FileWatch(const ProgramDocument& document, QObject* parent);

    // Watches the file in view from now on; nothing when no file is in view.
    void WatchFileInView();
    // Watches nothing any more: the window is going.
    void Stop();
    // The user keeps the edits over this version of the file; it is not reported again.
    void Decline(const FileStamp& onDisk);
    // Looks at the file in view now, as the watch does once a change on disk has settled.
    void CheckFileInView();

    // The file in view was loaded whole: it comes first in the list of recent files.
    void AddRecentFile(const std::string& path);
    // The recent files as entries of `menu`, each opening its file through `open`.
    void FillRecentMenu(QMenu& menu, const std::function<void(const std::string&)>& open) const;

  signals:
    // Another program changed the file in view; `onDisk` is what it holds now.
    void changedElsewhere(const FileStamp& onDisk);

  private:
    const ProgramDocument& document_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    FileStamp declined_;
};

}  // namespace tolvex
