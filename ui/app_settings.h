#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvex {

// What Tolvex keeps between runs: where the window was, the splitter, the files opened last, the
// folder they were chosen in, the rapid rate of the running time estimate, and whether the
// program text shows line numbers and syntax colours.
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

    // Program units per minute; kDefaultRapidRate until one was set, and for a kept value that
    // is no rate (not a positive number).
    static double RapidRate();
    static void SetRapidRate(double rate);

    // Off until the user turns them on.
    static bool LineNumbers();
    static void SetLineNumbers(bool shown);
    static bool SyntaxColours();
    static void SetSyntaxColours(bool on);
};

}  // namespace tolvex
