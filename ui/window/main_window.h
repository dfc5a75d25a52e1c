#pragma once

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>

#include "nc/nc_geometry.h"
#include "ui/document/edit_session.h"
#include "ui/document/program_document.h"
#include "ui/views/path_picture.h"
#include "ui/window/file_menu.h"
#include "ui/window/form_controls.h"
#include "ui/window/resize_redraws.h"
#include "util/plane_math.h"

class QPoint;

namespace tolvex {

class BlockInfoPanel;
class BusyCursor;
class CompensationView;
class CurrentBlockViews;
class FileWatch;
class ResultsWindow;
class Teaching;
class TextStepping;
class ViewNavigation;
struct FileStamp;

// The main window: the form's controls and their wiring. The program in view, its load and its
// current block are the document's; edit mode and saving the edit session's; watching the file
// the file watch's. The text view, the panels, the picture and the results follow the document.
class TTolvex_Form1 : public QMainWindow, private Form1Controls {
    Q_OBJECT

  public:
    explicit TTolvex_Form1(QWidget* parent = nullptr);
    ~TTolvex_Form1() override;

    // The command-line file or folder; opened once, when the window first shows, with `line`
    // (when above 0) as the current block.
    void SetCommandLinePath(const std::string& path, int line = 0);
    // Opens `path` and makes the block of `line` (the last one when past it) the current one.
    void OpenNcFileAt(const std::string& path, int line);

    const ProgramDocument& Document() const { return *document_; }
    const PathPicture& Drawing() const { return *picture_; }
    const kNcGeometry& NcGeometry() const { return document_->Geometry(); }
    const QImage& Picture() const;
    int CurrentLine() const { return document_->CurrentBlock(); }
    int PreviousLine() const { return document_->PreviousBlock(); }
    double ViewScale() const { return picture_->Viewport().Scale(); }
    kPoint ViewCentre() const { return picture_->Viewport().Centre(); }
    // A program is being loaded, or the editor of edit mode filled.
    bool IsLoading() const { return document_->IsLoading() || edit_->IsFilling(); }
    // The elements of the program in view, or its findings and statistics, are still being
    // worked out after its load.
    bool IsAnalysing() const { return document_->IsAnalysing(); }
    bool IsPartlyLoaded() const { return document_->IsPartlyLoaded(); }
    const std::string& WorkFilePath() const { return edit_->WorkFilePath(); }
    // Replaces the file steps of saving; tests make one of them fail through it.
    void SetSaveFileOps(SaveFileOps ops) { edit_->SetSaveFileOps(std::move(ops)); }
    // Replaces the file dialogs of the file menu and Save As; tests answer them through it.
    void SetFileChooser(FileChooser chooser) { edit_->SetFileChooser(std::move(chooser)); }
    bool HasUnsavedEdits() const { return edit_->HasUnsavedEdits(); }

  public slots:
    void FormActivate();
    void OpenNcFile(const std::string& path);
    void btnReDrowClick();
    void btnScaleClick();
    void bbtnResetClick();
    void bbtnAbortClick();
    // After a click in the program text moved the caret: the path is redrawn through that line.
    void reditNcFileMouseDown();
    void rbtnEditClick();
    void bbtnReadClick();
    void bbtnReplaceClick();
    void SaveAsClick();
    void OpenClick();
    void ReloadClick();
    void SavePictureClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void ConnectControls();
    void ConnectDocument();
    void ConnectFileMenu();
    // The machine's setup and the tool table the findings take, as the settings keep them;
    // after a change to either, the program in view is analysed again.
    void UseFindingSettings();
    void ReanalyseWithSettings();
    void FormCreate();
    void FormResize();
    void FormClose();

    // Opens `path`, asking first about unsaved edits when `ask`; a load or a fill under way
    // stops first, and the open follows.
    void OpenProgram(const std::string& path, bool ask);
    // Opens the file asked for while the last load or fill ran; false when there was none.
    bool OpenPendingPath();
    void LoadStarted();
    void LoadTextRead();
    void LoadEnded();
    void ShowFileName();
    void FileInViewChanged(const FileStamp& onDisk);
    void StepToLine(int line);

    void ShowAbortButton(const QString& caption);

    FileMenu fileMenu_;
    std::unique_ptr<ProgramDocument> document_;
    std::unique_ptr<BlockInfoPanel> panel_;
    std::unique_ptr<PathPicture> picture_;
    std::unique_ptr<ViewNavigation> navigation_;
    std::unique_ptr<CurrentBlockViews> views_;
    std::unique_ptr<EditSession> edit_;
    FileWatch* watch_ = nullptr;
    TextStepping* stepping_ = nullptr;
    Teaching* teaching_ = nullptr;
    ResultsWindow* results_ = nullptr;
    // The tool table and the tool centre's path of cutter compensation.
    CompensationView* compensation_ = nullptr;
    ResizeRedraws resizes_;
    // Shown while a load runs.
    std::unique_ptr<BusyCursor> loadCursor_;

    // Opening: the command-line file until it was opened, the line to step to when the open
    // under way has loaded, and an open asked for while a load or a fill ran.
    std::string commandLinePath_;
    int commandLineLine_ = 0;
    bool firstShown_ = false;
    std::optional<int> lineAfterLoad_;
    std::optional<std::string> pendingPath_;
};

}  // namespace tolvex
