// Teaching and comparing: the current block told in words in the Block window and in the
// text's tooltips, the program played at the machine's pace, another version of the program
// compared by its path, and the text's line numbers and syntax colours.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/block_explanation.h"
#include "analysis/explain_texts.h"
#include "toolpath/path_pens.h"
#include "toolpath/path_render.h"
#include "ui/app_settings.h"
#include "ui/block_window.h"
#include "ui/editor_helpers.h"
#include "ui/image_view.h"
#include "ui/load_runner.h"
#include "ui/main_window.h"
#include "ui/path_comparer.h"
#include "ui/program_editor.h"
#include "ui/program_player.h"
#include "ui/program_text_view.h"
#include "ui/results_window.h"
#include "ui/sliced_task.h"
#include "ui/standard_colors.h"
#include "util/paths.h"

namespace tolvex {

namespace {

// Blocks, and bytes of text for the variables, per slice of the timeline's build.
constexpr int kTimelineBlocksPerStep = 1024;
// Each slice is held to this many bytes when it reads the variables.
constexpr std::size_t kTimelineBytesPerStep = 256 * 1024;
// The speeds play offers.
constexpr std::array<int, 10> kSpeeds{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
// The other version's path: light grey, thin, under the path in view.
constexpr Color kComparedColour = 0xC8C8C8;
// Backups NAME_old-01.EXT to this number are looked for.
constexpr int kBackupsLookedFor = 99;

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// "0:01:02.5": the clock of play.
QString ClockText(double seconds) {
    // NaN, infinity and negative times show a dash instead of a clock.
    if (!std::isfinite(seconds) || seconds < 0) {
        return QStringLiteral("–");
    }
    // Rounding to tenths first keeps a value such as 59.96 s from reading as 0:00:60.0. For 62.5
    // s: 625 tenths give hours 0, minutes 625/600%60 = 1, seconds 62%60 = 2 and tenth 5, so
    // "0:01:02.5".
    const auto tenths = static_cast<long long>(std::llround(seconds * 10));
    return QStringLiteral("%1:%2:%3.%4")
        .arg(tenths / 36000)
        .arg(tenths / 600 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

// These are the keys that move the text's caret by lines or pages; they stop play.
bool IsStepKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

QAction* AddNamed(QMenu* menu, const char* name, const QString& text,
                  const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

// Order matters. The timeline must exist before the player that holds it. results_ and loadRunner_
// must exist already. The View menu's actions must exist before ApplyTextSettings reads them. The
// compare entries need actionResults_.
void TTolvex_Form1::BuildTeaching() {
    timeline_ = std::make_unique<ProgramTimeline>(*geometry_);
    timelineBuild_ = std::make_unique<SlicedTask>();
    blockWindow_ = new BlockWindow(this, [this](int line) { return ExplainLine(line); });
    player_ = new ProgramPlayer(this, *geometry_, *timeline_);
    player_->setObjectName(QStringLiteral("programPlayer"));
    comparer_ = new PathComparer(this);
    connect(comparer_, &PathComparer::finished, this, &TTolvex_Form1::ComparisonFinished);
    connect(this, &TTolvex_Form1::currentLineChanged, this, &TTolvex_Form1::FollowCurrentLine);
    // After the window's own handlers of the same signals.
    connect(loadRunner_.get(), &LoadRunner::textRead, this, &TTolvex_Form1::TimelineTextRead);
    connect(loadRunner_.get(), &LoadRunner::ended, this, &TTolvex_Form1::TimelineLoadEnded);
    // Choosing a line in the results window stops play before the text steps there.
    connect(results_, &ResultsWindow::lineChosen, player_, &ProgramPlayer::Stop);

    connect(player_, &ProgramPlayer::blockReached, this, &TTolvex_Form1::PlayTo);
    connect(player_, &ProgramPlayer::toolMoved, this, &TTolvex_Form1::ShowTool);
    playClock_ = new QLabel(pnlBottom);
    playClock_->setObjectName(QStringLiteral("playClock"));
    // A fixed place in the bottom panel; it stays hidden until play or a speed change shows it.
    playClock_->setGeometry(630, 8, 260, 24);
    playClock_->hide();

    // The picture takes the keys once clicked, so that Space plays there.
    Image1->setFocusPolicy(Qt::ClickFocus);
    BuildViewMenu();
    BuildCompareEntries();
    WatchForStops();
    ApplyTextSettings();
    // For example, row 5 asks about block 4. Row 1 and rows past the blocks read are never inside
    // a comment.
    reditNcFile->SetCommentStart([this](int row) {
        // A row inside a "/*" comment that the row before left open, as the interpreter read it.
        return row >= 2 && row - 1 < geometry_->BlockCount() &&
               geometry_->CommentState(row - 1) == 2;
    });
}

void TTolvex_Form1::BuildViewMenu() {
    menuView_ = new QMenu(QStringLiteral("View"), this);
    menuView_->setObjectName(QStringLiteral("menuView"));
    actionBlock_ = AddNamed(menuView_, "actionBlock", QStringLiteral("Block..."),
                            QKeySequence(Qt::CTRL | Qt::Key_B));
    // The window is set to the current line before it is shown, so it never opens on a stale
    // block.
    connect(actionBlock_, &QAction::triggered, blockWindow_, [this] {
        blockWindow_->ShowLine(curLine);
        blockWindow_->ShowAndActivate();
    });
    menuView_->addSeparator();
    actionPlay_ = AddNamed(menuView_, "actionPlay", QStringLiteral("Play/Pause"),
                           QKeySequence(Qt::Key_Space));
    // Space plays only while the picture has the keys; the text and the editor keep theirs.
    actionPlay_->setShortcutContext(Qt::WidgetShortcut);
    // A WidgetShortcut fires only on a widget that holds the action, so the picture must hold it.
    Image1->addAction(actionPlay_);
    connect(actionPlay_, &QAction::triggered, this, &TTolvex_Form1::TogglePlay);
    QMenu* speeds = menuView_->addMenu(QStringLiteral("Play Speed"));
    speeds->setObjectName(QStringLiteral("menuPlaySpeed"));
    auto* speedGroup = new QActionGroup(speeds);
    // The group makes the speeds exclusive, and the entry matching the player's speed starts
    // checked. A new speed redraws the clock at once, since it shows the speed factor.
    for (const int speed : kSpeeds) {
        QAction* action = speeds->addAction(QStringLiteral("×%1").arg(speed));
        action->setObjectName(QStringLiteral("actionSpeed%1").arg(speed));
        action->setCheckable(true);
        action->setChecked(speed == player_->Speed());
        speedGroup->addAction(action);
        connect(action, &QAction::triggered, player_, [this, speed] {
            player_->SetSpeed(speed);
            ShowPlayClock(player_->Seconds());
        });
    }
    menuView_->addSeparator();
    actionLineNumbers_ = AddNamed(menuView_, "actionLineNumbers", QStringLiteral("Line Numbers"));
    actionLineNumbers_->setCheckable(true);
    actionLineNumbers_->setChecked(AppSettings::LineNumbers());
    // Each toggle is kept for later runs and applied to the view and the editor alike.
    connect(actionLineNumbers_, &QAction::toggled, this, [this](bool on) {
        AppSettings::SetLineNumbers(on);
        ApplyTextSettings();
    });
    actionSyntaxColours_ =
        AddNamed(menuView_, "actionSyntaxColours", QStringLiteral("Syntax Colours"));
    actionSyntaxColours_->setCheckable(true);
    actionSyntaxColours_->setChecked(AppSettings::SyntaxColours());
    connect(actionSyntaxColours_, &QAction::toggled, this, [this](bool on) {
        AppSettings::SetSyntaxColours(on);
        ApplyTextSettings();
    });
    // After the file menu, before the entries that were there before it.
    menuBar()->insertMenu(About1, menuView_);
}

void TTolvex_Form1::BuildCompareEntries() {
    actionCompare_ = new QAction(QStringLiteral("Compare With..."), this);
    actionCompare_->setObjectName(QStringLiteral("actionCompare"));
    connect(actionCompare_, &QAction::triggered, this, &TTolvex_Form1::CompareWithClick);
    actionCompareBackup_ = new QAction(QStringLiteral("Compare With Backup"), this);
    actionCompareBackup_->setObjectName(QStringLiteral("actionCompareBackup"));
    connect(actionCompareBackup_, &QAction::triggered, this,
            &TTolvex_Form1::CompareWithBackupClick);
    // Before "Results...", where the comparison is listed.
    menuFile_->insertAction(actionResults_, actionCompare_);
    menuFile_->insertAction(actionResults_, actionCompareBackup_);
    // Run on each opening of the menu and once now. Compare needs a file in view and no load. The
    // backup entry also needs a backup on disk.
    const auto updateEntries = [this] {
        const bool inView = !ncFilePath.empty() && !loading_;
        actionCompare_->setEnabled(inView);
        actionCompareBackup_->setEnabled(inView && NewestBackup().has_value());
    };
    connect(menuFile_, &QMenu::aboutToShow, this, updateEntries);
    updateEntries();
}

// A click or a key that moves the caret stops play, in the text as on the picture; a tooltip
// on a line of the text tells its block.
void TTolvex_Form1::WatchForStops() {
    // Both text viewports are watched for tooltips. The view and its viewport are watched for stop
    // keys and clicks, and the picture for keys.
    const std::array<QObject*, 4> watched{reditNcFile, reditNcFile->viewport(), Image1,
                                          reditNcFileEditor->viewport()};
    for (QObject* object : watched) {
        object->installEventFilter(this);
    }
    connect(Image1, &ImageView::mousePressed, player_, &ProgramPlayer::Stop);
    // Switching between check and edit mode stops play either way.
    connect(rbtnEdit, &QRadioButton::toggled, player_, &ProgramPlayer::Stop);
}

bool TTolvex_Form1::TeachingEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A click in the text stops play. On the picture the mousePressed connection does it.
    if (type == QEvent::MouseButtonPress && watched == reditNcFile->viewport()) {
        player_->Stop();
    } else if (type == QEvent::KeyPress && (watched == reditNcFile || watched == Image1)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsStepKey(key->key())) {
            player_->Stop();
            if (watched == Image1) {
                // The picture has no caret: the text steps, and keeps the keys after.
                reditNcFile->setFocus();
                // A copy of the key goes to the text, and returning true keeps the picture from
                // handling the original too.
                QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(reditNcFile, &again);
                return true;
            }
        }
    } else if (type == QEvent::ToolTip &&
               (watched == reditNcFile->viewport() || watched == reditNcFileEditor->viewport())) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The view gives its row directly. The editor's block number is 0-based, hence +1.
        const int line = watched == reditNcFile->viewport()
                             ? reditNcFile->RowAt(help->pos())
                             : reditNcFileEditor->cursorForPosition(help->pos()).blockNumber() + 1;
        // No explanation is given during a load or for a position outside the text.
        const QString words = line > 0 && !loading_ ? ExplainLine(line) : QString();
        if (words.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), words, static_cast<QWidget*>(watched));
        }
        // Every tooltip event here is consumed, so only the block's explanation or nothing is
        // shown.
        return true;
    }
    return false;
}

QString TTolvex_Form1::ExplainLine(int line) {
    if (line < 1 || curLine == 0) {
        return {};
    }
    // The timeline is built lazily, only through the line asked about. It uses the results
    // window's current rate, so times match its statistics.
    const double rapidRate = results_->RapidRate();
    timeline_->SetRapidRate(rapidRate);
    timeline_->BuildThrough(line);
    const std::vector<Finding>& findings = results_->Findings();
    const BlockExplainer explainer(*geometry_, timeline_->Path(), timeline_->Variables(), findings,
                                   rapidRate);
    const QString written = reditNcFile->RowText(line);
    const BlockExplanation explanation = explainer.Explain(line, written.toStdString());
    std::string text =
        Explained(ExplainText::HeadingLine, {std::to_string(line), written.toStdString()}) + "\n" +
        ExplanationText(explanation);
    const ProgramClock& clock = timeline_->Clock();
    // Start and end times are added only once the clock has timed this line and the explanation
    // has a duration.
    if (line < clock.TimedBlocks() && explanation.seconds) {
        text += Explained(ExplainText::RunsFromTo, {ExplainDuration(clock.StartOf(line)),
                                                    ExplainDuration(clock.EndOf(line))}) +
                "\n";
    }
    return qText(text);
}

void TTolvex_Form1::TimelineTextRead() {
    player_->Stop();
    toolAt_.reset();
    Image1->setToolMark(std::nullopt);
    playClock_->hide();
    ForgetComparison();
    // The timeline starts over on the new text. The signal then refreshes the Block window for the
    // current line.
    timeline_->Reset(loadRunner_->Text());
    emit currentLineChanged(curLine);
}

void TTolvex_Form1::TimelineLoadEnded() {
    // Skipped while another load is still running, or when the file could not be read.
    if (IsLoading() || !loadRunner_->OpenError().empty()) {
        return;
    }
    // Built from the event loop, so that a tooltip, the Block window and play find it ready.
    timelineBuild_->Start(
        [this] {
            // The rate is read in every slice, so a change during the build takes effect from the
            // next slice.
            timeline_->SetRapidRate(results_->RapidRate());
            return timeline_->Step(kTimelineBlocksPerStep, kTimelineBytesPerStep);
        },
        [] {});
}

void TTolvex_Form1::FollowCurrentLine(int line) {
    // Play moves the current block itself; anything else stops it.
    if (player_->IsPlaying() && line != player_->Block()) {
        player_->Stop();
    }
    blockWindow_->ShowLine(line);
}

void TTolvex_Form1::TogglePlay() {
    if (player_->IsPlaying()) {
        player_->Stop();
        return;
    }
    // Play needs a finished load, the view rather than the editor, at least two blocks and a
    // current line.
    if (IsLoading() || EditorShown() || geometry_->BlockCount() < 2 || curLine == 0) {
        return;
    }
    player_->Play(curLine);
    ShowPlayClock(player_->Seconds());
}

void TTolvex_Form1::PlayTo(int line) {
    // Ignored for the line already current and for lines outside the text.
    if (line == curLine || line < 1 || line > lineCount(*reditNcFile)) {
        return;
    }
    const int from = curLine;
    // The old line goes back to black and the new one turns red before StepBlocks advances the
    // drawing from the old block to the new.
    colorLine(*reditNcFile, clBlack, from);
    colorLine(*reditNcFile, clRed, line);
    prevLine = from;
    curLine = line;
    ShowBlockInfo();
    StepBlocks(from, line);
}

void TTolvex_Form1::ShowTool(Point3 at, double seconds) {
    toolAt_ = at;
    PlaceToolMark();
    ShowPlayClock(seconds);
}

void TTolvex_Form1::ShowPlayClock(double seconds) {
    const ProgramClock& clock = timeline_->Clock();
    const int last = geometry_->BlockCount() - 1;
    // The total appears only once every block through the last is timed. For example, with 10
    // blocks the last is 9, and 10 timed blocks give the total; until then "…" shows.
    const QString total =
        clock.TimedBlocks() > last ? ClockText(clock.EndOf(last)) : QStringLiteral("…");
    playClock_->setText(
        QStringLiteral("×%1  %2 / %3").arg(player_->Speed()).arg(ClockText(seconds), total));
    playClock_->show();
}

void TTolvex_Form1::PlaceToolMark() {
    if (!toolAt_) {
        Image1->setToolMark(std::nullopt);
        return;
    }
    const QImage& picture = Image1->image();
    const kPoint origin = viewport_.PixelOrigin(picture.width(), picture.height());
    const double scale = viewport_.DrawnScale();
    // Pixel y grows downward, so machine y is subtracted. With origin (100, 200), scale 2 and the
    // tool at (10, 5), the mark goes to (120, 190).
    Image1->setToolMark(QPointF(origin.x + toolAt_->x * scale, origin.y - toolAt_->y * scale));
}

void TTolvex_Form1::CompareWithClick() {
    QFileDialog dialog(this, QStringLiteral("Compare With"), AppSettings::LastFolder(),
                       QStringLiteral("NC programs (*.nc *.NC *.ngc *.tap *.cnc *.txt);;"
                                      "All files (*)"));
    dialog.setObjectName(QStringLiteral("compareDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    StartComparison(dialog.selectedFiles().constFirst().toStdString());
}

void TTolvex_Form1::CompareWithBackupClick() {
    if (const std::optional<std::string> backup = NewestBackup()) {
        StartComparison(*backup);
    }
}

std::optional<std::string> TTolvex_Form1::NewestBackup() const {
    if (ncFilePath.empty()) {
        return std::nullopt;
    }
    // The names a save keeps the file before it under; the one written last is the newest.
    const std::string base = pathWithoutExtension(ncFilePath) + "_old";
    const std::string extension = extensionOf(ncFilePath);
    std::optional<std::string> newest;
    QDateTime newestTime;
    for (int number = 0; number <= kBackupsLookedFor; ++number) {
        const std::string name =
            number == 0 ? base + extension
                        : base + (number < 10 ? "-0" : "-") + std::to_string(number) + extension;
        const QFileInfo file(qText(name));
        // With equal times the higher number wins, since >= lets a later name replace an earlier
        // one.
        if (file.isFile() && (!newest || file.lastModified() >= newestTime)) {
            newest = name;
            newestTime = file.lastModified();
        }
    }
    return newest;
}

void TTolvex_Form1::StartComparison(const std::string& oldPath) {
    if (ncFilePath.empty() || loading_) {
        return;
    }
    player_->Stop();
    results_->ShowComparisonNote(
        QStringLiteral("Comparing with %1...").arg(QFileInfo(qText(oldPath)).fileName()));
    results_->ShowBeside();
    // The new side is TextToSave, so the editor's unsaved text is compared when the editor is
    // shown.
    comparer_->Start(oldPath, TextToSave());
}

void TTolvex_Form1::ComparisonFinished() {
    ComparisonOutcome outcome = comparer_->Take();
    const std::string oldName = QFileInfo(qText(outcome.oldPath)).fileName().toStdString();
    // On failure the note says why, and no earlier comparison drawing is touched.
    if (!outcome.error.empty()) {
        results_->ShowComparisonNote(
            qText(oldName + " cannot be compared: " + outcome.error + "."));
        results_->ShowAndActivate();
        return;
    }
    const std::string newName = QFileInfo(qText(ncFilePath)).fileName().toStdString();
    std::vector<ResultsWindow::ComparedBlock> blocks;
    blocks.reserve(outcome.differences.size());
    for (const PathDifference& difference : outcome.differences) {
        blocks.push_back({difference.newLine, qText(DescribeDifference(difference, oldName))});
    }
    QString summary = qText(DescribeComparison(outcome.comparison, oldName, newName));
    // The listed differences can be fewer than the counted ones; the note then tells how many are
    // listed.
    if (outcome.differences.size() < static_cast<std::size_t>(outcome.comparison.differences)) {
        summary += QStringLiteral(" (the first %1 are listed)").arg(outcome.differences.size());
    }
    // Kept for DrawUnderPath; the redraw below lays the other version's path under the one in
    // view.
    comparedProgram_ = std::move(outcome.oldProgram);
    comparedDrawing_ = std::move(outcome.oldDrawing);
    results_->ShowComparison(summary, blocks);
    results_->ShowAndActivate();
    RedrawThroughCurrentBlock();
}

void TTolvex_Form1::ForgetComparison() {
    comparer_->Cancel();
    // Any running comparison is cancelled first, so its result cannot arrive after the new text.
    if (comparedDrawing_) {
        comparedDrawing_.reset();
        comparedProgram_.reset();
    }
    results_->HideComparison();
}

void TTolvex_Form1::DrawUnderPath() {
    // Draws nothing unless both the other program and its prepared drawing are present.
    if (!comparedDrawing_ || !comparedProgram_) {
        return;
    }
    PathPens faint = StandardPathPens();
    // Every pen of a copy of the standard set is recoloured, so the other version shows in one
    // colour.
    for (GPen& pen : faint) {
        pen.Set(pen.backColor, kComparedColour, 0, 1);
    }
    DrawPreparedPath(*canvas, comparedProgram_->BlockCount(), *comparedDrawing_, faint);
}

// The view and the editor always get the same two settings, so switching modes keeps the look.
void TTolvex_Form1::ApplyTextSettings() {
    const bool numbers = actionLineNumbers_->isChecked();
    const bool colours = actionSyntaxColours_->isChecked();
    reditNcFile->SetLineNumbersShown(numbers);
    reditNcFile->SetSyntaxColours(colours);
    reditNcFileEditor->SetLineNumbersShown(numbers);
    reditNcFileEditor->SetSyntaxColours(colours);
}

}  // namespace tolvex
