#pragma once

#include <QObject>

#include <memory>
#include <optional>

#include "machine/machine_move.h"

class QAction;
class QEvent;
class QLabel;
class QMainWindow;
class QMenu;
class QWidget;

namespace tolvex {

class BlockWindow;
class EditSession;
class ImageView;
class PathPicture;
class ProgramDocument;
class ProgramEditor;
class ProgramPlayer;
class ProgramTextView;
class ProgramTimeline;
class ResultsWindow;
class SlicedTask;

// Teaching in the window: the current block told in words in the "Block" window and in the
// program text's tooltips, the program played at the machine's pace (View → Play/Pause, Space on
// the picture) with its clock, and the text's line numbers and syntax colours. The words and the
// clock come from the timeline of the program in view, built in slices after each load.
class Teaching : public QObject {
  public:
    // The widgets it works on; the window owns them all.
    struct Parts {
        QMainWindow* window = nullptr;
        QMenu* fileMenu = nullptr;
        ProgramDocument* document = nullptr;
        EditSession* edit = nullptr;
        ProgramTextView* text = nullptr;
        ProgramEditor* editor = nullptr;
        ImageView* image = nullptr;
        PathPicture* picture = nullptr;
        ResultsWindow* results = nullptr;
        // Where the play clock shows.
        QWidget* clockPanel = nullptr;
    };

    explicit Teaching(const Parts& parts);
    ~Teaching() override;

    // Stops play: another program, a comparison, a click.
    void StopPlay();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildViewMenu();
    void ApplyTextSettings();
    // The words for a line of the program in view, as the Block window and a tooltip show them.
    QString ExplainLine(int line);
    void ProgramGoes();
    void TextRead();
    void LoadEnded();
    void FollowCurrentBlock(int line);
    void TogglePlay();
    void PlayTo(int line);
    void ShowTool(Point3 at, double seconds);
    void ShowPlayClock(double seconds);
    void PlaceToolMark();
    // A tooltip on a line of the text or the editor; true when it was shown or hidden.
    bool ShowLineTip(QObject* watched, QEvent* event);

    Parts parts_;
    std::unique_ptr<ProgramTimeline> timeline_;
    std::unique_ptr<SlicedTask> timelineBuild_;
    BlockWindow* blockWindow_ = nullptr;
    ProgramPlayer* player_ = nullptr;
    QLabel* playClock_ = nullptr;
    QAction* lineNumbers_ = nullptr;
    QAction* syntaxColours_ = nullptr;
    // Where play left the tool; none before play.
    std::optional<Point3> toolAt_;
};

}  // namespace tolvex
