#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "util/line_search.h"

class QAction;
class QPlainTextEdit;
class QString;
class QWidget;

namespace tolvex {

class ProgramTextView;
class TFindDialog;

// Find and go to line in the program shown: the view of check mode, or the editor of edit mode
// while `editorShown` says so. The text is prepared for searching once per version of it, so
// that F3 over a million lines answers at once; a found line is handed to `stepTo`, which makes
// it the current block as a click on it does.
class ProgramFinder : public QObject {
    Q_OBJECT

  public:
    ProgramFinder(QWidget* window, ProgramTextView& view, QPlainTextEdit& editor,
                  std::function<bool()> editorShown, std::function<void(int line)> stepTo);
    ~ProgramFinder() override;

    // Ctrl+F: the find dialog, holding the editor's selection when there is one.
    void ShowFind();
    // F3 and Shift+F3: the next or previous line holding the text; the dialog when no text
    // has been asked for yet.
    void FindNext();
    void FindPrevious();
    // Ctrl+G: asks for a line number and steps there.
    void GoToLine();

    // The menu entries of Find, Find Next, Find Previous and Go to Line; the next and previous
    // keys also work while the find dialog has the keys.
    void ConnectEntries(QAction* find, QAction* next, QAction* previous, QAction* goTo);

  private:
    void Find(SearchDirection direction);
    const LineSearch& Search(bool matchCase);
    void SelectMatch(int line);
    int CaretLine() const;
    int LineCount() const;
    QString LineText(int line) const;

    QWidget* window_;
    ProgramTextView& view_;
    QPlainTextEdit& editor_;
    std::function<bool()> editorShown_;
    std::function<void(int)> stepTo_;
    TFindDialog* dialog_;
    std::unique_ptr<LineSearch> search_;
    // Whether search_ was prepared from the editor's text rather than the view's.
    bool searchedEditor_ = false;
    bool textChanged_ = true;
};

}  // namespace tolvex
