#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "analysis/program_analysis.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTableView;

namespace tolvex {

class FindingsModel;

// The findings and statistics of the program in view, in a window of its own beside the main
// window: a double-click (or Enter) on a finding asks for its line, and the rapid rate of the
// running time can be changed here and is kept between runs. After a comparison with another
// version of the program, the blocks whose path differs are listed too, and a double-click on
// one asks for its line the same way.
class ResultsWindow : public QWidget {
    Q_OBJECT

  public:
    // The statistics of the program in view again at another rapid rate; none while that
    // program cannot be read (a load is under way, which shows its own results when done).
    using Recompute = std::function<std::optional<ProgramStatistics>(double rapidRate)>;

    ResultsWindow(QWidget* parent, Recompute recompute);
    ~ResultsWindow() override;

    void ShowAnalysis(const QString& program, ProgramAnalysis analysis);
    // A program that was not analysed, and why.
    void ShowNoAnalysis(const QString& program, const QString& why);
    // Shows the window without taking the focus from the window the user works in.
    void ShowBeside();
    // Shows the window and makes it the active one.
    void ShowAndActivate();

    double RapidRate() const;
    const std::vector<Finding>& Findings() const;

    // A block of the program in view that differs from the other version, and how.
    struct ComparedBlock {
        int line = 0;
        QString text;
    };
    // The comparison's summary and the blocks that differ, in line order.
    void ShowComparison(const QString& summary, const std::vector<ComparedBlock>& blocks);
    // A comparison under way, or one that could not be made: the summary says so.
    void ShowComparisonNote(const QString& note);
    void HideComparison();
    // The rows of the comparison as listed, for a look at what is shown.
    QStringList ComparisonRows() const;

  signals:
    void lineChosen(int line);

  private:
    void ShowStatistics(const std::optional<ProgramStatistics>& statistics);
    void RapidRateChanged(double rate);
    void FindingActivated(int row);
    // The first time it shows: right of the main window where the screen has room, so that it
    // covers neither the program nor its picture.
    void PlaceBesideParent();

    Recompute recompute_;
    bool placed_ = false;
    QGroupBox* comparisonBox_ = nullptr;
    QLabel* comparisonSummary_ = nullptr;
    QListWidget* comparison_ = nullptr;
    FindingsModel* findingsModel_ = nullptr;
    QLabel* program_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableView* findings_ = nullptr;
    QDoubleSpinBox* rapidRate_ = nullptr;
    QLabel* blocks_ = nullptr;
    QLabel* feedLength_ = nullptr;
    QLabel* rapidLength_ = nullptr;
    QLabel* arcs_ = nullptr;
    QLabel* toolChanges_ = nullptr;
    QLabel* dwells_ = nullptr;
    QLabel* extentX_ = nullptr;
    QLabel* extentY_ = nullptr;
    QLabel* extentZ_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* timeParts_ = nullptr;
    QLabel* untimed_ = nullptr;
};

}  // namespace tolvex
