#pragma once

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>

#include "analysis/program_analysis.h"
#include "analysis/program_statistics.h"
#include "analysis/program_timeline.h"
#include "graphics/canvas.h"
#include "graphics/glist.h"
#include "machine/machine_move.h"
#include "nc/nc_geometry.h"
#include "nc/value_list.h"
#include "toolpath/path_pens.h"
#include "toolpath/path_render.h"
#include "toolpath/path_viewport.h"
#include "ui/file_stamp.h"
#include "util/encoding.h"
#include "util/plane_math.h"

class QAction;
class QComboBox;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTimer;

namespace tolvex {

class BlockInfoPanel;
class BlockWindow;
class EditorFiller;
class ImageView;
class LoadRunner;
class PathComparer;
class ProgramEditor;
class ProgramPlayer;
class SlicedTask;
class ProgramFinder;
class ProgramTextView;
class ProgramSaver;
class QPainterSurface;
class ResultsWindow;
class WorkingCopy;
struct SaveFileOps;

// The main window. It owns the interpreter, the canvas and the element lists for the whole run
// and coordinates the controls; loading, building the path, the panel and the editor colouring
// are done by the collaborators it calls.
class TTolvex_Form1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TTolvex_Form1(QWidget* parent = nullptr);
    ~TTolvex_Form1() override;

    // The command-line file or folder; opened once, when the window first shows, with `line`
    // (when above 0) as the current block.
    void SetCommandLinePath(const std::string& path, int line = 0);
    // Opens `path` and makes the block of `line` (the last one when past it) the current one.
    void OpenNcFileAt(const std::string& path, int line);

    const kNcGeometry& NcGeometry() const { return *geometry_; }
    const QImage& Picture() const;
    int CurrentLine() const { return curLine; }
    int PreviousLine() const { return prevLine; }
    double ViewScale() const { return viewport_.Scale(); }
    kPoint ViewCentre() const { return viewport_.Centre(); }
    // A program is being loaded, or the editor of edit mode built.
    bool IsLoading() const { return loading_ || buildingEditor_; }
    // The elements of the program in view, or its findings and statistics, are still being
    // worked out after its load; the results window shows them when they are.
    bool IsAnalysing() const;
    const std::string& WorkFilePath() const { return workFilePath; }
    // Replaces the file steps of "ファイル保存"; tests make one of them fail through it.
    void SetSaveFileOps(SaveFileOps ops);
    // The editor holds text that no file has: typed since the last load or save, or re-read by
    // "更新" and not saved since.
    bool HasUnsavedEdits() const;
    // The last load was stopped before the whole program was shown and interpreted; nothing
    // may then be edited or saved over the file.
    bool IsPartlyLoaded() const { return partlyLoaded_; }

  signals:
    // The current block is another one: a step, a click, a line gone to, play.
    void currentLineChanged(int line);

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
    // Edit mode, update and save (main_window_edit.cpp).
    void rbtnEditClick();
    void bbtnReadClick();
    void bbtnReplaceClick();
    // Save As: the editor's text under a name chosen in the save dialog.
    void SaveAsClick();
    // The file menu (main_window_file.cpp).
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
    void BuildControls();
    void BuildTopBar(QWidget* form);
    void BuildImagePanel(QWidget* pnlImage);
    void BuildMenu();
    void BuildFileMenu();
    void BuildFindEntries();
    void FillRecentMenu();
    void StepToLine(int line);
    void RestoreWindowSettings();
    void WatchFileInView();
    void FileInViewChanged();
    void SaveWindowSettings() const;
    void ConnectControls();
    void ConnectEditControls();
    void FormCreate();
    void FormResize();
    void FormClose();

    // What a load is for: the file in view, or "更新" reading back the working copy.
    enum class LoadPurpose { Open, Update };

    void OpenOnce(const std::string& path);
    void ClearForLoad();
    // Starts the load of `path`; LoadTextRead and LoadEnded follow as the load goes on (the
    // elements are built after it, see BuildElements). Another open asked for meanwhile stops a
    // load for an Open (an update's load runs to its end instead, so the edited text it holds can
    // still be saved when asked).
    void LoadProgram(const std::string& path, LoadPurpose purpose);
    void LoadTextRead();
    void LoadEnded();
    // Opens the file asked for while the last load or build ran; false when there was none.
    bool OpenPendingPath();
    void ShowFileName();
    void ReportCommentError(int errorLine);
    void FitView();
    void SelectPen(StepPen pen);
    // The whole picture again, through the blocks before `bound`.
    void DrawAll(int bound);
    void RedrawThroughCurrentBlock();
    void ShowBlockInfo();
    void ShowCompensation(int block);
    void ShowAbortButton(const QString& caption);
    void ShowScale();

    // Unsaved edits and partly loaded text (main_window_edit.cpp).
    // Asks Save / Discard / Cancel when there are unsaved edits; true when the caller may go on.
    bool MaybeSave();
    // Saves the editor's text over the file in view (or, with `chooseName` or no file, under a
    // chosen name); true when it was saved.
    bool SaveEditor(bool chooseName);
    // Tells the user why a partly loaded text cannot be `action`; true when it refused.
    bool RefusePartlyLoaded(const char* action);
    // Leaves edit mode other than through "更新"; false when the user cancelled.
    bool LeaveEditMode();
    void SetModeButtons(bool edit);
    void MarkTextSaved();
    // The editor of edit mode is filled from the text in view in slices, with the abort button;
    // it takes the place of the view when it is done.
    void BuildEditor();
    void FillEditorSlice();
    void EditorBuilt();
    // Stops the build: `backToCheck` (the abort button) returns to check mode, otherwise edit
    // mode stays and the build starts again after the next load.
    void StopEditorBuild(bool backToCheck);
    bool EditorShown() const;
    // The text that saving writes: the editor's in edit mode, else the text in view.
    std::string TextToSave() const;
    // Focus to the editor in edit mode, else to the view.
    void FocusProgramText();

    // Block stepping (block_stepping.cpp).
    void reditNcFileKeyDown(int key);
    void StepBlocks(int from, int to);
    // Zoom, pan and the mouse position (view_navigation.cpp).
    void FormMouseWheel(int delta);
    void FormMouseWheelUp();
    void FormMouseWheelDown();
    void WheelStep(bool up);
    bool IsMouseOverImage() const;
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseLeave();

    // The results window and picking on the picture (main_window_results.cpp).
    void BuildResults();
    // After a load or update has drawn: the findings and statistics of what it loaded, shown
    // once analysed (in slices, for a big program).
    void ShowProgramResults();
    void StartAnalysis(const QString& program);
    void ShowAnalysisDone(const QString& program, ProgramAnalysis analysis, double rapidRate);
    // Builds the elements of the blocks loaded, in slices; a redraw meanwhile builds what it
    // draws.
    void BuildElements();
    void ElementsBuilt();
    // Stops the building and analysing of a program that is about to change.
    void StopBackgroundWork();
    std::optional<ProgramStatistics> StatisticsAt(double rapidRate) const;
    void GoToResultLine(int line);
    std::optional<int> BlockAtPixel(QPoint pixel) const;

    // Teaching and comparing (main_window_teach.cpp): the Block window and the text's
    // tooltips, play, the comparison with another version, line numbers and syntax colours.
    void BuildTeaching();
    void BuildViewMenu();
    void BuildCompareEntries();
    void WatchForStops();
    // What the teaching watches on the text and the picture; true when it took the event.
    bool TeachingEvent(QObject* watched, QEvent* event);
    // The words for a line of the program in view, as the Block window and a tooltip show them.
    QString ExplainLine(int line);
    void TimelineTextRead();
    void TimelineLoadEnded();
    void FollowCurrentLine(int line);
    void TogglePlay();
    void PlayTo(int line);
    void ShowTool(Point3 at, double seconds);
    void ShowPlayClock(double seconds);
    void CompareWithClick();
    void CompareWithBackupClick();
    void StartComparison(const std::string& oldPath);
    void ComparisonFinished();
    void ForgetComparison();
    // The newest backup of the file in view (NAME_old.EXT, NAME_old-NN.EXT); none without one.
    std::optional<std::string> NewestBackup() const;
    // Under the path a redraw draws: the compared program's path, faint; over it, the tool's
    // mark where play is.
    void DrawUnderPath();
    void PlaceToolMark();
    void ApplyTextSettings();

    // Controls, named as the form designer named them.
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* imgIcon = nullptr;
    QFrame* Panel1 = nullptr;
    QRadioButton* rbtnCheck = nullptr;
    QRadioButton* rbtnEdit = nullptr;
    QPushButton* bbtnRead = nullptr;
    QPushButton* bbtnClose = nullptr;
    QLabel* pnlGCode = nullptr;
    QLabel* pnlG90 = nullptr;
    QLabel* pnlG40 = nullptr;
    QLineEdit* leditX = nullptr;
    QLineEdit* leditY = nullptr;
    QLineEdit* leditZ = nullptr;
    QLineEdit* leditCX = nullptr;
    QLineEdit* leditCY = nullptr;
    QLineEdit* leditR = nullptr;
    QWidget* pnlLeft = nullptr;
    // The program text: the view of check mode and, in its place in edit mode, the editor.
    QStackedWidget* pnlText = nullptr;
    ProgramTextView* reditNcFile = nullptr;
    ProgramEditor* reditNcFileEditor = nullptr;
    QPushButton* bbtnReplace = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* pnlImage = nullptr;
    ImageView* Image1 = nullptr;
    QFrame* pnlBottom = nullptr;
    QLineEdit* editMouseX = nullptr;
    QLineEdit* editMouseY = nullptr;
    QPushButton* btnReDrow = nullptr;
    QComboBox* cboxScale = nullptr;
    QPushButton* btnScale = nullptr;
    QPushButton* bbtnReset = nullptr;
    QPushButton* bbtnAbort = nullptr;
    QAction* About1 = nullptr;
    QAction* Help1 = nullptr;
    QAction* Space = nullptr;
    QAction* menuFileName = nullptr;
    QMenu* menuFile_ = nullptr;
    // Notices when another program changes the file in view.
    QFileSystemWatcher* fileWatcher_ = nullptr;
    QTimer* changeTimer_ = nullptr;
    // A change on disk the user chose to keep the edits over; not asked about again.
    FileStamp declinedStamp_;
    QMenu* menuRecent_ = nullptr;
    // Find and go to line; owned by the window as its QObject child.
    ProgramFinder* finder_ = nullptr;
    QAction* actionSave_ = nullptr;
    QAction* actionSaveAs_ = nullptr;

    // The form's data.
    std::string ncFilePath;
    std::string workFilePath;
    // The five path pens by kind; the window draws with the same table as the command line.
    PathPens pens_ = StandardPathPens();
    // The scale and view centre, and what they make of the picture's pixels.
    PathViewport viewport_;
    int prevLine = 0;
    int curLine = 0;
    std::unique_ptr<kNcGeometry> geometry_;
    std::unique_ptr<kCanvas> canvas;
    // graphics and blockPenKinds, kept between redraws and built as a load adds blocks.
    PathDrawing pathDrawing_;
    int lastWidth = 0;
    int lastHeight = 0;
    int resizeCount = 0;
    bool closing = false;
    bool abortRequested = false;
    int wheelCount = 0;
    bool mouseOverImage = false;

    // What Qt needs beyond the form's own data.
    std::unique_ptr<BlockInfoPanel> panel_;
    std::unique_ptr<QPainterSurface> surface_;
    std::unique_ptr<LoadRunner> loadRunner_;
    std::string commandLinePath_;
    int commandLineLine_ = 0;
    // The line to step to when the open under way has loaded.
    std::optional<int> lineAfterLoad_;
    bool commandLineOpened_ = false;
    bool firstShown_ = false;
    bool loading_ = false;
    LoadPurpose loadPurpose_ = LoadPurpose::Open;
    // An open asked for while a load or a build runs; it starts when that one has stopped.
    std::optional<std::string> pendingPath_;
    std::unique_ptr<EditorFiller> editorFiller_;
    std::unique_ptr<QTimer> editorFillTicks_;
    bool buildingEditor_ = false;
    // How the file in view was stored; saves keep it. An update does not change it.
    TextFormat ncFileFormat_;
    // The file in view as it was loaded or last saved; a save asks before it overwrites a file
    // another program has changed since.
    FileStamp ncFileStamp_;
    std::unique_ptr<WorkingCopy> workingCopy_;
    std::unique_ptr<ProgramSaver> saver_;
    // Set when a load was stopped early (abort, closing, another open); cleared by a whole load.
    bool partlyLoaded_ = false;
    // Lines too long for the editor are shown cut; such a text cannot be edited or saved.
    bool linesShownInPart_ = false;
    int linesInterpreted_ = 0;
    int linesInFile_ = 0;
    // "更新" re-read edited text into the editor; no file holds it until a save.
    bool reloadedUnsaved_ = false;
    // "更新" is switching to check mode itself; that switch needs no question.
    bool updating_ = false;

    ResultsWindow* results_ = nullptr;
    // After a load: the elements of every block, then the findings and statistics, each built
    // in slices; the analysis waits for the elements, whose pen kinds it reads.
    std::unique_ptr<SlicedTask> elementBuild_;
    std::unique_ptr<SlicedTask> analysis_;
    std::optional<QString> analyseAfterBuild_;
    QAction* actionResults_ = nullptr;
    // The picture shows the elements of the blocks before this one (a full redraw's bound, or
    // through the block a step went to).
    int drawnBound_ = 0;

    // The machine path, variables and running time of the program in view, built in slices
    // after a load for the Block window, the tooltips and play.
    std::unique_ptr<ProgramTimeline> timeline_;
    std::unique_ptr<SlicedTask> timelineBuild_;
    BlockWindow* blockWindow_ = nullptr;
    ProgramPlayer* player_ = nullptr;
    // Where play left the tool; none before play.
    std::optional<Point3> toolAt_;
    QLabel* playClock_ = nullptr;
    QMenu* menuView_ = nullptr;
    QAction* actionBlock_ = nullptr;
    QAction* actionPlay_ = nullptr;
    QAction* actionLineNumbers_ = nullptr;
    QAction* actionSyntaxColours_ = nullptr;
    QAction* actionCompare_ = nullptr;
    QAction* actionCompareBackup_ = nullptr;
    PathComparer* comparer_ = nullptr;
    // The other version of the program and its drawing, faint under the path in view.
    std::unique_ptr<kNcGeometry> comparedProgram_;
    std::unique_ptr<PathDrawing> comparedDrawing_;
};

}  // namespace tolvex
