#pragma once

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>

#include "nc/nc_geometry.h"
#include "ui/window/file_menu.h"
#include "ui/window/form_controls.h"
#include "util/plane_math.h"

class QPoint;

namespace tolvex {

class BlockInfoPanel;
class BusyCursor;
class EditSession;
class FileWatch;
class PathPicture;
class ProgramDocument;
class ProgramFinder;
class ResultsWindow;
struct BlockChange;
struct FileStamp;
struct SaveFileOps;

// The main window: the form's controls and their wiring. The program in view, its load and its
// current block are the document's; edit mode and saving the edit session's; watching the file
// the file watch's; the picture and the panels follow the document.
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
    const kNcGeometry& NcGeometry() const;
    const QImage& Picture() const;
    int CurrentLine() const;
    int PreviousLine() const;
    double ViewScale() const;
    kPoint ViewCentre() const;
    // A program is being loaded, or the editor of edit mode filled.
    bool IsLoading() const;
    // The elements of the program in view, or its findings and statistics, are still being
    // worked out after its load.
    bool IsAnalysing() const;
    bool IsPartlyLoaded() const;
    const std::string& WorkFilePath() const;
    // Replaces the file steps of saving; tests make one of them fail through it.
    void SetSaveFileOps(SaveFileOps ops);
    bool HasUnsavedEdits() const;

  public slots:
    void FormActivate();
    void OpenNcFile(const std::string& path);
    void LoadDroppedFile(const std::string& path);
    void btnReDrowClick();
    void btnScaleClick();
    void bbtnResetClick();
    void bbtnAbortClick();
    void Splitter1Moved();
    void About1Click();
    void Help1Click();
    void Panel3Click();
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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void ConnectControls();
    void ConnectDocument();
    void ConnectFileMenu();
    void FormCreate();
    void FormResize();
    void FormClose();
    void RestoreWindowSettings();
    void SaveWindowSettings() const;

    // The load (main_window_load.cpp).
    // Opens `path`, asking first about unsaved edits when `ask`; a load or a fill under way stops
    // first, and the open follows.
    void OpenProgram(const std::string& path, bool ask);
    // Opens the file asked for while the last load or fill ran; false when there was none.
    bool OpenPendingPath();
    void LoadStarted();
    void LoadTextRead();
    void LoadEnded();
    void ShowFileName();
    void ReportCommentError(int errorLine);
    void ShowProgramResults();
    void FileInViewChanged(const FileStamp& onDisk);
    void StepToLine(int line);

    // The picture and the panels (block_stepping.cpp, view_navigation.cpp).
    void FollowCurrentBlock(const BlockChange& change);
    void FitView();
    // The whole picture again, through the blocks before `bound`.
    void DrawAll(int bound);
    // The whole picture through the path of `block`, the text's last line at most.
    void DrawThrough(int block);
    void RedrawThroughCurrentBlock();
    void ShowBlockInfo();
    void ShowCompensation(int block);
    void ShowAbortButton(const QString& caption);
    void ShowScale();
    void reditNcFileKeyDown(int key);
    void StepBlocks(int from, int to);
    void FormMouseWheel(int delta);
    void FormMouseWheelUp();
    void FormMouseWheelDown();
    void WheelStep(bool up);
    bool IsMouseOverImage() const;
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseLeave();
    std::optional<int> BlockAtPixel(QPoint pixel) const;

    // Edit mode (main_window_edit.cpp).
    void SetModeButtons(bool edit);
    // Leaves edit mode other than through "更新"; false when the user cancelled.
    bool LeaveEditMode();
    // The editor stopped filling by the abort button: check mode again, nothing edited.
    void BackToCheckMode();

    FileMenu fileMenu_;
    std::unique_ptr<ProgramDocument> document_;
    std::unique_ptr<BlockInfoPanel> panel_;
    std::unique_ptr<PathPicture> picture_;
    std::unique_ptr<EditSession> edit_;
    std::unique_ptr<FileWatch> watch_;
    ResultsWindow* results_ = nullptr;
    ProgramFinder* finder_ = nullptr;
    // Shown while a load runs.
    std::unique_ptr<BusyCursor> loadCursor_;

    // The form's data.
    int lastWidth = 0;
    int lastHeight = 0;
    int resizeCount = 0;
    int wheelCount = 0;
    bool mouseOverImage = false;

    // Opening: the command-line file until it was opened, the line to step to when the open
    // under way has loaded, and an open asked for while a load or a fill ran.
    std::string commandLinePath_;
    int commandLineLine_ = 0;
    bool firstShown_ = false;
    std::optional<int> lineAfterLoad_;
    std::optional<std::string> pendingPath_;
};

}  // namespace tolvex
