#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "analysis/program_analysis.h"

class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QTableView;

namespace tolvex {

class FindingKindsMenu;
class FindingsModel;
class ProgramDocument;

// The findings and statistics of the program in view, in a window of its own beside the main
// window: a double-click (or Enter) on a finding asks for its line, the finding of the current
// block is selected, and the kinds of finding shown and the rapid rate of the running time can
// be chosen here and are kept between runs. After a comparison with another version of the
// program, the blocks whose path differs are listed too, and a double-click on one asks for its
// line the same way.
class ResultsWindow : public QWidget {
    Q_OBJECT

  public:
    // The part of the main window that must stay in sight, in screen coordinates.
    using KeepClear = std::function<QRect()>;

    explicit ResultsWindow(QWidget* parent, KeepClear keepClear = {});
    ~ResultsWindow() override;

    // Follows `document`: what each load found, the statistics at the rapid rate chosen here
    // (which the document works them out at), and the finding of the current block.
    // `editedNotSaved` tells whether the text in view holds edits that no file has.
    void Follow(ProgramDocument& document, std::function<bool()> editedNotSaved);

    void ShowAnalysis(const QString& program, ProgramAnalysis analysis);
    // The analysis of the program already named.
    void ShowAnalysis(ProgramAnalysis analysis);
    // A program that was not analysed, and why.
    void ShowNoAnalysis(const QString& program, const QString& why);
    void ShowStatistics(const std::optional<ProgramStatistics>& statistics);
    // Selects the first finding of `line`, or none when it has none.
    void ShowCurrentLine(int line);
    // Shows the window without taking the focus from the window the user works in.
    void ShowBeside();
    // Shows the window and makes it the active one.
    void ShowAndActivate();

    double RapidRate() const;
    // The findings shown: those of the kinds ticked under "Kinds".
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
    // The user chose another rapid rate, which is kept between runs.
    void rapidRateChosen(double rate);
    // Findings() changed: another analysis, or other kinds shown.
    void findingsShown();

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    // What the load that ended left to show: its findings to come, or why there are none.
    void ShowLoaded(const ProgramDocument& document, bool editedNotSaved);
    void ShowHoles(const std::vector<CycleHoles>& cycles);
    // Shows the findings of the kinds ticked, and how many there are.
    void ShowFindings();
    void RapidRateChanged(double rate);
    void FindingActivated(int row);
    // The first time it shows: where the user left it last time, else beside the main window
    // where the screen has room (see placeBeside), so that it covers none of what must stay in
    // sight.
    void PlaceBesideParent();
    // Its place and size go to the settings when it hides, and when it goes while shown.
    void KeepPlace() const;

    KeepClear keepClear_;
    bool placed_ = false;
    QGroupBox* comparisonBox_ = nullptr;
    QLabel* comparisonSummary_ = nullptr;
    QListWidget* comparison_ = nullptr;
    FindingsModel* findingsModel_ = nullptr;
    FindingKindsMenu* kinds_ = nullptr;
    std::vector<Finding> allFindings_;
    bool analysed_ = false;
    QLabel* program_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableView* findings_ = nullptr;
    QDoubleSpinBox* rapidRate_ = nullptr;
    QLabel* blocks_ = nullptr;
    QLabel* feedLength_ = nullptr;
    QLabel* rapidLength_ = nullptr;
    // Shown only when cutter compensation moves the tool centre off the contour.
    QFormLayout* statisticsForm_ = nullptr;
    QLabel* toolCentreLength_ = nullptr;
    // The tool-centre lengths of the program shown: the rapid rate does not change them.
    std::optional<ToolCentreLengths> toolCentre_;
    QLabel* arcs_ = nullptr;
    QLabel* toolChanges_ = nullptr;
    QLabel* dwells_ = nullptr;
    QLabel* extentX_ = nullptr;
    QLabel* extentY_ = nullptr;
    QLabel* extentZ_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* timeParts_ = nullptr;
    QLabel* untimed_ = nullptr;
    // The canned cycle blocks, each with its holes; activating one asks for its line.
    QListWidget* holes_ = nullptr;
};

}  // namespace tolvex
