#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvex {

// What Tolvex keeps between runs: where the window and the results window were, the splitter, the
// files opened last, the folder they were chosen in and the rapid rate of the running time
// estimate.
class AppSettings {
  public:
    static constexpr int kRecentFileCount = 10;

    static QByteArray WindowGeometry();
    static QByteArray SplitterState();
    static void SaveWindow(const QByteArray& geometry, const QByteArray& splitter);
    // Where the results window was, as QWidget::saveGeometry gives it; empty until it showed.
    static QByteArray ResultsGeometry();
    static void SetResultsGeometry(const QByteArray& geometry);

    // The list recent_files.h keeps: newest first, at most kRecentFileCount, each once.
    static QStringList RecentFiles();
    static void SetRecentFiles(const QStringList& files);

    // "" until a file dialog chose something.
    static QString LastFolder();
    static void SetLastFolder(const QString& folder);

    // Program units per minute; kDefaultRapidRate until one was set, and for a kept value that
    // is no rate (not a positive number).
    static double RapidRate();
    static void SetRapidRate(double rate);
};

}  // namespace tolvex
