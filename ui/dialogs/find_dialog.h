#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvex {

// The small window that asks what to find in the program. It stays open beside the main window
// (not modal), so that the user can go from match to match and still step and click.
class TFindDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TFindDialog(QWidget* parent);

    QString Needle() const;
    void SetNeedle(const QString& needle);
    bool MatchCase() const;
    // A line under the buttons: where the last search ended, or that nothing was found.
    void SetStatus(const QString& status);
    QString Status() const;
    // Shows the dialog in front, with its text selected for typing over.
    void Present();

  signals:
    void findNext();
    void findPrevious();

  private:
    QLineEdit* findText_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace tolvex
