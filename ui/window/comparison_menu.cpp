/*
 * Adds two file-menu entries that compare the program in view with another file, and draws that
 * file's path faint under it. A click picks the other file, either through a dialog or as the
 * newest _old backup on disk. Start shows a note and hands that path and the current text to the
 * PathComparer. Its finished signal leads to Finished, which lists the differences, keeps the
 * other program and drawing for the underlay and asks for a redraw. A new load cancels the
 * comparison and drops them.
 */
#include "ui/window/comparison_menu.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>

#include <vector>

#include "analysis/path_comparison.h"
#include "nc/nc_geometry.h"
#include "toolpath/path_pens.h"
#include "toolpath/path_render.h"
#include "ui/dialogs/file_questions.h"
#include "ui/document/edit_session.h"
#include "ui/document/path_comparer.h"
#include "ui/document/program_document.h"
#include "ui/views/path_picture.h"
#include "ui/views/results_window.h"
#include "ui/window/app_settings.h"
#include "util/paths.h"

namespace tolvex {

namespace {

// The other version's path: light grey, thin, under the path in view.
constexpr Color kComparedColour = 0xC8C8C8;
// Backups NAME_old-01.EXT to this number are looked for.
constexpr int kBackupsLookedFor = 99;

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

std::string fileNameIn(const std::string& path) {
    return QFileInfo(qText(path)).fileName().toStdString();
}

}  // namespace

ComparisonMenu::ComparisonMenu(const Parts& parts) : QObject(parts.window), parts_(parts) {
    comparer_ = new PathComparer(this);
    connect(comparer_, &PathComparer::finished, this, &ComparisonMenu::Finished);
    compare_ = new QAction(QStringLiteral("Compare With..."), this);
    compare_->setObjectName(QStringLiteral("actionCompare"));
    connect(compare_, &QAction::triggered, this, &ComparisonMenu::CompareWithClick);
    compareBackup_ = new QAction(QStringLiteral("Compare With Backup"), this);
    compareBackup_->setObjectName(QStringLiteral("actionCompareBackup"));
    // The backup is looked up again on the click and nothing happens when none is found.
    connect(compareBackup_, &QAction::triggered, this, [this] {
        if (const std::optional<std::string> backup = NewestBackup()) {
            Start(*backup);
        }
    });
    // Before "Results...", where the comparison is listed.
    parts_.fileMenu->insertAction(parts_.before, compare_);
    parts_.fileMenu->insertAction(parts_.before, compareBackup_);
    // Enablement is recomputed each time the menu opens, as the file, the load state and the
    // backups on disk change in between.
    connect(parts_.fileMenu, &QMenu::aboutToShow, this, &ComparisonMenu::UpdateEntries);
    UpdateEntries();
    // Another program, or the same read again: the comparison was of what goes.
    connect(parts_.document, &ProgramDocument::aboutToLoad, this, &ComparisonMenu::Forget);
    // Runs under the current path on every redraw and draws nothing until a comparison has
    // finished, or after Forget.
    parts_.picture->SetUnderlay([this](kCanvas& canvas) {
        if (!comparedDrawing_ || !comparedProgram_) {
            return;
        }
        PathPens faint = StandardPathPens();
        // Every standard pen keeps its back colour but takes the faint colour, so every kind of
        // move of the other version looks alike.
        for (GPen& pen : faint) {
            pen.Set(pen.backColor, kComparedColour, 0, 1);
        }
        DrawPreparedPath(canvas, comparedProgram_->BlockCount(), *comparedDrawing_, faint);
    });
}

ComparisonMenu::~ComparisonMenu() = default;

void ComparisonMenu::UpdateEntries() {
    // Both entries need a named program that has finished loading.
    const bool inView = !parts_.document->Path().empty() && !parts_.document->IsLoading();
    compare_->setEnabled(inView);
    compareBackup_->setEnabled(inView && NewestBackup().has_value());
}

void ComparisonMenu::CompareWithClick() {
    const QString chosen = parts_.edit->Chooser()(
        parts_.window, compareProgramQuestion(parts_.document->Path(), AppSettings::LastFolder()));
    if (!chosen.isEmpty()) {
        Start(chosen.toStdString());
    }
}

std::optional<std::string> ComparisonMenu::NewestBackup() const {
    const std::string& program = parts_.document->Path();
    if (program.empty()) {
        return std::nullopt;
    }
    // The names a save keeps the file before it under; the one written last is the newest.
    const std::string base = pathWithoutExtension(program) + "_old";
    const std::string extension = extensionOf(program);
    std::optional<std::string> newest;
    QDateTime newestTime;
    for (int number = 0; number <= kBackupsLookedFor; ++number) {
        const std::string name =
            number == 0 ? base + extension
                        : base + (number < 10 ? "-0" : "-") + std::to_string(number) + extension;
        const QFileInfo file(qText(name));
        // With >=, a higher-numbered file with the same modification time wins over a lower one.
        if (file.isFile() && (!newest || file.lastModified() >= newestTime)) {
            newest = name;
            newestTime = file.lastModified();
        }
    }
    return newest;
}

void ComparisonMenu::Start(const std::string& oldPath) {
    // Checked again here, since a load may have begun after the menu was shown.
    if (parts_.document->Path().empty() || parts_.document->IsLoading()) {
        return;
    }
    if (parts_.starting) {
        parts_.starting();
    }
    parts_.results->ShowComparisonNote(
        QStringLiteral("Comparing with %1...").arg(qText(fileNameIn(oldPath))));
    parts_.results->ShowBeside();
    // The text as it would be saved is compared, so edits not yet saved count.
    comparer_->Start(oldPath, parts_.edit->TextToSave());
}

void ComparisonMenu::Finished() {
    ComparisonOutcome outcome = comparer_->Take();
    const std::string oldName = fileNameIn(outcome.oldPath);
    // A failed comparison keeps the drawing of an earlier one; only the note changes.
    if (!outcome.error.empty()) {
        parts_.results->ShowComparisonNote(
            qText(oldName + " cannot be compared: " + outcome.error + "."));
        parts_.results->ShowAndActivate();
        return;
    }
    const std::string newName = fileNameIn(parts_.document->Path());
    std::vector<ResultsWindow::ComparedBlock> blocks;
    blocks.reserve(outcome.differences.size());
    for (const PathDifference& difference : outcome.differences) {
        blocks.push_back({difference.newLine, qText(DescribeDifference(difference, oldName))});
    }
    QString summary = qText(DescribeComparison(outcome.comparison, oldName, newName));
    // Example: with 250 differences counted and 100 listed, the summary ends with "(the first 100
    // are listed)".
    if (outcome.differences.size() < static_cast<std::size_t>(outcome.comparison.differences)) {
        summary += QStringLiteral(" (the first %1 are listed)").arg(outcome.differences.size());
    }
    comparedProgram_ = std::move(outcome.oldProgram);
    comparedDrawing_ = std::move(outcome.oldDrawing);
    parts_.results->ShowComparison(summary, blocks);
    parts_.results->ShowAndActivate();
    // The redraw makes the underlay show the new version at once.
    if (parts_.redraw) {
        parts_.redraw();
    }
}

void ComparisonMenu::Forget() {
    // Runs before another load, so no comparison or kept version stays tied to the program that
    // goes.
    comparer_->Cancel();
    comparedDrawing_.reset();
    comparedProgram_.reset();
    parts_.results->HideComparison();
}

}  // namespace tolvex
