#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvex {

// What Tolvex keeps between runs: where the window was, the splitter, the files opened last and
// the folder they were chosen in.
class AppSettings {
  public:
    static constexpr int kRecentFileCount = 10;

    static QByteArray WindowGeometry();
    static QByteArray SplitterState();
    static void SaveWindow(const QByteArray& geometry, const QByteArray& splitter);

    // Newest first, at most kRecentFileCount, each once.
    static QStringList RecentFiles();
    static void AddRecentFile(const QString& path);

    // "" until a file dialog chose something.
    static QString LastFolder();
    static void SetLastFolder(const QString& folder);
};

}  // namespace tolvex
