/*
 * Builds the line-list message dialog: a read-only, unwrapped text area above a fixed-height panel
 * of three buttons that end exec() with Accepted, Rejected or kAbortResult. Callers set the owner
 * corner, the button set, the width and the lines, usually through makeMessageDialog. Nothing goes
 * into the text area until the dialog is shown. Then FormActivate places the dialog beside the
 * owner, fills the text from `lines` and grows the dialog so that no line is cut.
 */
#include "ui/dialogs/message_dialog.h"

#include <QFont>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace tolvex {

namespace {

// Added to the caller's text width to give the dialog width; SetTextWidth(284) gives 314, the
// width the constructor starts with.
constexpr int kTextMargin = 30;
// The buttons sit inside this height at y 8 with height 25, leaving 8 pixels below them.
constexpr int kButtonPanelHeight = 41;

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* panel, int left) {
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    // The buttons are placed by fixed geometry rather than a layout, so a hidden button leaves its
    // slot empty and the others do not move.
    button->setGeometry(left, 8, 75, 25);
    return button;
}

}  // namespace

TMessageDlg_Form::TMessageDlg_Form(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Message"));
    QFont formFont = font();
    formFont.setPixelSize(11);
    setFont(formFont);
    resize(314, 289);

    reditMsg = new QTextEdit(this);
    reditMsg->setObjectName(QStringLiteral("reditMsg"));
    reditMsg->setReadOnly(true);
    reditMsg->setAcceptRichText(false);
    reditMsg->setLineWrapMode(QTextEdit::NoWrap);
    reditMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reditMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A Japanese-capable face; Qt falls back to the default family when it is not installed.
    QFont textFont(QStringLiteral("IPAGothic"));
    textFont.setPixelSize(13);
    reditMsg->setFont(textFont);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kButtonPanelHeight);
    bbtnOK = makeButton(QStringLiteral("OK"), QStringLiteral("bbtnOK"), Panel1, 20);
    bbtnOK->setDefault(true);
    bbtnCancel = makeButton(QStringLiteral("Cancel"), QStringLiteral("bbtnCancel"), Panel1, 113);
    bbtnAbort = makeButton(QStringLiteral("Abort"), QStringLiteral("bbtnAbort"), Panel1, 214);
    connect(bbtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Abort ends exec() with kAbortResult (3), apart from Accepted (1) and Rejected (0).
    connect(bbtnAbort, &QPushButton::clicked, this, [this] { done(kAbortResult); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(reditMsg);
    layout->addWidget(Panel1);
}

void TMessageDlg_Form::SetButtons(int kind) {
    bbtnOK->hide();
    bbtnCancel->hide();
    bbtnAbort->hide();
    // All three buttons are hidden first, so a kind out of range, such as 0 or 4, leaves none
    // visible.
    if (kind < 1 || kind > 3) {
        buttonSet = 0;
        return;
    }
    buttonSet = kind;
    bbtnOK->show();
    // Visibility builds up by kind: 2 shows OK and Cancel, and 3 adds Abort.
    bbtnCancel->setVisible(kind >= 2);
    bbtnAbort->setVisible(kind >= 3);
}

void TMessageDlg_Form::SetTextWidth(int w) {
    // Only the width changes; the height stays as it was, 289 from the constructor unless
    // something resized it.
    resize(w + kTextMargin, height());
}

void TMessageDlg_Form::AddMessageLine(const std::string& text) {
    lines.push_back(text);
}

void TMessageDlg_Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events originate outside the application. Only shows the program asks for,
    // as exec() does, reposition the dialog and refill its text.
    if (!event->spontaneous()) {
        FormActivate();
    }
}

void TMessageDlg_Form::FormActivate() {
    // ownerLeft and ownerTop stay 0 when no owner was given, so the dialog then opens at (50, 50).
    move(ownerLeft + 50, ownerTop + 50);
    // The whole list is shown anew, so showing the dialog again does not repeat lines.
    QStringList text;
    for (const std::string& line : lines) {
        text << QString::fromStdString(line);
    }
    reditMsg->setPlainText(text.join(QLatin1Char('\n')));
    GrowToShowAllLines();
}

void TMessageDlg_Form::GrowToShowAllLines() {
    // Callers choose the width for their own lines; another font or a longer line (a path)
    // may need more, and the dialog grows rather than cut a line, up to the screen's size.
    layout()->activate();
    const QSizeF needed = reditMsg->document()->size();
    const QSize shown = reditMsg->viewport()->size();
    // Example: a document 620 wide in a viewport 500 wide that is already tall enough gives
    // missing (120, 0), so the dialog grows 120 pixels wider.
    const QSize missing(std::max(0, qCeil(needed.width()) - shown.width()),
                        std::max(0, qCeil(needed.height()) - shown.height()));
    if (missing.isNull()) {
        return;
    }
    QSize grown = size() + missing;
    if (const QScreen* screen = this->screen()) {
        // The grown size is capped at the screen's available area, but it is never taken below the
        // current size.
        grown = grown.boundedTo(screen->availableGeometry().size()).expandedTo(size());
    }
    resize(grown);
}

std::unique_ptr<TMessageDlg_Form> makeMessageDialog(QWidget* owner, int textWidth,
                                                    const std::vector<std::string>& textLines) {
    auto dialog = std::make_unique<TMessageDlg_Form>(owner);
    // Without an owner, the owner corner stays at (0, 0).
    if (owner != nullptr) {
        dialog->ownerTop = owner->y();
        dialog->ownerLeft = owner->x();
    }
    // One OK button; SetButtons can still change this before exec().
    dialog->SetButtons(1);
    dialog->SetTextWidth(textWidth);
    for (const std::string& line : textLines) {
        dialog->AddMessageLine(line);
    }
    return dialog;
}

void showMessageLines(QWidget* owner, int textWidth, const std::vector<std::string>& textLines) {
    makeMessageDialog(owner, textWidth, textLines)->exec();
}

}  // namespace tolvex
