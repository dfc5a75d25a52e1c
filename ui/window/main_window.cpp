/*
 * Runs the main window. The constructor builds the controls and menus, creates the collaborating
 * objects over one ProgramDocument, and connects their signals to the window's handlers.
 * Dependencies fix the construction order: the picture needs the compensation view, navigation
 * needs the picture, and the current-block views need all of them. The first show opens any
 * command-line file, and resizes and wheel turns go to the redraw and navigation helpers. On
 * close, the edit session is asked whether to save before the document, the watcher and the
 * working copy are shut down.
 */
#include "ui/window/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QWheelEvent>

#include <initializer_list>

#include "files/save_file_ops.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/help_text.h"
#include "ui/dialogs/web_page.h"
#include "ui/document/file_watch.h"
#include "ui/views/block_info_panel.h"
#include "ui/views/busy_cursor.h"
#include "ui/views/compensation_view.h"
#include "ui/views/current_block_views.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/image_view.h"
#include "ui/views/path_pointer.h"
#include "ui/views/program_editor.h"
#include "ui/views/program_text_view.h"
#include "ui/views/results_window.h"
#include "ui/views/standard_colors.h"
#include "ui/views/text_stepping.h"
#include "ui/views/view_choice.h"
#include "ui/views/view_navigation.h"
#include "ui/views/window_placement.h"
#include "ui/window/app_settings.h"
#include "ui/window/comparison_menu.h"
#include "ui/window/file_drop.h"
#include "ui/window/finding_settings.h"
#include "ui/window/teaching.h"
#include "util/text.h"

#include "tolvex_version.h"

namespace tolvex {

TTolvex_Form1::TTolvex_Form1(QWidget* parent)
    : QMainWindow(parent), document_(std::make_unique<ProgramDocument>()), resizes_(QSize()) {
    // This creates every widget pointer that the steps below read.
    SetupControls(*this);
    fileMenu_.SetupMenu(*this, About1);
    panel_ = std::make_unique<BlockInfoPanel>(BlockInfoPanel::Controls{
        pnlGCode, pnlG90, pnlG40, leditX, leditY, leditZ, leditCX, leditCY, leditR});
    compensation_ = new CompensationView(this, fileMenu_.menuFile, fileMenu_.actionResults);
    picture_ = std::make_unique<PathPicture>(*Image1, *document_, *compensation_);
    navigation_ = std::make_unique<ViewNavigation>(
        *picture_, ViewNavigation::Controls{Image1, cboxScale, editMouseX, editMouseY});
    views_ = std::make_unique<CurrentBlockViews>(*document_, *reditNcFile, *panel_, *picture_,
                                                 *compensation_, *navigation_, *btnReDrow);
    // The window owns this object through its parent. The predicate is true only when no load
    // runs, check mode is on and a file is open.
    new ViewChoice(this, Image1, *picture_, *views_, [this] {
        return !IsLoading() && !rbtnEdit->isChecked() && !document_->Path().empty();
    });
    edit_ = std::make_unique<EditSession>(
        *document_, *reditNcFile, *reditNcFileEditor, *pnlText,
        EditSession::ModeControls{rbtnCheck, rbtnEdit, bbtnRead, bbtnReplace}, this);
    watch_ = new FileWatch(*document_, this);
    // The results open beside the window, clear of the block's boxes and the picture.
    results_ = new ResultsWindow(this, [this] {
        return screenRectOf({pnlGCode, pnlG40, leditX, leditR, pnlImage});
    });
    // Appends the version to the title that SetupControls set, so this must follow it.
    setWindowTitle(windowTitle() + QStringLiteral(" Ver") + QLatin1String(kTolvexVersion) +
                   QStringLiteral(" "));
    // The window is brought forward before the file opens, so the load is visible.
    new FileDrop(*this, [this](const std::string& path) {
        raise();
        activateWindow();
        OpenNcFile(path);
    });
    ConnectControls();
    ConnectDocument();
    ConnectFileMenu();
    // Kept in a member because the comparison menu's lambda stops its playback.
    teaching_ = new Teaching(Teaching::Parts{this, fileMenu_.menuFile, document_.get(), edit_.get(),
                                             reditNcFile, reditNcFileEditor, Image1, picture_.get(),
                                             results_, pnlBottom});
    new ComparisonMenu(ComparisonMenu::Parts{this, fileMenu_.menuFile, fileMenu_.actionResults,
                                             document_.get(), edit_.get(), picture_.get(), results_,
                                             [this] { teaching_->StopPlay(); },
                                             [this] { views_->RedrawThroughCurrentBlock(); }});
    FormCreate();
    // Size and splitter are restored last. While the window is still hidden, FormResize ignores
    // the resize this causes.
    AppSettings::RestoreWindow(*this, *Splitter1);
}

TTolvex_Form1::~TTolvex_Form1() {
    document_->Close();
    // The editor's filler and the view read the document's text, which goes before the widgets.
    edit_.reset();
    reditNcFile->Clear();
}

void TTolvex_Form1::ConnectControls() {
    connect(btnReDrow, &QPushButton::clicked, this, &TTolvex_Form1::btnReDrowClick);
    connect(btnScale, &QPushButton::clicked, this, &TTolvex_Form1::btnScaleClick);
    // Enter in the scale box does what SetScale does.
    connect(cboxScale->lineEdit(), &QLineEdit::returnPressed, this, &TTolvex_Form1::btnScaleClick);
    connect(bbtnReset, &QPushButton::clicked, this, &TTolvex_Form1::bbtnResetClick);
    connect(bbtnAbort, &QPushButton::clicked, this, &TTolvex_Form1::bbtnAbortClick);
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
    // Moving the splitter changes the picture's width, so the scale is applied again as SetScale
    // would.
    connect(Splitter1, &QSplitter::splitterMoved, this, &TTolvex_Form1::btnScaleClick);
    connect(About1, &QAction::triggered, this, [this] { showAboutBox(this); });
    connect(Help1, &QAction::triggered, this, [this] { showHelp(this); });
    // Checking either button, by hand or from code, runs the handler once, for the one checked.
    for (QRadioButton* mode : {rbtnCheck, rbtnEdit}) {
        connect(mode, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                rbtnEditClick();
            }
        });
    }
    connect(bbtnRead, &QPushButton::clicked, this, &TTolvex_Form1::bbtnReadClick);
    connect(bbtnReplace, &QPushButton::clicked, this, &TTolvex_Form1::bbtnReplaceClick);
    // Wheel turns over either text's viewport, and presses on the icon panel or its image, pass
    // through eventFilter below.
    for (QObject* watched : std::initializer_list<QObject*>{
             reditNcFile->viewport(), reditNcFileEditor->viewport(), Panel3, imgIcon}) {
        watched->installEventFilter(this);
    }
    stepping_ = new TextStepping(*reditNcFile, *document_, *views_,
                                 [this] { return rbtnEdit->isChecked(); });
    connect(navigation_.get(), &ViewNavigation::scaleStepped, this, &TTolvex_Form1::btnScaleClick);
    connect(navigation_.get(), &ViewNavigation::viewMoved, views_.get(),
            &CurrentBlockViews::RedrawThroughCurrentBlock);
    new PathPointer(Image1,
                    PathPointer::Hooks{
                        [this](QPoint pixel) {
                            // Only what the picture shows of the program in view.
                            const bool shown =
                                !IsLoading() && CurrentLine() > 0 && !rbtnEdit->isChecked();
                            return shown ? picture_->BlockAt(pixel) : std::nullopt;
                        },
                        [this](int block) { return reditNcFile->RowText(block); },
                        [this](int block) { StepToLine(block); },
                        [this](int block) { return compensation_->Note(NcGeometry(), block); },
                    });
    // A line chosen while a load runs is ignored; otherwise the view steps to it.
    connect(results_, &ResultsWindow::lineChosen, this, [this](int line) {
        if (!document_->IsLoading()) {
            StepToLine(line);
        }
    });
}

void TTolvex_Form1::ConnectDocument() {
    results_->Follow(*document_, [this] { return edit_->HasUnsavedEdits(); });
    // The findings shown are marked on the picture.
    connect(results_, &ResultsWindow::findingsShown, this, [this] {
        // The picture is redrawn only when MarkFindings returns true.
        if (!IsLoading() && picture_->MarkFindings(results_->Findings())) {
            views_->RedrawThroughCurrentBlock();
        }
    });
    // Connected before LoadStarted. On a direct connection, Qt calls slots in connection order, so
    // the compensation is invalidated before the window's own load handling runs.
    connect(document_.get(), &ProgramDocument::aboutToLoad, compensation_,
            &CompensationView::Invalidate);
    connect(compensation_, &CompensationView::changed, this, [this] {
        if (!IsLoading() && !document_->Path().empty()) {
            views_->DrawAll(picture_->DrawnBound());
        }
        // Reanalysis runs on every change, even when no picture is redrawn.
        ReanalyseWithSettings();
    });
    const ProgramDocument* document = document_.get();
    connect(document, &ProgramDocument::aboutToLoad, this, &TTolvex_Form1::LoadStarted);
    connect(document, &ProgramDocument::textRead, this, &TTolvex_Form1::LoadTextRead);
    connect(document, &ProgramDocument::loadEnded, this, &TTolvex_Form1::LoadEnded);
    const EditSession* edit = edit_.get();
    connect(edit, &EditSession::editModeEntered, picture_.get(), &PathPicture::Clear);
    // The abort button also stops filling the editor. It is hidden again when filling stops or the
    // editor is shown.
    connect(edit, &EditSession::fillingStarted, this,
            [this] { ShowAbortButton(QStringLiteral("図形処理中：強制終了")); });
    connect(edit, &EditSession::fillingStopped, bbtnAbort, &QWidget::hide);
    connect(edit, &EditSession::editorShown, this, [this] {
        bbtnAbort->hide();
        OpenPendingPath();
    });
    connect(edit, &EditSession::checkModeBack, this, [this](bool fileChanged) {
        // When the file changed, the reopen is posted to the event loop, so it runs after the mode
        // switch that emitted this signal returns. Otherwise an existing picture is only redrawn.
        if (fileChanged) {
            // Saved or discarded: what the file holds now is what is shown and drawn.
            QTimer::singleShot(0, this, [this] { OpenNcFile(document_->Path()); });
        } else if (picture_->HasPicture()) {
            views_->RedrawThroughCurrentBlock();
        }
    });
    connect(edit, &EditSession::saved, this, [this] {
        ShowFileName();
        // Saving rewrites the file, so the watch is set again on the file in view.
        watch_->WatchFileInView();
    });
    connect(watch_, &FileWatch::changedElsewhere, this, &TTolvex_Form1::FileInViewChanged);
}

void TTolvex_Form1::UseFindingSettings() {
    const std::span<const ToolOffset> tools = compensation_->Tools();
    // The machine comes from the stored settings with an empty second part. The tools are copied
    // from the compensation view's span into a vector for the document.
    document_->SetFindingSetup(SetupChoice{FindingSettings::Machine(), {}},
                               std::vector<ToolOffset>(tools.begin(), tools.end()));
}

void TTolvex_Form1::ReanalyseWithSettings() {
    UseFindingSettings();
    document_->Reanalyse();
}

void TTolvex_Form1::FormCreate() {
    // This is the baseline that ResizeRedraws compares each new size against.
    resizes_ = ResizeRedraws(size());
    bbtnReplace->hide();
}

void TTolvex_Form1::SetCommandLinePath(const std::string& path, int line) {
    // The path is only stored here; FormActivate opens it after the window is shown.
    commandLinePath_ = path;
    commandLineLine_ = line;
}

const QImage& TTolvex_Form1::Picture() const {
    return Image1->image();
}

void TTolvex_Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is restored
    // from minimized. Only the first show the program asks for runs the start-up below.
    if (!event->spontaneous() && !firstShown_) {
        firstShown_ = true;
        // Once the layout has given the picture its size: the axes, then the command-line
        // file, opened while the window is on the screen so the user sees the load.
        QTimer::singleShot(0, this, [this] {
            if (!IsLoading()) {
                views_->RedrawThroughCurrentBlock();
            }
            FormActivate();
        });
        return;
    }
    // Later shows only reach FormActivate, which returns at once after the command-line file has
    // been taken.
    QTimer::singleShot(0, this, &TTolvex_Form1::FormActivate);
}

void TTolvex_Form1::FormActivate() {
    // Empty after the first open, because the path is exchanged with an empty string below.
    if (commandLinePath_.empty()) {
        return;
    }
    // Opened once: later activations leave the file in view alone.
    const std::string path = std::exchange(commandLinePath_, std::string());
    // A line above 0 opens the file at that line; 0 or less opens it from the start.
    if (commandLineLine_ > 0) {
        OpenNcFileAt(path, commandLineLine_);
    } else {
        OpenNcFile(path);
    }
}

void TTolvex_Form1::closeEvent(QCloseEvent* event) {
    // When MaybeSave returns false, the user keeps the window: the close is ignored and nothing is
    // shut down.
    if (!edit_->MaybeSave()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TTolvex_Form1::FormClose() {
    // Stops a running load or fill; the working copy's private folder goes with the window.
    AppSettings::SaveWindow(*this, *Splitter1);
    // The window settings are saved above, while the geometry still holds. From here the document
    // closes, the load cursor is released and the watch stops.
    document_->Close();
    loadCursor_.reset();
    watch_->Stop();
    // The editor build is stopped only while a fill is running.
    if (edit_->IsFilling()) {
        edit_->StopEditorBuild();
    }
    edit_->RemoveWorkingCopy();
}

void TTolvex_Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Wheel events that no control took reach the window. The picture and the program text report
// their own, so that every event is counted once, wherever the mouse is.
void TTolvex_Form1::wheelEvent(QWheelEvent* event) {
    // childAt returns the deepest child under the point, or null where there is none. A turn
    // there, or over anything but the picture and the text, moves the view here.
    const QWidget* under = childAt(event->position().toPoint());
    if (under == nullptr || (under != Image1 && !pnlText->isAncestorOf(under))) {
        navigation_->FormMouseWheel(event->angleDelta().y());
    }
    QMainWindow::wheelEvent(event);
}

void TTolvex_Form1::FormResize() {
    // A closed window is hidden: its size no longer matters.
    if (!isVisible()) {
        return;
    }
    // Resized compares the new size and the file in view with what it last saw, and reports
    // whether to redraw and whether the size changed.
    const ResizeRedraws::Outcome outcome = resizes_.Resized(size(), document_->Path());
    if (outcome.redraw) {
        // On a redraw, the window's width and height, formatted by intToText with 3, are shown in
        // the mouse boxes.
        editMouseX->setText(QString::fromStdString(intToText(width(), 3)));
        editMouseY->setText(QString::fromStdString(intToText(height(), 3)));
        views_->RedrawThroughCurrentBlock();
    }
    if (outcome.sizeChanged) {
        // Once the size has changed, Redraw stays enabled; nothing here disables it again.
        btnReDrow->setEnabled(true);
    }
}

bool TTolvex_Form1::eventFilter(QObject* watched, QEvent* event) {
    // A wheel turn over either text's viewport is reported to navigation but not consumed, so the
    // text still scrolls.
    if (event->type() == QEvent::Wheel &&
        (watched == reditNcFile->viewport() || watched == reditNcFileEditor->viewport())) {
        navigation_->FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    }
    // A press on the icon panel or its image opens the web page, gives focus back to the program
    // text and is consumed.
    if (event->type() == QEvent::MouseButtonPress && (watched == Panel3 || watched == imgIcon)) {
        openWebPage();
        edit_->FocusProgramText();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TTolvex_Form1::bbtnAbortClick() {
    // Stops the running load only: the blocks read so far are fitted and drawn. A fill of the
    // editor stops and check mode is back.
    if (document_->IsLoading()) {
        document_->StopLoad();
    } else if (edit_->IsFilling()) {
        edit_->AbortFill();
    }
}

}  // namespace tolvex
