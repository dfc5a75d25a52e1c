#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "nc/program_loader.h"
#include "toolpath/path_builder.h"
#include "toolpath/path_render.h"
#include "toolpath/view_fit.h"
#include "ui/about_box.h"
#include "ui/app_settings.h"
#include "ui/block_info_panel.h"
#include "ui/editor_helpers.h"
#include "ui/help_text.h"
#include "ui/image_view.h"
#include "ui/line_index.h"
#include "ui/load_runner.h"
#include "ui/message_box.h"
#include "ui/program_editor.h"
#include "ui/program_saver.h"
#include "ui/program_text_view.h"
#include "ui/qpainter_surface.h"
#include "ui/sliced_task.h"
#include "ui/standard_colors.h"
#include "ui/web_page.h"
#include "ui/working_copy.h"
#include "util/file_helpers.h"
#include "util/program_file.h"
#include "util/text.h"

#include "tolvex_version.h"

namespace tolvex {

namespace {

constexpr Color kWhite = 0xFFFFFF;
const QString kLoadingCaption = QStringLiteral("図形処理中：強制終了");

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

}  // namespace

TTolvex_Form1::TTolvex_Form1(QWidget* parent)
    : QMainWindow(parent),
      geometry_(std::make_unique<kNcGeometry>("(", ")", "", "", "", "")),
      canvas(std::make_unique<kCanvas>()),
      loadRunner_(std::make_unique<LoadRunner>()),
      saver_(std::make_unique<ProgramSaver>()) {
    BuildControls();
    panel_ = std::make_unique<BlockInfoPanel>(BlockInfoPanel::Controls{
        pnlGCode, pnlG90, pnlG40, leditX, leditY, leditZ, leditCX, leditCY, leditR});
    setWindowTitle(windowTitle() + QStringLiteral(" Ver") + QLatin1String(kTolvexVersion) +
                   QStringLiteral(" "));
    setAcceptDrops(true);
    ConnectControls();
    FormCreate();
    RestoreWindowSettings();
}

TTolvex_Form1::~TTolvex_Form1() {
    StopBackgroundWork();
    // The view and the editor's filler read the load's text, which goes with the members
    // before the child widgets go.
    editorFiller_.reset();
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
    connect(Splitter1, &QSplitter::splitterMoved, this, &TTolvex_Form1::Splitter1Moved);
    connect(About1, &QAction::triggered, this, &TTolvex_Form1::About1Click);
    connect(Help1, &QAction::triggered, this, &TTolvex_Form1::Help1Click);
    reditNcFile->viewport()->installEventFilter(this);
    reditNcFile->installEventFilter(this);
    reditNcFileEditor->viewport()->installEventFilter(this);
    connect(reditNcFile, &ProgramTextView::caretClicked, this,
            &TTolvex_Form1::reditNcFileMouseDown);
    connect(loadRunner_.get(), &LoadRunner::textRead, this, &TTolvex_Form1::LoadTextRead);
    connect(loadRunner_.get(), &LoadRunner::ended, this, &TTolvex_Form1::LoadEnded);
    ConnectEditControls();
    BuildFileMenu();
    BuildResults();
    connect(
        Image1, &ImageView::mousePressed, this,
        [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(x, y); });
    connect(Image1, &ImageView::mouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); });
    connect(Image1, &ImageView::mouseLeft, this, &TTolvex_Form1::Image1MouseLeave);
    connect(Image1, &ImageView::wheelTurned, this,
            [this](int delta, Qt::KeyboardModifiers, QPoint) { FormMouseWheel(delta); });
    BuildTeaching();
}

void TTolvex_Form1::FormCreate() {
    lastWidth = width();
    lastHeight = height();
    closing = false;
    bbtnReplace->hide();
    workingCopy_ = std::make_unique<WorkingCopy>();
    workFilePath = workingCopy_->path();
}

void TTolvex_Form1::SetCommandLinePath(const std::string& path, int line) {
    commandLinePath_ = path;
    commandLineLine_ = line;
}

const QImage& TTolvex_Form1::Picture() const {
    return Image1->image();
}

void TTolvex_Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !firstShown_) {
        firstShown_ = true;
        // Once the layout has given the picture its size: the axes, then the command-line
        // file, opened while the window is on the screen so the user sees the load.
        QTimer::singleShot(0, this, [this] {
            if (!loading_) {
                RedrawThroughCurrentBlock();
            }
            FormActivate();
        });
        return;
    }
    QTimer::singleShot(0, this, &TTolvex_Form1::FormActivate);
}

void TTolvex_Form1::FormActivate() {
    if (commandLineOpened_ || commandLinePath_.empty()) {
        return;
    }
    commandLineOpened_ = true;
    if (commandLineLine_ > 0) {
        OpenNcFileAt(commandLinePath_, commandLineLine_);
    } else {
        OpenNcFile(commandLinePath_);
    }
}

void TTolvex_Form1::closeEvent(QCloseEvent* event) {
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TTolvex_Form1::FormClose() {
    // Stops a running load or build. The working copy's private folder goes with the window.
    closing = true;
    SaveWindowSettings();
    loadRunner_->Cancel();
    if (buildingEditor_) {
        StopEditorBuild(false);
    }
    workingCopy_->remove();
}

void TTolvex_Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TTolvex_Form1::FormResize() {
    if (closing || !panel_) {
        return;
    }
    ++resizeCount;
    // Large programs redraw on fewer resize events: every (size in kB / 15 + 1)-th one.
    long long k = 1;
    if (isRegularFile(ncFilePath)) {
        std::error_code error;
        const auto size = std::filesystem::file_size(std::filesystem::u8path(ncFilePath), error);
        k = error ? 1 : static_cast<long long>(size / 1000);
    }
    const int outerWidth = width();
    const int outerHeight = height();
    const int change = std::abs((outerWidth - lastWidth) + (outerHeight - lastHeight));
    if (k / 15 < resizeCount) {
        resizeCount = 0;
        editMouseX->setText(qText(intToText(outerWidth, 3)));
        editMouseY->setText(qText(intToText(outerHeight, 3)));
        RedrawThroughCurrentBlock();
    }
    lastWidth = outerWidth;
    lastHeight = outerHeight;
    if (change != 0) {
        btnReDrow->setEnabled(true);
    }
}

void TTolvex_Form1::Splitter1Moved() {
    btnScaleClick();
}

void TTolvex_Form1::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    if (mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void TTolvex_Form1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    // The drop is finished first; the load then runs from the event loop, not inside the
    // drag-and-drop machinery.
    const std::string path = urls.first().toLocalFile().toStdString();
    QTimer::singleShot(0, this, [this, path] { LoadDroppedFile(path); });
}

void TTolvex_Form1::LoadDroppedFile(const std::string& path) {
    raise();
    activateWindow();
    OpenNcFile(path);
}

bool TTolvex_Form1::eventFilter(QObject* watched, QEvent* event) {
    if (TeachingEvent(watched, event)) {
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == reditNcFile) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down on the last line has no block to go to: the caret, the red line and the panels
        // stay, rather than the caret going on to the empty line below the text.
        if (key == Qt::Key_Down && caretLine(*reditNcFile) >= lineCount(*reditNcFile)) {
            return true;
        }
        // The step comes first; the view then moves its caret itself.
        reditNcFileKeyDown(key);
    } else if (event->type() == QEvent::Wheel &&
               (watched == reditNcFile->viewport() || watched == reditNcFileEditor->viewport())) {
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == Panel3 || watched == imgIcon)) {
        Panel3Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TTolvex_Form1::OpenNcFile(const std::string& path) {
    if (IsLoading()) {
        // The running load or build stops first (an update's load runs on); this path follows.
        pendingPath_ = path;
        if (buildingEditor_) {
            StopEditorBuild(false);
            OpenPendingPath();
        } else if (loadPurpose_ == LoadPurpose::Open) {
            loadRunner_->Cancel();
        }
        return;
    }
    if (!MaybeSave()) {
        return;
    }
    OpenOnce(path);
}

bool TTolvex_Form1::OpenPendingPath() {
    if (!pendingPath_ || IsLoading()) {
        return false;
    }
    const std::string next = *pendingPath_;
    pendingPath_.reset();
    OpenNcFile(next);
    return true;
}

void TTolvex_Form1::OpenOnce(const std::string& path) {
    // A folder stands for the program file in it.
    ncFilePath = ProgramFileOf(path);
    reloadedUnsaved_ = false;
    partlyLoaded_ = false;
    ShowFileName();
    ClearForLoad();
    LoadProgram(ncFilePath, LoadPurpose::Open);
}

// The interpreter, the picture and the program text start empty for every program read in;
// the interpreter is left reset with the load's markers also when the file cannot be read.
void TTolvex_Form1::ClearForLoad() {
    // The elements and the analysis are of the program that goes now.
    StopBackgroundWork();
    geometry_->Reset();
    SetLoadCommentMarkers(*geometry_);
    if (surface_) {
        canvas->Clear(kWhite);
        Image1->showImage();
    }
    // The view lets go of the last text before the load drops it; the new text comes into
    // the view, and into the editor only when its load has ended whole.
    reditNcFile->Clear();
    reditNcFileEditor->clear();
    reditNcFileEditor->document()->setModified(false);
    pnlText->setCurrentWidget(reditNcFile);
}

void TTolvex_Form1::LoadProgram(const std::string& path, LoadPurpose purpose) {
    StopBackgroundWork();
    loadPurpose_ = purpose;
    pathDrawing_.Invalidate();
    partlyLoaded_ = false;
    // The abort button, closing the window and another open each stop the load; the blocks
    // read so far stay.
    abortRequested = false;
    loading_ = true;
    ShowAbortButton(kLoadingCaption);
    loadRunner_->Start(path, *geometry_);
}

void TTolvex_Form1::LoadTextRead() {
    const LineIndex& lines = loadRunner_->Lines();
    reditNcFile->SetText(loadRunner_->Text(), lines);
    // Lines shown in part must never be edited and saved over the file. A load stopped early
    // is refused with a message instead (see RefusePartlyLoaded).
    linesShownInPart_ = lines.LongestRow() > kLongestShownLine;
    rbtnEdit->setEnabled(!linesShownInPart_);
    bbtnReplace->setEnabled(!linesShownInPart_);
    prevLine = 1;
    curLine = 1;
    caretToTop(*reditNcFile);
    pathDrawing_.Invalidate();
    pathDrawing_.Reserve(lines.LineCount() + 1);
}

void TTolvex_Form1::LoadEnded() {
    loading_ = false;
    const std::string& openError = loadRunner_->OpenError();
    partlyLoaded_ = openError.empty() && !loadRunner_->Finished();
    linesInterpreted_ = loadRunner_->LinesRead();
    linesInFile_ = loadRunner_->LineCount();
    ShowFileName();
    bbtnAbort->hide();
    if (loadPurpose_ == LoadPurpose::Open) {
        ncFileFormat_ = loadRunner_->Format();
        ncFileStamp_ = loadRunner_->Stamp();
    }
    if (!openError.empty()) {
        showOpenFailure(ncFilePath, openError);
        if (IsLoading()) {
            return;  // a file dropped while the box was up is loading
        }
    } else {
        FitView();
    }
    if (closing || OpenPendingPath()) {
        return;  // the window is going away, or a newer open replaces this one
    }
    BuildElements();
    const int errorLine = loadRunner_->CommentErrorLine();
    if (loadPurpose_ == LoadPurpose::Update) {
        bbtnReplace->show();
        btnReDrowClick();
        reditNcFile->setFocus();
        caretToTop(*reditNcFile);
        ReportCommentError(errorLine);
        ShowProgramResults();
        return;
    }
    btnReDrowClick();
    ReportCommentError(errorLine);
    ShowProgramResults();
    if (openError.empty()) {
        AppSettings::AddRecentFile(QString::fromStdString(ncFilePath));
    }
    declinedStamp_ = FileStamp{};
    WatchFileInView();
    if (lineAfterLoad_) {
        const int line = *lineAfterLoad_;
        lineAfterLoad_.reset();
        StepToLine(line);
    }
    if (rbtnEdit->isChecked() && openError.empty() && !partlyLoaded_ && !IsLoading()) {
        BuildEditor();
    }
}

// The file in view in the menu bar; a load that was stopped says so there, where the user
// looks for the name, because that text must not be taken for the program.
void TTolvex_Form1::ShowFileName() {
    QString caption = qText(ncFilePath);
    if (partlyLoaded_) {
        caption += QStringLiteral("  [partly loaded: %1 of %2 lines]")
                       .arg(linesInterpreted_)
                       .arg(linesInFile_);
    }
    menuFileName->setText(caption);
}

void TTolvex_Form1::ReportCommentError(int errorLine) {
    if (errorLine <= 0) {
        return;
    }
    caretToLine(*reditNcFile, errorLine);
    showMessage("コメント構文エラー");
}

void TTolvex_Form1::bbtnAbortClick() {
    // Stops the running load only: the blocks read so far are fitted and drawn. A build of
    // the editor stops and check mode stays.
    if (loading_) {
        abortRequested = true;
        loadRunner_->Stop();
    } else if (buildingEditor_) {
        StopEditorBuild(true);
    }
}

void TTolvex_Form1::FitView() {
    viewport_.Fit(*geometry_, Image1->width(), Image1->height());
    canvas->SetScale(viewport_.Scale());
}

void TTolvex_Form1::btnScaleClick() {
    ShowAbortButton(QStringLiteral("描画中！"));
    // Painted now, so the user sees it while the picture is drawn.
    bbtnAbort->repaint();
    viewport_.SetScale(std::fabs(textToNumber(cboxScale->currentText().toStdString(), 1)));
    canvas->SetScale(viewport_.Scale());
    if (surface_) {
        canvas->Clear(kWhite);
    }
    RedrawThroughCurrentBlock();
    cboxScale->setEditText(qText(realToText(canvas->Scale(), 3)));
    // Inside a load (a splitter move, a wheel step) the load's own button comes back.
    if (IsLoading()) {
        ShowAbortButton(kLoadingCaption);
    } else {
        bbtnAbort->hide();
    }
    FocusProgramText();
}

void TTolvex_Form1::bbtnResetClick() {
    FitView();
    ShowScale();
    btnScaleClick();
    FocusProgramText();
}

void TTolvex_Form1::RedrawThroughCurrentBlock() {
    DrawAll(curLine + 1);
}

void TTolvex_Form1::btnReDrowClick() {
    DrawAll(curLine);
}

void TTolvex_Form1::DrawAll(int bound) {
    // The painter on the old picture ends before the picture is replaced.
    surface_.reset();
    QImage& picture = Image1->resetImage();
    surface_ = std::make_unique<QPainterSurface>(picture);
    ShowScale();
    // The panel describes the block at the drawing's bound.
    ShowCompensation(bound);
    drawnBound_ = bound;
    BeginPathView(*canvas, *surface_, picture.width(), picture.height(), viewport_.View());
    DrawUnderPath();
    // While the blocks are still coming, or their elements being built, only what is drawn is
    // built now; the rest follows in slices.
    const bool anyArcFailed = loading_ || elementBuild_->IsRunning()
                                  ? pathDrawing_.PrepareBefore(*geometry_, bound)
                                  : pathDrawing_.Prepare(*geometry_);
    DrawPreparedPath(*canvas, bound, pathDrawing_, pens_);
    if (anyArcFailed) {
        panel_->SetArcEditsColor(clYellow);
    }
    BlockInfoPanel::SetTextColor(btnReDrow, clWindowText);
    btnReDrow->setEnabled(false);
    PlaceToolMark();
    Image1->showImage();
}

void TTolvex_Form1::SelectPen(StepPen pen) {
    if (pen == kEraser) {
        // Drawing in the background colour, wider, covers what the pen drew.
        canvas->color = canvas->backColor;
        canvas->width = 2;
        return;
    }
    const GPen& path = pens_[IndexOf(*pen)];
    canvas->Set(path.backColor, path.color, path.style, path.width);
}

void TTolvex_Form1::ShowBlockInfo() {
    // Lines a stopped load never interpreted have no block; the last one read is not theirs.
    if (partlyLoaded_ && curLine >= geometry_->BlockCount()) {
        panel_->Clear();
    } else {
        panel_->ShowBlockInfo(*geometry_, curLine);
    }
    emit currentLineChanged(curLine);
}

void TTolvex_Form1::ShowCompensation(int block) {
    if (partlyLoaded_ && block >= geometry_->BlockCount()) {
        panel_->ClearCompensation();
        return;
    }
    panel_->ShowCompensation(*geometry_, block);
}

void TTolvex_Form1::ShowAbortButton(const QString& caption) {
    bbtnAbort->setText(caption);
    bbtnAbort->show();
    bbtnAbort->raise();
}

void TTolvex_Form1::ShowScale() {
    cboxScale->setEditText(qText(realToText(viewport_.Scale(), 3)));
}

void TTolvex_Form1::reditNcFileMouseDown() {
    // While the file is read the view is empty: there is no line to go to yet.
    if (rbtnEdit->isChecked() || curLine == 0 ||
        loadRunner_->CurrentStage() == LoadRunner::Stage::Reading) {
        return;
    }
    const int old = curLine;
    const int clicked = caretLine(*reditNcFile);
    curLine = clicked;
    prevLine = old;
    rehighlight(*reditNcFile, old, clBlack, clRed);
    ShowBlockInfo();
    // The path through the clicked line; a click below the last line draws through that line.
    DrawAll(clicked <= lineCount(*reditNcFile) ? clicked + 1 : clicked);
}

void TTolvex_Form1::About1Click() {
    showAboutBox(this);
}

void TTolvex_Form1::Help1Click() {
    showHelp(this);
}

void TTolvex_Form1::Panel3Click() {
    openWebPage();
    FocusProgramText();
}

}  // namespace tolvex
