#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tolvex {

// The version box: product picture, version and program name, the site icon and address,
// and the revision history.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* owner = nullptr);

    // The one-line summary and the revision history shown in Memo.
    static QString AboutText();

    // The owner's top-left corner; the box opens 50 pixels right of and below it.
    int ownerTop = 0;
    int ownerLeft = 0;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormActivate();
    void Image2Click();

    QLabel* Version;
    QLabel* Label2;
    QLabel* ProductName;
    QLabel* Label1;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label3;
    QPushButton* OKButton;
    QPlainTextEdit* Memo;
};

// Shows the about box modally beside the owner window.
void showAboutBox(QWidget* owner);

}  // namespace tolvex
