/*
 * Provides the window's teaching aids: a Block window and tooltips that explain a line, and play,
 * which walks the current block through the program at a chosen speed with a tool mark and a
 * clock. A `ProgramTimeline` built from the document's text is shared by all of them. It is
 * emptied when a program is about to go, given the new text once it has been read, and built in
 * slices from the event loop after a successful load. Each explanation also builds it through the
 * line asked about. An event filter on the text, the picture and the editor stops play on clicks
 * and step keys and supplies the line tooltips.
 */
#include "ui/window/teaching.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTextBlock>
#include <QToolTip>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/block_explanation.h"
#include "analysis/explain_texts.h"
#include "analysis/program_timeline.h"
#include "ui/document/edit_session.h"
#include "ui/document/program_document.h"
#include "ui/document/program_player.h"
#include "ui/document/sliced_task.h"
#include "ui/views/block_window.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/image_view.h"
#include "ui/views/path_picture.h"
#include "ui/views/program_editor.h"
#include "ui/views/program_text_view.h"
#include "ui/views/results_window.h"
#include "ui/views/view_menu.h"
#include "ui/window/app_settings.h"

namespace tolvex {

namespace {

// Blocks, and bytes of text for the variables, per slice of the timeline's build.
constexpr int kTimelineBlocksPerStep = 1024;
// Both limits are passed together to each call of `timeline_->Step` in `LoadEnded`.
constexpr std::size_t kTimelineBytesPerStep = 256 * 1024;
// The speeds play offers.
constexpr std::array<int, 10> kSpeeds{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

// "0:01:02.5": the clock of play.
QString clockText(double seconds) {
    // Negative, infinite and NaN seconds show a dash instead of a time.
    if (!std::isfinite(seconds) || seconds < 0) {
        return QStringLiteral("–");
    }
    // For 62.46 s: 625 tenths; 625 / 36000 = 0 hours, 625 / 600 % 60 = 1 minute, 625 / 10 % 60 = 2
    // seconds, 625 % 10 = 5, giving "0:01:02.5". Hours do not wrap.
    const auto tenths = static_cast<long long>(std::llround(seconds * 10));
    return QStringLiteral("%1:%2:%3.%4")
        .arg(tenths / 36000)
        .arg(tenths / 600 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

// These are the keys that move the caret by a line, a page or to an end. They stop play, and in
// the picture they are passed on to the text.
bool isStepKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

// The object name lets the action be found by name. With the default argument, the action has no
// shortcut.
QAction* addNamed(QMenu* menu, const char* name, const QString& text,
                  const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

Teaching::Teaching(const Parts& parts)
    : QObject(parts.window),
      parts_(parts),
      timeline_(std::make_unique<ProgramTimeline>(parts.document->Geometry())),
      timelineBuild_(std::make_unique<SlicedTask>()) {
    // `player_` is created before `BuildViewMenu`, because the speed items read
    // `player_->Speed()`. `BuildViewMenu` runs before `ApplyTextSettings`, because it creates the
    // two actions that `ApplyTextSettings` reads.
    ProgramDocument& document = *parts_.document;
    blockWindow_ = new BlockWindow(parts_.window, [this](int line) { return ExplainLine(line); });
    player_ = new ProgramPlayer(this, document.Geometry(), *timeline_);
    player_->setObjectName(QStringLiteral("programPlayer"));
    connect(player_, &ProgramPlayer::blockReached, this, &Teaching::PlayTo);
    connect(player_, &ProgramPlayer::toolMoved, this, &Teaching::ShowTool);
    playClock_ = new QLabel(parts_.clockPanel);
    playClock_->setObjectName(QStringLiteral("playClock"));
    // The clock stays hidden until play starts or a speed is chosen.
    playClock_->setGeometry(630, 8, 260, 24);
    playClock_->hide();

    // During a load the document signals in this order: `aboutToLoad` empties the timeline,
    // `textRead` gives it the text, and `loadEnded` starts its build.
    connect(&document, &ProgramDocument::aboutToLoad, this, &Teaching::ProgramGoes);
    connect(&document, &ProgramDocument::textRead, this, &Teaching::TextRead);
    connect(&document, &ProgramDocument::loadEnded, this, &Teaching::LoadEnded);
    connect(&document, &ProgramDocument::currentBlockChanged, this,
            [this](const BlockChange& change) { FollowCurrentBlock(change.to); });
    // Choosing a line in the results, pressing on the picture and entering edit mode each stop
    // play.
    connect(parts_.results, &ResultsWindow::lineChosen, player_, &ProgramPlayer::Stop);
    connect(parts_.picture, &PathPicture::drawn, this, &Teaching::PlaceToolMark);
    connect(parts_.image, &ImageView::mousePressed, player_, &ProgramPlayer::Stop);
    connect(parts_.edit, &EditSession::editModeEntered, player_, &ProgramPlayer::Stop);

    // The picture takes the keys once clicked, so that Space plays there; a click or a key that
    // moves the caret stops play, and a tooltip on a line of the text tells its block.
    parts_.image->setFocusPolicy(Qt::ClickFocus);
    // The editor's viewport is watched only for tooltips. Key presses are handled only for the
    // text and the picture.
    for (QObject* watched : std::array<QObject*, 4>{parts_.text, parts_.text->viewport(),
                                                    parts_.image, parts_.editor->viewport()}) {
        watched->installEventFilter(this);
    }
    BuildViewMenu();
    ApplyTextSettings();
    parts_.text->SetCommentStart([&document](int row) {
        // A row inside a "/*" comment that the row before left open, as the interpreter read it.
        const kNcGeometry& geometry = document.Geometry();
        // Rows are counted from 1, and row 1 is never inside a comment. The bound check keeps
        // `CommentState` within the interpreted blocks, so a row past them reads as not inside a
        // comment.
        return row >= 2 && row - 1 < geometry.BlockCount() && geometry.CommentState(row - 1) == 2;
    });
}

Teaching::~Teaching() = default;

void Teaching::StopPlay() {
    player_->Stop();
}

void Teaching::BuildViewMenu() {
    QMenu* menu = viewMenu(*parts_.window, *parts_.fileMenu);
    menu->addSeparator();
    QAction* block = addNamed(menu, "actionBlock", QStringLiteral("Block..."),
                              QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(block, &QAction::triggered, blockWindow_, [this] {
        blockWindow_->ShowLine(parts_.document->CurrentBlock());
        blockWindow_->ShowAndActivate();
    });
    QAction* play =
        addNamed(menu, "actionPlay", QStringLiteral("Play/Pause"), QKeySequence(Qt::Key_Space));
    // Space plays only while the picture has the keys; the text and the editor keep theirs.
    play->setShortcutContext(Qt::WidgetShortcut);
    // A widget shortcut fires only on a widget that holds the action, so the action is added to
    // the picture.
    parts_.image->addAction(play);
    connect(play, &QAction::triggered, this, &Teaching::TogglePlay);
    QMenu* speeds = menu->addMenu(QStringLiteral("Play Speed"));
    speeds->setObjectName(QStringLiteral("menuPlaySpeed"));
    auto* speedGroup = new QActionGroup(speeds);
    // The group makes the speeds exclusive, and the item for the player's present speed starts
    // checked. Choosing a speed also shows the clock, even when play is stopped.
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
    menu->addSeparator();
    lineNumbers_ = addNamed(menu, "actionLineNumbers", QStringLiteral("Line Numbers"));
    lineNumbers_->setCheckable(true);
    lineNumbers_->setChecked(AppSettings::LineNumbers());
    // Each toggle is saved to the settings and applied to both texts.
    connect(lineNumbers_, &QAction::toggled, this, [this](bool on) {
        AppSettings::SetLineNumbers(on);
        ApplyTextSettings();
    });
    syntaxColours_ = addNamed(menu, "actionSyntaxColours", QStringLiteral("Syntax Colours"));
    syntaxColours_->setCheckable(true);
    syntaxColours_->setChecked(AppSettings::SyntaxColours());
    connect(syntaxColours_, &QAction::toggled, this, [this](bool on) {
        AppSettings::SetSyntaxColours(on);
        ApplyTextSettings();
    });
}

// The text view and the editor always get the same two settings.
void Teaching::ApplyTextSettings() {
    const bool numbers = lineNumbers_->isChecked();
    const bool colours = syntaxColours_->isChecked();
    parts_.text->SetLineNumbersShown(numbers);
    parts_.text->SetSyntaxColours(colours);
    parts_.editor->SetLineNumbersShown(numbers);
    parts_.editor->SetSyntaxColours(colours);
}

bool Teaching::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A press in the text view also changes the current block, which play does not own.
    if (type == QEvent::MouseButtonPress && watched == parts_.text->viewport()) {
        player_->Stop();
    } else if (type == QEvent::KeyPress && (watched == parts_.text || watched == parts_.image)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isStepKey(key->key())) {
            player_->Stop();
            if (watched == parts_.image) {
                // The picture has no caret: the text steps, and keeps the keys after.
                parts_.text->setFocus();
                // The copy goes to the text, and returning true consumes the original key. Focus
                // moves to the text first, so later keys reach it directly.
                QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(parts_.text, &again);
                return true;
            }
        }
    } else if (type == QEvent::ToolTip) {
        return ShowLineTip(watched, event);
    }
    return QObject::eventFilter(watched, event);
}

// Returns false for any object other than the two viewports, which keeps their default tooltip
// handling. For a viewport it returns true even when there is nothing to say, and hides any old
// tip. Both ways of finding the line count from 1, and no explanation is given while a load runs.
bool Teaching::ShowLineTip(QObject* watched, QEvent* event) {
    const bool inText = watched == parts_.text->viewport();
    if (!inText && watched != parts_.editor->viewport()) {
        return false;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const int line = inText ? parts_.text->RowAt(help->pos())
                            : parts_.editor->cursorForPosition(help->pos()).blockNumber() + 1;
    const QString words = line > 0 && !parts_.document->IsLoading() ? ExplainLine(line) : QString();
    if (words.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), words, static_cast<QWidget*>(watched));
    }
    return true;
}

QString Teaching::ExplainLine(int line) {
    const ProgramDocument& document = *parts_.document;
    // A current block of 0 gives no explanation.
    if (line < 1 || document.CurrentBlock() == 0) {
        return {};
    }
    // The rapid rate is read from the results on each call, and the timeline is built through the
    // asked line right away, so a tooltip does not wait for the background build.
    const double rapidRate = parts_.results->RapidRate();
    timeline_->SetRapidRate(rapidRate);
    timeline_->BuildThrough(line);
    const BlockExplainer explainer(document.Geometry(), timeline_->Path(), timeline_->Variables(),
                                   parts_.results->Findings(), rapidRate);
    const std::string written = parts_.text->RowText(line).toStdString();
    const BlockExplanation explanation = explainer.Explain(line, written);
    std::string text = Explained(ExplainText::HeadingLine, {std::to_string(line), written})
                           .append("\n")
                           .append(ExplanationText(explanation));
    const ProgramClock& clock = timeline_->Clock();
    // The time span is added only when the clock has timed past this line and the explanation
    // carries seconds.
    if (line < clock.TimedBlocks() && explanation.seconds) {
        text.append(Explained(ExplainText::RunsFromTo, {ExplainDuration(clock.StartOf(line)),
                                                        ExplainDuration(clock.EndOf(line))}))
            .append("\n");
    }
    return QString::fromStdString(text);
}

void Teaching::ProgramGoes() {
    // The timeline reads the text of the program that is about to go.
    timelineBuild_->Cancel();
    timeline_->Reset({});
    player_->Stop();
    toolAt_.reset();
    parts_.image->SetToolMark(std::nullopt);
    playClock_->hide();
}

// The timeline starts over on the new text, and the Block window shows the current block again.
void Teaching::TextRead() {
    timeline_->Reset(parts_.document->Text());
    blockWindow_->ShowLine(parts_.document->CurrentBlock());
}

void Teaching::LoadEnded() {
    // Nothing is built when a newer load is already running or when the open failed. The build's
    // completion callback does nothing.
    if (parts_.document->IsLoading() || !parts_.document->OpenError().empty()) {
        return;
    }
    // Built from the event loop, so that a tooltip, the Block window and play find it ready.
    timelineBuild_->Start(
        [this] {
            timeline_->SetRapidRate(parts_.results->RapidRate());
            return timeline_->Step(kTimelineBlocksPerStep, kTimelineBytesPerStep);
        },
        [] {});
}

void Teaching::FollowCurrentBlock(int line) {
    // Play moves the current block itself; anything else stops it.
    if (player_->IsPlaying() && line != player_->Block()) {
        player_->Stop();
    }
    blockWindow_->ShowLine(line);
}

// Play needs a finished load, view mode, at least two blocks and a current block other than 0. It
// starts from the current block.
void Teaching::TogglePlay() {
    if (player_->IsPlaying()) {
        player_->Stop();
        return;
    }
    const ProgramDocument& document = *parts_.document;
    if (document.IsLoading() || parts_.edit->EditorShown() ||
        document.Geometry().BlockCount() < 2 || document.CurrentBlock() == 0) {
        return;
    }
    player_->Play(document.CurrentBlock());
    ShowPlayClock(player_->Seconds());
}

void Teaching::PlayTo(int line) {
    ProgramDocument& document = *parts_.document;
    // Lines outside 1 to the text's line count, and the current block itself, are ignored.
    if (line == document.CurrentBlock() || line < 1 || line > lineCount(*parts_.text)) {
        return;
    }
    document.StepBlocks(document.CurrentBlock(), line);
    // The text shows the block playing; an arrow key after play steps on from it.
    parts_.text->SetCaret(line);
}

// The tool's position is kept so the mark can be placed again after every redraw through `drawn`.
void Teaching::ShowTool(Point3 at, double seconds) {
    toolAt_ = at;
    PlaceToolMark();
    ShowPlayClock(seconds);
}

void Teaching::ShowPlayClock(double seconds) {
    const ProgramClock& clock = timeline_->Clock();
    // The total is shown only once the clock has timed past the last block. For 101 blocks, that
    // means more than 100 timed blocks; until then an ellipsis is shown while the build goes on.
    const int last = parts_.document->Geometry().BlockCount() - 1;
    const QString total =
        clock.TimedBlocks() > last ? clockText(clock.EndOf(last)) : QStringLiteral("…");
    playClock_->setText(
        QStringLiteral("×%1  %2 / %3").arg(player_->Speed()).arg(clockText(seconds), total));
    playClock_->show();
}

// The mark's pixel depends on the picture's current view, so it is worked out again each time the
// picture is drawn. With no tool position, the mark is removed.
void Teaching::PlaceToolMark() {
    if (!toolAt_) {
        parts_.image->SetToolMark(std::nullopt);
        return;
    }
    parts_.image->SetToolMark(parts_.picture->PixelOf(*toolAt_));
}

}  // namespace tolvex
