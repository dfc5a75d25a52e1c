#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "analysis/program_analysis.h"

class QDoubleSpinBox;
class QLabel;
class QTableView;

namespace tolvex {

class FindingsModel;

// The findings and statistics of the program in view, in a window of its own beside the main
// window: a double-click (or Enter) on a finding asks for its line, and the rapid rate of the
// running time can be changed here and is kept between runs.
class ResultsWindow : public QWidget {
    Q_OBJECT

  public:
    // The statistics of the program in view again at another rapid rate; none while that
    // program cannot be read (a load is under way, which shows its own results when done).
    using Recompute = std::function<std::optional<ProgramStatistics>(double rapidRate)>;
    // The part of the main window that must stay in sight, in screen coordinates.
    using KeepClear = std::function<QRect()>;

    ResultsWindow(QWidget* parent, Recompute recompute, KeepClear keepClear = {});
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

  signals:
    void lineChosen(int line);

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void ShowStatistics(const std::optional<ProgramStatistics>& statistics);
    void RapidRateChanged(double rate);
    void FindingActivated(int row);
    // The first time it shows: where the user left it last time, else beside the main window
    // where the screen has room (see placeBeside), so that it covers none of what must stay in
    // sight.
    void PlaceBesideParent();
    // Its place and size go to the settings when it hides, and when it goes while shown.
    void KeepPlace() const;

    Recompute recompute_;
    KeepClear keepClear_;
    bool placed_ = false;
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
