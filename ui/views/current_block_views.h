#pragma once

#include <QObject>

class QPushButton;

namespace tolvex {

class BlockInfoPanel;
class CompensationView;
class PathPicture;
class ProgramDocument;
class ProgramTextView;
class ViewNavigation;
struct BlockChange;

// The views that follow the document's current block: the red line of the program text, the
// information panel and the picture, which an arrow step grows or shrinks by one element (or
// draws anew when the tool centre's path moves with it) and a jump draws whole through the
// block. The Redraw button is offered again until the next full
// drawing.
class CurrentBlockViews : public QObject {
    Q_OBJECT

  public:
    CurrentBlockViews(ProgramDocument& document, ProgramTextView& view, BlockInfoPanel& panel,
                      PathPicture& picture, CompensationView& compensation,
                      ViewNavigation& navigation, QPushButton& redraw);

    // The whole picture again, through the blocks before `bound`.
    void DrawAll(int bound);
    // The whole picture through the path of `block`, the text's last line at most.
    void DrawThrough(int block);
    void RedrawThroughCurrentBlock();
    // Moves the picture from line `from` to line `to` one element at a time.
    void StepBlocks(int from, int to);
    // A key that is no step: the current block stays, and the last step is made once more.
    void RepeatStep();

  private:
    void FollowCurrentBlock(const BlockChange& change);
    // The compensation panel for `block`, with the radius the tool table gives its D.
    void ShowCompensation(int block);

    ProgramDocument& document_;
    ProgramTextView& view_;
    BlockInfoPanel& panel_;
    PathPicture& picture_;
    CompensationView& compensation_;
    ViewNavigation& navigation_;
    QPushButton& btnReDrow;
};

}  // namespace tolvex
