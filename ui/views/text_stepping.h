#pragma once

#include <QObject>

#include <functional>

namespace tolvex {

class CurrentBlockViews;
class ProgramDocument;
class ProgramTextView;

// Stepping through the blocks from the program text: an arrow key steps the document's current
// block (before the view moves its caret), any other key repeats the last step, and a click
// makes the clicked line's block the current one. Nothing steps while the text is edited or
// still being read.
class TextStepping : public QObject {
  public:
    TextStepping(ProgramTextView& view, ProgramDocument& document, CurrentBlockViews& views,
                 std::function<bool()> editing);

    // The caret was put on a line by a click (or as a click puts it): that block is current.
    void CaretClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool CanStep() const;
    void KeyDown(int key);

    ProgramTextView& view_;
    ProgramDocument& document_;
    CurrentBlockViews& views_;
    std::function<bool()> editing_;
};

}  // namespace tolvex
