#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace tolvex {

// The "Block" window: the current block told in words (BlockExplainer), in a window of its own
// beside the main window that follows the current block. It is not modal, and works the words
// out only while it is shown.
class BlockWindow : public QWidget {
    Q_OBJECT

  public:
    // The words for a line of the program in view.
    using Explain = std::function<QString(int line)>;

    BlockWindow(QWidget* parent, Explain explain);

    // The current block is now the one of `line` (0: none).
    void ShowLine(int line);
    int Line() const { return line_; }
    // What the window shows.
    QString Text() const;
    // Shows the window and makes it the active one.
    void ShowAndActivate();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Refresh();
    // The first time it shows: below the results window's place, right of the main window.
    void PlaceBesideParent();

    Explain explain_;
    int line_ = 0;
    bool placed_ = false;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace tolvex
