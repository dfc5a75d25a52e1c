/*
 * Shows what analysing a loaded program gave: its findings in a table filtered by kind, its
 * statistics in a form, the holes counted per cycle, and, on request, a comparison list. Follow
 * connects the window to a ProgramDocument, whose load end, analysis start, analysis result,
 * statistics change and current block change each refresh a part of it, while a rapid rate typed
 * here goes back to the document. ShowAnalysis keeps every finding and the tool-centre lengths;
 * ShowFindings passes them through the kinds menu into the table's model, and ShowNoAnalysis
 * empties both. The holes, comparison and findings lists emit lineChosen with a program line. The
 * window is placed once, at its kept geometry or beside the main window, and its geometry is saved
 * when it hides or is destroyed while visible.
 */
#include "ui/views/results_window.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/document/program_document.h"
#include "ui/views/finding_kinds_menu.h"
#include "ui/views/findings_model.h"
#include "ui/window/app_settings.h"

#include "ui/views/window_placement.h"
#include "util/text.h"

namespace tolvex {

namespace {

// Shown by every value label until it has a value, and by the statistics when there is no
// analysis.
const QString kNone = QStringLiteral("–");

// Its size when there is room, and the least room it is placed in rather than over the main
// window.
constexpr QSize kWantedSize(720, 640);
// Both sizes leave out the window frame; PlaceBesideParent adds the frame's margins to each before
// handing them to placeBeside.
constexpr QSize kSmallestPlaceSize(400, 300);

// Four decimals, as the command line reports them.
QString number(double value) {
    return QString::fromStdString(realToText(value, 4));
}

// An axis's least and greatest value, each with four decimals, joined by an ellipsis.
QString range(const AxisRange& axis) {
    return QStringLiteral("%1 … %2").arg(number(axis.min), number(axis.max));
}

// Minutes, and the same as hours, minutes and seconds.
QString duration(double minutes) {
    QString text = number(minutes) + QStringLiteral(" min");
    // Only finite values from 0 to 1e9 minutes are turned into whole seconds, so llround always
    // gets a value a long long holds; any other value is shown in minutes alone.
    if (!std::isfinite(minutes) || minutes < 0 || minutes > 1e9) {
        return text;
    }
    // For example 90.5 minutes is 5430 seconds, shown as "1:30:30"; 2.05 minutes is 123 seconds,
    // "0:02:03". Hours are not padded, minutes and seconds are padded to two digits.
    const auto seconds = static_cast<long long>(std::llround(minutes * 60));
    return text + QStringLiteral(" (%1:%2:%3)")
                      .arg(seconds / 3600)
                      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Each label gets an object name, so it can be found with findChild, and starts at kNone.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(kNone, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// Builds a column with the program's path on top and a vertical splitter under it holding four
// boxes: findings, statistics, holes and comparison. The keep-clear callback is kept for placing
// the window.
ResultsWindow::ResultsWindow(QWidget* parent, KeepClear keepClear)
    : QWidget(parent, Qt::Window), keepClear_(std::move(keepClear)) {
    setObjectName(QStringLiteral("resultsWindow"));
    setWindowTitle(QStringLiteral("Results"));
    resize(kWantedSize);

    auto* column = new QVBoxLayout(this);
    program_ = valueLabel(this, "resultsProgram");
    // Unlike the other value labels, the program label starts empty rather than showing kNone.
    program_->setText(QString());
    column->addWidget(program_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    column->addWidget(splitter, 1);

    auto* findingsBox = new QGroupBox(QStringLiteral("Findings"), splitter);
    auto* findingsColumn = new QVBoxLayout(findingsBox);
    summary_ = valueLabel(findingsBox, "resultsSummary");
    auto* summaryRow = new QHBoxLayout;
    summaryRow->addWidget(summary_, 1);
    // The menu opens at once from the Kinds button; a change of the kinds shown filters the kept
    // findings again.
    kinds_ = new FindingKindsMenu(this);
    auto* kindsButton = new QToolButton(findingsBox);
    kindsButton->setObjectName(QStringLiteral("findingKinds"));
    kindsButton->setText(QStringLiteral("Kinds"));
    kindsButton->setMenu(kinds_);
    kindsButton->setPopupMode(QToolButton::InstantPopup);
    summaryRow->addWidget(kindsButton);
    findingsColumn->addLayout(summaryRow);
    connect(kinds_, &FindingKindsMenu::shownKindsChanged, this, &ResultsWindow::ShowFindings);
    findingsModel_ = new FindingsModel(this);
    findings_ = new QTableView(findingsBox);
    findings_->setObjectName(QStringLiteral("resultsFindings"));
    findings_->setModel(findingsModel_);
    findings_->setSelectionBehavior(QAbstractItemView::SelectRows);
    findings_->setSelectionMode(QAbstractItemView::SingleSelection);
    findings_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    findings_->verticalHeader()->hide();
    // Rows of one height let the view skip measuring a million of them.
    findings_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    findings_->horizontalHeader()->setStretchLastSection(true);
    // Widths in pixels for the line and kind columns; the last column takes the rest of the width.
    findings_->setColumnWidth(FindingsModel::kLineColumn, 70);
    findings_->setColumnWidth(FindingsModel::kKindColumn, 170);
    findingsColumn->addWidget(findings_);
    // Double-click and Enter, as the platform activates items.
    connect(findings_, &QTableView::activated, this,
            [this](const QModelIndex& index) { FindingActivated(index.row()); });

    auto* statisticsBox = new QGroupBox(QStringLiteral("Statistics"), splitter);
    auto* form = new QFormLayout(statisticsBox);
    // Adds a caption with a value label to the form and returns the label, so each statistic is
    // later set through its own member.
    const auto row = [statisticsBox, form](const char* caption, const char* name) {
        QLabel* value = valueLabel(statisticsBox, name);
        form->addRow(QString::fromUtf8(caption), value);
        return value;
    };
    blocks_ = row("Blocks", "statBlocks");
    feedLength_ = row("Feed length", "statFeedLength");
    rapidLength_ = row("Rapid length", "statRapidLength");
    toolCentreLength_ = row("Tool-centre length", "statToolCentreLength");
    // Kept so that ShowStatistics can show the tool-centre row only when statistics carry its
    // lengths; it starts hidden.
    statisticsForm_ = form;
    form->setRowVisible(toolCentreLength_, false);
    arcs_ = row("Arcs", "statArcs");
    toolChanges_ = row("Tool changes", "statToolChanges");
    dwells_ = row("Dwells", "statDwells");
    extentX_ = row("X", "statExtentX");
    extentY_ = row("Y", "statExtentY");
    extentZ_ = row("Z", "statExtentZ");
    time_ = row("Running time", "statTime");
    timeParts_ = row("Feed / rapid / dwell", "statTimeParts");
    untimed_ = row("Feed moves without F", "statUntimed");

    rapidRate_ = new QDoubleSpinBox(statisticsBox);
    rapidRate_->setObjectName(QStringLiteral("rapidRate"));
    rapidRate_->setDecimals(0);
    // Whole rates from 1 to ten million, starting at the rate kept in the settings.
    rapidRate_->setRange(1, 1e7);
    rapidRate_->setSingleStep(100);
    rapidRate_->setSuffix(QStringLiteral(" per min"));
    rapidRate_->setValue(AppSettings::RapidRate());
    // Each value typed would work the statistics out again; Enter, the arrows or leaving the
    // box give the one wanted.
    rapidRate_->setKeyboardTracking(false);
    form->addRow(QStringLiteral("Rapid rate"), rapidRate_);
    // RapidRateChanged stores the new rate and emits rapidRateChosen.
    connect(rapidRate_, &QDoubleSpinBox::valueChanged, this, &ResultsWindow::RapidRateChanged);

    auto* holesBox = new QGroupBox(QStringLiteral("Holes"), splitter);
    auto* holesColumn = new QVBoxLayout(holesBox);
    holes_ = new QListWidget(holesBox);
    holes_->setObjectName(QStringLiteral("resultsHoles"));
    holes_->setUniformItemSizes(true);
    holesColumn->addWidget(holes_);
    // Each hole item keeps its program line in Qt::UserRole; activating it emits that line.
    connect(holes_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit lineChosen(item->data(Qt::UserRole).toInt()); });
    comparisonBox_ = new QGroupBox(QStringLiteral("Comparison"), splitter);
    comparisonBox_->setObjectName(QStringLiteral("comparisonBox"));
    auto* comparisonColumn = new QVBoxLayout(comparisonBox_);
    comparisonSummary_ = valueLabel(comparisonBox_, "comparisonSummary");
    comparisonSummary_->setWordWrap(true);
    comparisonColumn->addWidget(comparisonSummary_);
    comparison_ = new QListWidget(comparisonBox_);
    comparison_->setObjectName(QStringLiteral("comparisonList"));
    // Rows of one height let the list skip measuring thousands of them.
    comparison_->setUniformItemSizes(true);
    comparisonColumn->addWidget(comparison_);
    connect(comparison_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit lineChosen(item->data(Qt::UserRole).toInt()); });
    // Stays hidden until ShowComparison or ShowComparisonNote.
    comparisonBox_->hide();

    // Index 0 is the findings box, so any extra height goes to it.
    splitter->setStretchFactor(0, 1);
}

ResultsWindow::~ResultsWindow() {
    // A window destroyed while visible has not hidden, so hideEvent has not saved its place.
    if (isVisible()) {
        KeepPlace();
    }
}

void ResultsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Saved only once the window has been placed, and only for hides the application causes, not
    // spontaneous ones from the window system.
    if (placed_ && !event->spontaneous()) {
        KeepPlace();
    }
}

void ResultsWindow::KeepPlace() const {
    AppSettings::SetResultsGeometry(saveGeometry());
}

void ResultsWindow::Follow(ProgramDocument& document, std::function<bool()> editedNotSaved) {
    // The document takes the window's rate before the connection, so the two agree from the start.
    document.SetRapidRate(RapidRate());
    connect(this, &ResultsWindow::rapidRateChosen, &document, &ProgramDocument::SetRapidRate);
    connect(&document, &ProgramDocument::loadEnded, this,
            [this, &document, editedNotSaved] { ShowLoaded(document, editedNotSaved()); });
    connect(&document, &ProgramDocument::analysisStarted, this, [this] {
        // Keeps the program label as it is and puts the note where the summary goes.
        ShowNoAnalysis(program_->text(), QStringLiteral("Analysing the program..."));
    });
    connect(&document, &ProgramDocument::analysed, this, [this](const ProgramAnalysis& analysis) {
        ShowAnalysis(analysis);
        // Findings of the kinds not shown open nothing.
        if (!Findings().empty()) {
            // ShowBeside shows the window without taking focus, and does nothing when it is
            // already open.
            ShowBeside();
        }
    });
    connect(&document, &ProgramDocument::statisticsChanged, this,
            [this](ProgramStatistics statistics) {
                // The rapid rate does not change the tool centre's lengths.
                statistics.toolCentre = toolCentre_;
                ShowStatistics(statistics);
            });
    connect(&document, &ProgramDocument::currentBlockChanged, this,
            [this](const BlockChange& change) { ShowCurrentLine(change.to); });
}

void ResultsWindow::ShowLoaded(const ProgramDocument& document, bool editedNotSaved) {
    QString program = QString::fromStdString(document.Path());
    if (editedNotSaved) {
        program += QStringLiteral("  (edited, not saved)");
    }
    // A failed or partly loaded program gets a note of its own; any other state waits for the
    // analysis signals.
    switch (document.State()) {
        case LoadState::Failed:
            ShowNoAnalysis(program, QStringLiteral("The file could not be read."));
            return;
        case LoadState::PartlyLoaded:
            ShowNoAnalysis(program,
                           QStringLiteral("The load was stopped before the end of the program: "
                                          "there are no findings or statistics for a part of it."));
            return;
        default:
            ShowNoAnalysis(program, QStringLiteral("Analysing the program..."));
    }
}

void ResultsWindow::ShowAnalysis(const QString& program, ProgramAnalysis analysis) {
    program_->setText(program);
    // Kept so that statistics worked out again for a new rapid rate still carry the tool-centre
    // lengths.
    toolCentre_ = analysis.statistics.toolCentre;
    allFindings_ = std::move(analysis.findings);
    // With analysed_ set, a change of the kinds shown filters these findings again; without it,
    // the summary keeps its note.
    analysed_ = true;
    ShowFindings();
    ShowStatistics(analysis.statistics);
}

void ResultsWindow::ShowAnalysis(ProgramAnalysis analysis) {
    ShowAnalysis(program_->text(), std::move(analysis));
}

void ResultsWindow::ShowNoAnalysis(const QString& program, const QString& why) {
    program_->setText(program);
    toolCentre_.reset();
    summary_->setText(why);
    allFindings_.clear();
    analysed_ = false;
    // The model is emptied here because ShowFindings returns at once while analysed_ is false.
    findingsModel_->SetFindings({});
    ShowStatistics(std::nullopt);
    emit findingsShown();
}

void ResultsWindow::ShowFindings() {
    if (!analysed_) {
        return;
    }
    // Only findings of the kinds shown are copied, in the order they were kept.
    std::vector<Finding> shown;
    for (const Finding& finding : allFindings_) {
        if (kinds_->IsShown(finding.kind)) {
            shown.push_back(finding);
        }
    }
    const auto count = shown.size();
    QString summary = count == 0   ? QStringLiteral("No findings")
                      : count == 1 ? QStringLiteral("1 finding")
                                   : QStringLiteral("%1 findings").arg(count);
    // count is never more than the size, so the difference does not wrap. With 10 findings and 7
    // shown the summary reads "7 findings (3 more of kinds not shown)".
    if (const auto hidden = allFindings_.size() - count; hidden > 0) {
        summary += QStringLiteral(" (%1 more of kinds not shown)").arg(hidden);
    }
    summary_->setText(summary);
    findingsModel_->SetFindings(std::move(shown));
    emit findingsShown();
}

void ResultsWindow::ShowBeside() {
    if (isVisible()) {
        return;
    }
    PlaceBesideParent();
    // The attribute is set only around this show, so a later ShowAndActivate activates the window
    // as usual.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void ResultsWindow::ShowAndActivate() {
    // Unlike ShowBeside, this also raises and activates a window that is already open.
    PlaceBesideParent();
    show();
    raise();
    activateWindow();
}

void ResultsWindow::PlaceBesideParent() {
    // Placement happens once in the window's life; a window without a parent has no main window to
    // stand beside.
    if (placed_ || parentWidget() == nullptr) {
        return;
    }
    placed_ = true;
    const QByteArray kept = AppSettings::ResultsGeometry();
    // A kept geometry that restores wins; otherwise a place is worked out beside the main window.
    if (!kept.isEmpty() && restoreGeometry(kept)) {
        return;
    }
    // The frame counts: it is the frame that must stay clear. Known once the window exists, and
    // on some desktops only after it first showed.
    winId();
    // winId above created the native window, so windowHandle is not null here.
    const QMargins frame = windowHandle()->frameMargins();
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect main = parentWidget()->frameGeometry();
    // Without a keep-clear callback, the main window's frame is the area kept clear.
    const QRect keepClear = keepClear_ ? keepClear_() : main;
    // placeBeside works in frame sizes: with frame margins of 1, 1, 30 and 1 the wanted size
    // becomes 722 by 671 and the least 402 by 331; resize takes the size without the frame, while
    // move places the frame's corner.
    const QRect place = placeBeside(main, keepClear, parentWidget()->screen()->availableGeometry(),
                                    kWantedSize + frameSize, kSmallestPlaceSize + frameSize);
    resize(place.size() - frameSize);
    move(place.topLeft());
}

double ResultsWindow::RapidRate() const {
    return rapidRate_->value();
}

void ResultsWindow::ShowCurrentLine(int line) {
    const std::vector<Finding>& findings = findingsModel_->Findings();
    const auto first =
        std::lower_bound(findings.begin(), findings.end(), line,
                         [](const Finding& finding, int wanted) { return finding.line < wanted; });
    if (first == findings.end() || first->line != line) {
        findings_->clearSelection();
        return;
    }
    findings_->selectRow(static_cast<int>(first - findings.begin()));
}

const std::vector<Finding>& ResultsWindow::Findings() const {
    return findingsModel_->Findings();
}

void ResultsWindow::ShowStatistics(const std::optional<ProgramStatistics>& statistics) {
    // The tool-centre text is set only when present; otherwise its row is hidden, so older text is
    // never seen.
    if (statistics && statistics->toolCentre) {
        toolCentreLength_->setText(QStringLiteral("feed %1, rapid %2")
                                       .arg(number(statistics->toolCentre->feedLength),
                                            number(statistics->toolCentre->rapidLength)));
    }
    statisticsForm_->setRowVisible(toolCentreLength_, statistics && statistics->toolCentre);
    // Without statistics every value goes back to kNone and the holes list is emptied; the
    // tool-centre row is already hidden.
    if (!statistics) {
        for (QLabel* label : {blocks_, feedLength_, rapidLength_, arcs_, toolChanges_, dwells_,
                              extentX_, extentY_, extentZ_, time_, timeParts_, untimed_}) {
            label->setText(kNone);
        }
        holes_->clear();
        return;
    }
    const ProgramStatistics& s = *statistics;
    blocks_->setText(QString::number(s.blocks));
    feedLength_->setText(number(s.feedLength));
    rapidLength_->setText(number(s.rapidLength));
    arcs_->setText(QString::number(s.arcs));
    toolChanges_->setText(QString::number(s.toolChanges));
    dwells_->setText(QString::number(s.dwells));
    // Extents hold the X, Y and Z ranges in that order; without them there were no moves to
    // measure.
    if (s.extents) {
        extentX_->setText(range((*s.extents)[0]));
        extentY_->setText(range((*s.extents)[1]));
        extentZ_->setText(range((*s.extents)[2]));
    } else {
        for (QLabel* label : {extentX_, extentY_, extentZ_}) {
            label->setText(QStringLiteral("no moves"));
        }
    }
    time_->setText(duration(s.TotalMinutes()));
    timeParts_->setText(
        QStringLiteral("%1 / %2 / %3 min")
            .arg(number(s.feedMinutes), number(s.rapidMinutes), number(s.dwellMinutes)));
    // Feed moves without an F word are counted but add nothing to the running time.
    untimed_->setText(s.untimedFeedMoves == 0
                          ? QStringLiteral("none")
                          : QStringLiteral("%1 (not timed)").arg(s.untimedFeedMoves));
    ShowHoles(s.cycleHoles);
}

void ResultsWindow::ShowHoles(const std::vector<CycleHoles>& cycles) {
    holes_->clear();
    for (const CycleHoles& cycle : cycles) {
        // A cycle with no hole is still listed, noted as not drawn.
        const QString holes = cycle.holes == 0   ? QStringLiteral("no hole (not drawn)")
                              : cycle.holes == 1 ? QStringLiteral("1 hole")
                                                 : QStringLiteral("%1 holes").arg(cycle.holes);
        auto* item = new QListWidgetItem(
            QStringLiteral("line %1: G%2, %3").arg(cycle.line).arg(cycle.code).arg(holes), holes_);
        item->setData(Qt::UserRole, cycle.line);
    }
}

void ResultsWindow::RapidRateChanged(double rate) {
    // Stored before the signal, so the document, connected through Follow, works the statistics
    // out with the rate already kept.
    AppSettings::SetRapidRate(rate);
    emit rapidRateChosen(rate);
}

void ResultsWindow::ShowComparison(const QString& summary,
                                   const std::vector<ComparedBlock>& blocks) {
    comparisonSummary_->setText(summary);
    comparison_->clear();
    for (const ComparedBlock& block : blocks) {
        // Each item keeps its program line in Qt::UserRole for lineChosen.
        auto* item = new QListWidgetItem(QStringLiteral("%1: %2").arg(block.line).arg(block.text),
                                         comparison_);
        item->setData(Qt::UserRole, block.line);
    }
    comparisonBox_->show();
}

void ResultsWindow::ShowComparisonNote(const QString& note) {
    // A note without blocks: the list is emptied but the box is still shown.
    comparisonSummary_->setText(note);
    comparison_->clear();
    comparisonBox_->show();
}

void ResultsWindow::HideComparison() {
    comparison_->clear();
    comparisonBox_->hide();
}

// The items' texts in list order, each as "line: text".
QStringList ResultsWindow::ComparisonRows() const {
    QStringList rows;
    for (int row = 0; row < comparison_->count(); ++row) {
        rows.append(comparison_->item(row)->text());
    }
    return rows;
}

void ResultsWindow::FindingActivated(int row) {
    const std::vector<Finding>& findings = findingsModel_->Findings();
    // The row comes from the view over the shown findings; a row outside them emits nothing.
    if (row >= 0 && row < static_cast<int>(findings.size())) {
        emit lineChosen(findings[static_cast<std::size_t>(row)].line);
    }
}

}  // namespace tolvex
