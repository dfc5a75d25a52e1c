#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QTextEdit;
class QWidget;

namespace tolvex {

// A modal list of text lines with up to three buttons (OK, Cancel, Abort). The caller sets the
// owner position, the buttons, the width and the lines, then runs exec().
class TMessageDlg_Form : public QDialog {
    Q_OBJECT

  public:
    // Result of exec() after the Abort button; OK and Cancel give Accepted and Rejected.
    static constexpr int kAbortResult = 3;

    explicit TMessageDlg_Form(QWidget* owner = nullptr);

    // 1: OK; 2: OK and Cancel; 3: OK, Cancel and Abort; any other kind: none, buttonSet 0.
    void SetButtons(int kind);
    // The text area gets width w; it fills the dialog, which is w + 30 wide. When shown, the
    // dialog grows if its lines need more room.
    void SetTextWidth(int w);
    void AddMessageLine(const std::string& text);

    // The lines to show and which buttons SetButtons made visible.
    std::vector<std::string> lines;
    int buttonSet = 1;
    // The owner's top-left corner; the dialog opens 50 pixels right of and below it.
    int ownerTop = 0;
    int ownerLeft = 0;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormActivate();
    void GrowToShowAllLines();

    QTextEdit* reditMsg;
    QWidget* Panel1;
    QPushButton* bbtnOK;
    QPushButton* bbtnCancel;
    QPushButton* bbtnAbort;
};

// The calling pattern every caller uses: placed beside the owner window, OK only, the given
// text width and lines. Ready for exec().
std::unique_ptr<TMessageDlg_Form> makeMessageDialog(QWidget* owner, int textWidth,
                                                    const std::vector<std::string>& textLines);

// makeMessageDialog, shown modally.
void showMessageLines(QWidget* owner, int textWidth, const std::vector<std::string>& textLines);

}  // namespace tolvex
