#include "ui/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "ui/about_box.h"
#include "ui/app_settings.h"
#include "ui/block_info_panel.h"
#include "ui/document/edit_session.h"
#include "ui/document/file_watch.h"
#include "ui/document/program_document.h"
#include "ui/editor_helpers.h"
#include "ui/help_text.h"
#include "ui/image_view.h"
#include "ui/path_pointer.h"
#include "ui/program_text_view.h"
#include "ui/results_window.h"
#include "ui/save_file_ops.h"
#include "ui/standard_colors.h"
#include "ui/views/busy_cursor.h"
#include "ui/views/path_picture.h"
#include "ui/web_page.h"
#include "util/text.h"

#include "tolvex_version.h"

namespace tolvex {

namespace {

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

}  // namespace

TTolvex_Form1::TTolvex_Form1(QWidget* parent)
    : QMainWindow(parent), document_(std::make_unique<ProgramDocument>()) {
    SetupControls(*this);
    fileMenu_.SetupMenu(*this, About1);
    panel_ = std::make_unique<BlockInfoPanel>(BlockInfoPanel::Controls{
        pnlGCode, pnlG90, pnlG40, leditX, leditY, leditZ, leditCX, leditCY, leditR});
    picture_ = std::make_unique<PathPicture>(*Image1, *document_);
    edit_ =
        std::make_unique<EditSession>(*document_, *reditNcFile, *reditNcFileEditor, *pnlText, this);
    watch_ = std::make_unique<FileWatch>(*document_);
    results_ = new ResultsWindow(this);
    setWindowTitle(windowTitle() + QStringLiteral(" Ver") + QLatin1String(kTolvexVersion) +
                   QStringLiteral(" "));
    setAcceptDrops(true);
    ConnectControls();
    ConnectDocument();
    ConnectFileMenu();
    FormCreate();
    RestoreWindowSettings();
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
    connect(Splitter1, &QSplitter::splitterMoved, this, &TTolvex_Form1::Splitter1Moved);
    connect(About1, &QAction::triggered, this, &TTolvex_Form1::About1Click);
    connect(Help1, &QAction::triggered, this, &TTolvex_Form1::Help1Click);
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
    for (QObject* watched :
         std::initializer_list<QObject*>{reditNcFile, reditNcFile->viewport(),
                                         reditNcFileEditor->viewport(), Panel3, imgIcon}) {
        watched->installEventFilter(this);
    }
    connect(reditNcFile, &ProgramTextView::caretClicked, this,
            &TTolvex_Form1::reditNcFileMouseDown);
    connect(
        Image1, &ImageView::mousePressed, this,
        [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(x, y); });
    connect(Image1, &ImageView::mouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); });
    connect(Image1, &ImageView::mouseLeft, this, &TTolvex_Form1::Image1MouseLeave);
    connect(Image1, &ImageView::wheelTurned, this,
            [this](int delta, Qt::KeyboardModifiers, QPoint) { FormMouseWheel(delta); });
    new PathPointer(Image1, PathPointer::Hooks{
                                [this](QPoint pixel) { return BlockAtPixel(pixel); },
                                [this](int block) { return reditNcFile->RowText(block); },
                                [this](int block) { StepToLine(block); },
                            });
    connect(results_, &ResultsWindow::lineChosen, this, [this](int line) {
        if (!document_->IsLoading()) {
            StepToLine(line);
        }
    });
}

void TTolvex_Form1::ConnectDocument() {
    const ProgramDocument* document = document_.get();
    connect(document, &ProgramDocument::aboutToLoad, this, &TTolvex_Form1::LoadStarted);
    connect(document, &ProgramDocument::textRead, this, &TTolvex_Form1::LoadTextRead);
    connect(document, &ProgramDocument::loadEnded, this, &TTolvex_Form1::LoadEnded);
    connect(document, &ProgramDocument::currentBlockChanged, this,
            &TTolvex_Form1::FollowCurrentBlock);
    connect(document, &ProgramDocument::elementsBuilt, this, [this](bool anyArcFailed) {
        // What a full redraw would have shown, had it built them.
        if (anyArcFailed) {
            panel_->SetArcEditsColor(clYellow);
        }
    });
    connect(document, &ProgramDocument::analysed, this, [this](const ProgramAnalysis& analysis) {
        results_->ShowAnalysis(analysis);
        if (!analysis.findings.empty()) {
            results_->ShowBeside();
        }
    });
    connect(document, &ProgramDocument::statisticsChanged, results_,
            &ResultsWindow::ShowStatistics);
    // The rate is kept between runs.
    document_->SetRapidRate(AppSettings::RapidRate());
    results_->SetRapidRate(document_->RapidRate());
    connect(results_, &ResultsWindow::rapidRateChosen, this, [this](double rate) {
        AppSettings::SetRapidRate(rate);
        document_->SetRapidRate(rate);
    });
    connect(edit_.get(), &EditSession::fillingStarted, this,
            [this] { ShowAbortButton(QStringLiteral("図形処理中：強制終了")); });
    connect(edit_.get(), &EditSession::editorShown, this, [this] {
        bbtnAbort->hide();
        OpenPendingPath();
    });
    connect(edit_.get(), &EditSession::saved, this, [this] {
        ShowFileName();
        watch_->WatchFileInView();
    });
    connect(watch_.get(), &FileWatch::changedElsewhere, this, &TTolvex_Form1::FileInViewChanged);
}

void TTolvex_Form1::FormCreate() {
    lastWidth = width();
    lastHeight = height();
    bbtnReplace->hide();
}

void TTolvex_Form1::SetCommandLinePath(const std::string& path, int line) {
    commandLinePath_ = path;
    commandLineLine_ = line;
}

const kNcGeometry& TTolvex_Form1::NcGeometry() const {
    return document_->Geometry();
}

const QImage& TTolvex_Form1::Picture() const {
    return Image1->image();
}

int TTolvex_Form1::CurrentLine() const {
    return document_->CurrentBlock();
}

int TTolvex_Form1::PreviousLine() const {
    return document_->PreviousBlock();
}

double TTolvex_Form1::ViewScale() const {
    return picture_->Viewport().Scale();
}

kPoint TTolvex_Form1::ViewCentre() const {
    return picture_->Viewport().Centre();
}

bool TTolvex_Form1::IsLoading() const {
    return document_->IsLoading() || edit_->IsFilling();
}

bool TTolvex_Form1::IsAnalysing() const {
    return document_->IsAnalysing();
}

bool TTolvex_Form1::IsPartlyLoaded() const {
    return document_->IsPartlyLoaded();
}

const std::string& TTolvex_Form1::WorkFilePath() const {
    return edit_->WorkFilePath();
}

void TTolvex_Form1::SetSaveFileOps(SaveFileOps ops) {
    edit_->SetSaveFileOps(std::move(ops));
}

bool TTolvex_Form1::HasUnsavedEdits() const {
    return edit_->HasUnsavedEdits();
}

void TTolvex_Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !firstShown_) {
        firstShown_ = true;
        // Once the layout has given the picture its size: the axes, then the command-line
        // file, opened while the window is on the screen so the user sees the load.
        QTimer::singleShot(0, this, [this] {
            if (!IsLoading()) {
                RedrawThroughCurrentBlock();
            }
            FormActivate();
        });
        return;
    }
    QTimer::singleShot(0, this, &TTolvex_Form1::FormActivate);
}

void TTolvex_Form1::FormActivate() {
    if (commandLinePath_.empty()) {
        return;
    }
    // Opened once: later activations leave the file in view alone.
    const std::string path = std::exchange(commandLinePath_, std::string());
    if (commandLineLine_ > 0) {
        OpenNcFileAt(path, commandLineLine_);
    } else {
        OpenNcFile(path);
    }
}

void TTolvex_Form1::closeEvent(QCloseEvent* event) {
    if (!edit_->MaybeSave()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TTolvex_Form1::FormClose() {
    // Stops a running load or fill; the working copy's private folder goes with the window.
    SaveWindowSettings();
    document_->Close();
    loadCursor_.reset();
    watch_->Stop();
    if (edit_->IsFilling()) {
        edit_->StopEditorBuild();
    }
    bbtnAbort->hide();
    edit_->RemoveWorkingCopy();
}

void TTolvex_Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TTolvex_Form1::FormResize() {
    // A closed window is hidden: its size no longer matters.
    if (!isVisible()) {
        return;
    }
    ++resizeCount;
    // Large programs redraw on fewer resize events: every (size in kB / 15 + 1)-th one.
    long long k = 1;
    const std::string& path = document_->Path();
    if (isRegularFile(path)) {
        std::error_code error;
        const auto size = std::filesystem::file_size(std::filesystem::u8path(path), error);
        k = error ? 1 : static_cast<long long>(size / 1000);
    }
    const int outerWidth = width();
    const int outerHeight = height();
    const int change = std::abs((outerWidth - lastWidth) + (outerHeight - lastHeight));
    if (k / 15 < resizeCount) {
        resizeCount = 0;
        editMouseX->setText(QString::fromStdString(intToText(outerWidth, 3)));
        editMouseY->setText(QString::fromStdString(intToText(outerHeight, 3)));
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

void TTolvex_Form1::RestoreWindowSettings() {
    const QByteArray geometry = AppSettings::WindowGeometry();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    }
    const QByteArray splitter = AppSettings::SplitterState();
    if (!splitter.isEmpty()) {
        Splitter1->restoreState(splitter);
    }
}

void TTolvex_Form1::SaveWindowSettings() const {
    AppSettings::SaveWindow(saveGeometry(), Splitter1->saveState());
}

void TTolvex_Form1::bbtnAbortClick() {
    // Stops the running load only: the blocks read so far are fitted and drawn. A fill of the
    // editor stops and check mode is back.
    if (document_->IsLoading()) {
        document_->StopLoad();
    } else if (edit_->IsFilling()) {
        edit_->StopEditorBuild();
        BackToCheckMode();
    }
}

void TTolvex_Form1::About1Click() {
    showAboutBox(this);
}

void TTolvex_Form1::Help1Click() {
    showHelp(this);
}

void TTolvex_Form1::Panel3Click() {
    openWebPage();
    edit_->FocusProgramText();
}

}  // namespace tolvex
