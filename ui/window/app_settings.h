#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMainWindow;
class QSplitter;

namespace tolvex {

// What Tolvex keeps between runs: where the window and the results window were, the splitter, the
// files opened last, the folder they were chosen in, the rapid rate of the running time estimate,
// the tool table of cutter compensation, whether the tool centre's path is shown, and the view
// of the picture with or without rapids.
class AppSettings {
  public:
    static constexpr int kRecentFileCount = 10;

    static QByteArray WindowGeometry();
    static QByteArray SplitterState();
    static void SaveWindow(const QByteArray& geometry, const QByteArray& splitter);
    // The main window's place and size and its splitter as they were left; nothing on a first run.
    static void RestoreWindow(QMainWindow& window, QSplitter& splitter);
    static void SaveWindow(const QMainWindow& window, const QSplitter& splitter);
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

    // The tool table as the text of a tool table file; "" until one was set.
    static QString ToolTable();
    static void SetToolTable(const QString& text);
    // Shown until it was turned off.
    static bool ShowToolCentre();
    static void SetShowToolCentre(bool show);

    // The view of the picture as ViewName gives it; "" until one was chosen.
    static QString View();
    static void SetView(const QString& name);
    // Rapids drawn, until they were hidden.
    static bool ShowRapids();
    static void SetShowRapids(bool show);
    // Whether the program text shows line numbers and syntax colours: off until the user turns
    // them on.
    static bool LineNumbers();
    static void SetLineNumbers(bool shown);
    static bool SyntaxColours();
    static void SetSyntaxColours(bool on);
};

}  // namespace tolvex
