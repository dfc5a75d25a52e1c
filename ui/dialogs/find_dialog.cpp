/*
 * Lays out the find window and exposes its text, case switch and status line through small
 * accessors. The window listens for findNext and findPrevious, reads Needle and MatchCase,
 * searches the program itself, and writes the outcome back through SetStatus. Editing the text or
 * toggling the case clears the status, so an old answer never stands beside a new question.
 */
#include "ui/dialogs/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tolvex {

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("findDialog"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("Find what:"), this);
    findText_ = new QLineEdit(this);
    findText_->setObjectName(QStringLiteral("findText"));
    label->setBuddy(findText_);
    matchCase_ = new QCheckBox(QStringLiteral("Match case"), this);
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    auto* next = new QPushButton(QStringLiteral("Find Next"), this);
    next->setObjectName(QStringLiteral("findNextButton"));
    // As the default button, Find Next is pressed by Enter in the text field.
    next->setDefault(true);
    auto* previous = new QPushButton(QStringLiteral("Find Previous"), this);
    previous->setObjectName(QStringLiteral("findPreviousButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("findStatus"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(findText_, 0, 1);
    grid->addWidget(next, 0, 2);
    grid->addWidget(matchCase_, 1, 1);
    grid->addWidget(previous, 1, 2);
    // The status spans columns 0 and 1 of the last row, leaving column 2 for Close.
    grid->addWidget(status_, 2, 0, 1, 2);
    grid->addWidget(close, 2, 2);
    // The minimum width keeps the text field wide enough to type into when the grid is laid out.
    grid->setColumnMinimumWidth(1, 220);

    connect(next, &QPushButton::clicked, this, &TFindDialog::findNext);
    connect(previous, &QPushButton::clicked, this, &TFindDialog::findPrevious);
    // Close only hides the dialog, so the text and case setting are still there on the next
    // Present.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // A changed text or case setting makes the last answer stale.
    connect(findText_, &QLineEdit::textChanged, status_, &QLabel::clear);
    connect(matchCase_, &QCheckBox::toggled, status_, &QLabel::clear);
}

QString TFindDialog::Needle() const {
    return findText_->text();
}

void TFindDialog::SetNeedle(const QString& needle) {
    findText_->setText(needle);
}

bool TFindDialog::MatchCase() const {
    return matchCase_->isChecked();
}

void TFindDialog::SetStatus(const QString& status) {
    status_->setText(status);
}

QString TFindDialog::Status() const {
    return status_->text();
}

void TFindDialog::Present() {
    show();
    // raise and activateWindow bring an already open dialog in front of the main window and give
    // it the keyboard.
    raise();
    activateWindow();
    findText_->setFocus();
    // The selected text is replaced by the first key typed.
    findText_->selectAll();
}

}  // namespace tolvex
