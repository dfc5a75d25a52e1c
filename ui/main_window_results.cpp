// The results window and the picture that leads back to the text: the findings and statistics
// of the program in view after each load and update, Ctrl+click and tooltips on the path.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRadioButton>

#include <algorithm>
#include <memory>
#include <utility>

#include "analysis/feed_variables.h"
#include "toolpath/nearest_block.h"
#include "ui/block_info_panel.h"
#include "ui/image_view.h"
#include "ui/load_runner.h"
#include "ui/main_window.h"
#include "ui/path_pointer.h"
#include "ui/program_text_view.h"
#include "ui/results_window.h"
#include "ui/sliced_task.h"
#include "ui/standard_colors.h"

namespace tolvex {

namespace {

// Blocks analysed or built between two looks at the clock: well under a millisecond.
constexpr int kBlocksPerStep = 256;

}  // namespace

// Needs menuFile_ built first, since the Results entry is placed among its actions. The two sliced
// tasks run the element build and the analysis in slices from the event loop.
void TTolvex_Form1::BuildResults() {
    elementBuild_ = std::make_unique<SlicedTask>();
    analysis_ = std::make_unique<SlicedTask>();
    // The window asks for statistics at a rapid rate of its choosing. StatisticsAt answers nullopt
    // while a load, a build or an analysis runs, or the program is partial or unreadable.
    results_ = new ResultsWindow(this, [this](double rate) { return StatisticsAt(rate); });
    connect(results_, &ResultsWindow::lineChosen, this, &TTolvex_Form1::GoToResultLine);

    actionResults_ = new QAction(QStringLiteral("Results..."), this);
    actionResults_->setObjectName(QStringLiteral("actionResults"));
    actionResults_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(actionResults_, &QAction::triggered, results_, &ResultsWindow::ShowAndActivate);
    // After the file's own entries, before the separator that sets "Quit" apart.
    const QList<QAction*> entries = menuFile_->actions();
    const auto quit = std::find_if(entries.begin(), entries.end(), [](const QAction* action) {
        return action->objectName() == QStringLiteral("actionQuit");
    });
    // With "Quit" found after a separator, the entry goes before that separator. Without a
    // separator, it goes before "Quit". Without "Quit", before stays null and insertAction appends
    // at the end.
    QAction* before = nullptr;
    if (quit != entries.end()) {
        before = quit != entries.begin() && (*(quit - 1))->isSeparator() ? *(quit - 1) : *quit;
    }
    menuFile_->insertAction(before, actionResults_);

    // The hooks tie the picture to the text: a pixel gives a block, a block gives its row's text,
    // and a chosen block is stepped to like a line.
    new PathPointer(Image1, PathPointer::Hooks{
                                [this](QPoint pixel) { return BlockAtPixel(pixel); },
                                [this](int block) { return reditNcFile->RowText(block); },
                                [this](int block) { StepToLine(block); },
                            });
}

void TTolvex_Form1::ShowProgramResults() {
    QString program = QString::fromStdString(ncFilePath);
    if (reloadedUnsaved_) {
        program += QStringLiteral("  (edited, not saved)");
    }
    // The checks go in order: an unreadable file first, then a partial load. Only a full, readable
    // program gets the placeholder and an analysis.
    if (!loadRunner_->OpenError().empty()) {
        results_->ShowNoAnalysis(program, QStringLiteral("The file could not be read."));
        return;
    }
    if (partlyLoaded_) {
        results_->ShowNoAnalysis(
            program, QStringLiteral("The load was stopped before the end of the program: there "
                                    "are no findings or statistics for a part of it."));
        return;
    }
    results_->ShowNoAnalysis(program, QStringLiteral("Analysing the program..."));
    // While elements are still being built, the analysis waits. ElementsBuilt starts it, and a
    // later call only replaces the waiting program name.
    if (elementBuild_->IsRunning()) {
        analyseAfterBuild_ = program;
        return;
    }
    StartAnalysis(program);
}

void TTolvex_Form1::StartAnalysis(const QString& program) {
    const double rapidRate = results_->RapidRate();
    // The analyzer is shared by both closures, so it lives as long as the task holds them. Each
    // step analyses kBlocksPerStep blocks.
    auto analyzer = std::make_shared<ProgramAnalyzer>(*geometry_, pathDrawing_.blockPenKinds,
                                                      loadRunner_->Text(), rapidRate);
    analysis_->Start([analyzer] { return analyzer->Step(kBlocksPerStep); },
                     [this, analyzer, program, rapidRate] {
                         ShowAnalysisDone(program, analyzer->Take(), rapidRate);
                     });
}

void TTolvex_Form1::ShowAnalysisDone(const QString& program, ProgramAnalysis analysis,
                                     double rapidRate) {
    // The rate may have been changed while the analysis ran.
    if (results_->RapidRate() != rapidRate) {
        if (std::optional<ProgramStatistics> statistics = StatisticsAt(results_->RapidRate())) {
            analysis.statistics = *statistics;
        }
    }
    // Read before the analysis is moved into the window.
    const bool foundSomething = !analysis.findings.empty();
    results_->ShowAnalysis(program, std::move(analysis));
    if (foundSomething) {
        results_->ShowBeside();
    }
}

void TTolvex_Form1::BuildElements() {
    elementBuild_->Start(
        [this] {
            // Each slice prepares up to kBlocksPerStep more elements than are built so far. It
            // returns true, asking for another slice, until the drawing is complete.
            pathDrawing_.PrepareBefore(*geometry_, pathDrawing_.graphics.Count() + kBlocksPerStep);
            return !pathDrawing_.IsComplete(*geometry_);
        },
        [this] { ElementsBuilt(); });
}

void TTolvex_Form1::ElementsBuilt() {
    // What a full redraw would have shown, had it built them.
    if (pathDrawing_.Prepare(*geometry_)) {
        panel_->SetArcEditsColor(clYellow);
    }
    // exchange empties the waiting name first, so a deferred analysis starts at most once.
    if (const std::optional<QString> program = std::exchange(analyseAfterBuild_, std::nullopt)) {
        StartAnalysis(*program);
    }
}

void TTolvex_Form1::StopBackgroundWork() {
    elementBuild_->Cancel();
    analysis_->Cancel();
    // A waiting analysis is dropped with its build, so a later ElementsBuilt starts nothing for
    // the old program.
    analyseAfterBuild_.reset();
    // The timeline reads the text of the program that is about to go.
    timelineBuild_->Cancel();
    timeline_->Reset({});
}

bool TTolvex_Form1::IsAnalysing() const {
    return elementBuild_->IsRunning() || analysis_->IsRunning();
}

std::optional<ProgramStatistics> TTolvex_Form1::StatisticsAt(double rapidRate) const {
    if (loading_ || IsAnalysing() || partlyLoaded_ || !loadRunner_->OpenError().empty()) {
        return std::nullopt;
    }
    // The feed variables are read again from the loaded text on every call.
    return ComputeStatistics(*geometry_, FeedVariables::Read(loadRunner_->Text()), rapidRate);
}

void TTolvex_Form1::GoToResultLine(int line) {
    if (loading_) {
        return;
    }
    StepToLine(line);
}

std::optional<int> TTolvex_Form1::BlockAtPixel(QPoint pixel) const {
    // Only what the picture shows of the program in view can be picked.
    if (loading_ || curLine == 0 || rbtnEdit->isChecked()) {
        return std::nullopt;
    }
    const QImage& picture = Image1->image();
    // Only blocks both drawn and present can be picked. For example, drawnBound_ 40 with 30 blocks
    // gives 30.
    const int bound = std::min(drawnBound_, geometry_->BlockCount());
    const std::optional<NearestBlock> nearest =
        FindBlockAtPixel(viewport_, picture.width(), picture.height(), pathDrawing_.graphics, bound,
                         kPoint(pixel.x(), pixel.y()), PathPointer::kReach);
    // A result below block 1 counts as no block.
    if (!nearest || nearest->block < 1) {
        return std::nullopt;
    }
    return nearest->block;
}

}  // namespace tolvex
