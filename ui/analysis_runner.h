#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string_view>

#include "analysis/program_analysis.h"

namespace tolvex {

// Finds the problems and statistics of the program in view in slices of a few milliseconds
// from the event loop, so that analysing millions of blocks never holds up the window. A small
// program is analysed within Start.
class AnalysisRunner : public QObject {
    Q_OBJECT

  public:
    using Done = std::function<void(ProgramAnalysis analysis)>;

    AnalysisRunner();
    ~AnalysisRunner() override;

    // Starts over on a loaded program; `done` gets the result once the last block is analysed.
    // The geometry, pen kinds and text must stay as they are until then or until Cancel.
    void Start(const kNcGeometry& geometry, const kIntList& blockPenKinds,
               std::string_view editorText, double rapidRate, Done done);
    // Drops the analysis under way; its `done` is not called.
    void Cancel();
    bool IsRunning() const { return analyzer_ != nullptr; }
    // The rapid rate of the analysis under way or last finished.
    double RapidRate() const { return rapidRate_; }

  private:
    void Tick();

    std::unique_ptr<ProgramAnalyzer> analyzer_;
    Done done_;
    double rapidRate_ = kDefaultRapidRate;
    QTimer ticks_;
};

}  // namespace tolvex
