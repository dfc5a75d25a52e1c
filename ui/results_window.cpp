/*
 * Builds and fills the results window: a findings table, a statistics form with an editable rapid
 * rate, and a comparison list that stays hidden until a comparison is shown. ShowAnalysis and
 * ShowNoAnalysis set the program label, the findings summary and the model, then hand the
 * statistics to ShowStatistics, the one place where the statistics labels are written. A change of
 * rapid rate is saved to the settings and, through the Recompute callback, refreshes only the
 * statistics. Activating a finding or a comparison row emits lineChosen with that row's line, and
 * the window is placed beside its parent once, on its first show.
 */
#include "ui/results_window.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/app_settings.h"
#include "ui/findings_model.h"
#include "util/text.h"

namespace tolvex {

namespace {

// The placeholder every value label starts with, and that the statistics show while there is no
// analysis.
const QString kNone = QStringLiteral("–");

// Four decimals, as the command line reports them.
QString number(double value) {
    return QString::fromStdString(realToText(value, 4));
}

QString range(const AxisRange& axis) {
    return QStringLiteral("%1 … %2").arg(number(axis.min), number(axis.max));
}

// Minutes, and the same as hours, minutes and seconds.
QString duration(double minutes) {
    QString text = number(minutes) + QStringLiteral(" min");
    // Non-finite, negative or very large values show minutes only, which keeps llround and the
    // arithmetic below in range.
    if (!std::isfinite(minutes) || minutes < 0 || minutes > 1e9) {
        return text;
    }
    // Example: 90.5 minutes is 5430 seconds, which reads "(1:30:30)"; hours are not padded and are
    // not capped at 24.
    const auto seconds = static_cast<long long>(std::llround(minutes * 60));
    return text + QStringLiteral(" (%1:%2:%3)")
                      .arg(seconds / 3600)
                      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(kNone, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Selectable so that a value can be copied out of the window.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

ResultsWindow::ResultsWindow(QWidget* parent, Recompute recompute)
    : QWidget(parent, Qt::Window), recompute_(std::move(recompute)) {
    setObjectName(QStringLiteral("resultsWindow"));
    setWindowTitle(QStringLiteral("Results"));
    resize(720, 640);

    auto* column = new QVBoxLayout(this);
    program_ = valueLabel(this, "resultsProgram");
    // The program label starts empty rather than showing the placeholder.
    program_->setText(QString());
    column->addWidget(program_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    // Stretch 1 gives the splitter all the height the program label does not need.
    column->addWidget(splitter, 1);

    auto* findingsBox = new QGroupBox(QStringLiteral("Findings"), splitter);
    auto* findingsColumn = new QVBoxLayout(findingsBox);
    summary_ = valueLabel(findingsBox, "resultsSummary");
    findingsColumn->addWidget(summary_);
    // Parented to the window, which owns it; the table only views it.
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
    findings_->setColumnWidth(FindingsModel::kLineColumn, 70);
    findings_->setColumnWidth(FindingsModel::kKindColumn, 170);
    findingsColumn->addWidget(findings_);
    // Double-click and Enter, as the platform activates items.
    connect(findings_, &QTableView::activated, this,
            [this](const QModelIndex& index) { FindingActivated(index.row()); });

    auto* statisticsBox = new QGroupBox(QStringLiteral("Statistics"), splitter);
    auto* form = new QFormLayout(statisticsBox);
    // Adds a caption row to the form and returns the value label so that the matching member can
    // hold it.
    const auto row = [statisticsBox, form](const char* caption, const char* name) {
        QLabel* value = valueLabel(statisticsBox, name);
        form->addRow(QString::fromUtf8(caption), value);
        return value;
    };
    blocks_ = row("Blocks", "statBlocks");
    feedLength_ = row("Feed length", "statFeedLength");
    rapidLength_ = row("Rapid length", "statRapidLength");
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
    // The range keeps the rate at least 1 and at most 1e7; the value typed is clamped to it.
    rapidRate_->setRange(1, 1e7);
    rapidRate_->setSingleStep(100);
    rapidRate_->setSuffix(QStringLiteral(" per min"));
    // Set before the connect below, so restoring the saved rate neither saves it again nor
    // recomputes.
    rapidRate_->setValue(AppSettings::RapidRate());
    // Each value typed would work the statistics out again; Enter, the arrows or leaving the
    // box give the one wanted.
    rapidRate_->setKeyboardTracking(false);
    form->addRow(QStringLiteral("Rapid rate"), rapidRate_);
    connect(rapidRate_, &QDoubleSpinBox::valueChanged, this, &ResultsWindow::RapidRateChanged);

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
    // Hidden until ShowComparison or ShowComparisonNote shows it; HideComparison hides it again.
    comparisonBox_->hide();

    // Index 0 is the findings box, so it takes the extra height when the window grows.
    splitter->setStretchFactor(0, 1);
}

ResultsWindow::~ResultsWindow() = default;

void ResultsWindow::ShowAnalysis(const QString& program, ProgramAnalysis analysis) {
    program_->setText(program);
    const auto count = analysis.findings.size();
    // Example: zero findings read "No findings", one reads "1 finding" and 12 read "12 findings".
    summary_->setText(count == 0   ? QStringLiteral("No findings")
                      : count == 1 ? QStringLiteral("1 finding")
                                   : QStringLiteral("%1 findings").arg(count));
    // The analysis is taken by value, so its findings are moved into the model without a copy.
    findingsModel_->SetFindings(std::move(analysis.findings));
    ShowStatistics(analysis.statistics);
}

void ResultsWindow::ShowNoAnalysis(const QString& program, const QString& why) {
    program_->setText(program);
    summary_->setText(why);
    // An empty list, so the table shows no findings left over from a program shown earlier.
    findingsModel_->SetFindings({});
    ShowStatistics(std::nullopt);
}

void ResultsWindow::ShowBeside() {
    // An open window is neither moved nor raised, so a new result does not pull it in front.
    if (isVisible()) {
        return;
    }
    PlaceBesideParent();
    // The attribute is set only around this show and cleared after it, so a later ShowAndActivate
    // activates as usual.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void ResultsWindow::ShowAndActivate() {
    PlaceBesideParent();
    show();
    raise();
    activateWindow();
}

void ResultsWindow::PlaceBesideParent() {
    // Runs at most once, so a window the user has moved stays where they put it; without a parent
    // there is nothing to place beside.
    if (placed_ || parentWidget() == nullptr) {
        return;
    }
    placed_ = true;
    const QRect main = parentWidget()->frameGeometry();
    const QRect screen = parentWidget()->screen()->availableGeometry();
    // Right of the main window, pulled back to fit the screen's right edge, and never left of the
    // screen. With a screen from 0 to 1919, a width of 720 and a main window ending at 1799,
    // min(1800, 1199) gives x 1199.
    const int x = std::max(screen.left(), std::min(main.right() + 1, screen.right() - width()));
    move(x, std::max(screen.top(), main.top()));
}

double ResultsWindow::RapidRate() const {
    return rapidRate_->value();
}

const std::vector<Finding>& ResultsWindow::Findings() const {
    return findingsModel_->Findings();
}

void ResultsWindow::ShowStatistics(const std::optional<ProgramStatistics>& statistics) {
    if (!statistics) {
        // All twelve statistics labels go back to the placeholder.
        for (QLabel* label : {blocks_, feedLength_, rapidLength_, arcs_, toolChanges_, dwells_,
                              extentX_, extentY_, extentZ_, time_, timeParts_, untimed_}) {
            label->setText(kNone);
        }
        return;
    }
    const ProgramStatistics& s = *statistics;
    blocks_->setText(QString::number(s.blocks));
    feedLength_->setText(number(s.feedLength));
    rapidLength_->setText(number(s.rapidLength));
    arcs_->setText(QString::number(s.arcs));
    toolChanges_->setText(QString::number(s.toolChanges));
    dwells_->setText(QString::number(s.dwells));
    // A program without moves has no extents; each axis then says so instead of showing a range.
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
    // Feed moves without a feed rate are counted apart because the running time leaves them out.
    untimed_->setText(s.untimedFeedMoves == 0
                          ? QStringLiteral("none")
                          : QStringLiteral("%1 (not timed)").arg(s.untimedFeedMoves));
}

void ResultsWindow::RapidRateChanged(double rate) {
    // The rate is saved even when there is no callback or nothing can be recomputed.
    AppSettings::SetRapidRate(rate);
    if (!recompute_) {
        return;
    }
    // An empty result leaves the statistics shown as they are; the load under way shows its own
    // when it is done.
    if (const std::optional<ProgramStatistics> statistics = recompute_(rate)) {
        ShowStatistics(statistics);
    }
}

void ResultsWindow::ShowComparison(const QString& summary,
                                   const std::vector<ComparedBlock>& blocks) {
    comparisonSummary_->setText(summary);
    // Cleared first, so each comparison replaces the last rather than adding to it.
    comparison_->clear();
    for (const ComparedBlock& block : blocks) {
        // Created with the list as parent, which appends the item and owns it; the row reads
        // "line: text".
        auto* item = new QListWidgetItem(QStringLiteral("%1: %2").arg(block.line).arg(block.text),
                                         comparison_);
        item->setData(Qt::UserRole, block.line);
    }
    comparisonBox_->show();
}

void ResultsWindow::ShowComparisonNote(const QString& note) {
    comparisonSummary_->setText(note);
    // The note stands alone: rows from a previous comparison are removed.
    comparison_->clear();
    comparisonBox_->show();
}

void ResultsWindow::HideComparison() {
    comparison_->clear();
    comparisonBox_->hide();
}

QStringList ResultsWindow::ComparisonRows() const {
    QStringList rows;
    for (int row = 0; row < comparison_->count(); ++row) {
        // The rows' text exactly as shown, in list order.
        rows.append(comparison_->item(row)->text());
    }
    return rows;
}

void ResultsWindow::FindingActivated(int row) {
    const std::vector<Finding>& findings = findingsModel_->Findings();
    // The row is checked against the model's findings before indexing, so a row outside them emits
    // nothing.
    if (row >= 0 && row < static_cast<int>(findings.size())) {
        emit lineChosen(findings[static_cast<std::size_t>(row)].line);
    }
}

}  // namespace tolvex
