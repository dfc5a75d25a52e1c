#pragma once

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QWidget;

namespace tolvex {

class ImageView;
class ProgramEditor;
class ProgramTextView;

// The controls of the main form, named as the form designer named them, and the code that builds
// and places them as the form was designed: fixed positions in the top bar and the bottom panel,
// the program text left of a splitter and the picture right of it. The form owns the widgets.
struct Form1Controls {
    // Builds every control into `form`, with its menu bar entries, caption, size and place.
    void SetupControls(QMainWindow& form);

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

  private:
    void BuildTopBar(QWidget& form);
    void BuildProgramText(QWidget& form);
    void BuildImagePanel(QWidget& panel);
    void BuildMenu(QMainWindow& form);
};

}  // namespace tolvex
