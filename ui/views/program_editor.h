#pragma once

#include <QPlainTextEdit>
#include <QSet>

namespace tolvex {

class LineNumberGutter;

// The program text of edit mode: a plain-text editor that can show line numbers left of the
// text and the syntax colours of the check-mode view. Colours go on the layouts of the blocks
// being painted only, never into the document: a program of millions of lines costs nothing
// until it is shown, and colouring adds no undo step. The current line's red, an extra
// selection, is painted over them.
class ProgramEditor : public QPlainTextEdit {
  public:
    explicit ProgramEditor(QWidget* parent = nullptr);

    void SetLineNumbersShown(bool shown);
    bool LineNumbersShown() const;
    void SetSyntaxColours(bool on);
    bool SyntaxColours() const { return syntaxColours_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PaintLineNumbers(QPaintEvent* event);
    void PlaceLineNumbers();
    // The colours of the blocks in the viewport, each set only when it changed.
    void ColourVisibleBlocks();

    LineNumberGutter* lineNumbers_ = nullptr;
    bool syntaxColours_ = false;
    // The blocks whose layouts carry colours.
    QSet<int> coloured_;
};

}  // namespace tolvex
