/*
 * Builds the main form's widgets in code. A vertical column holds a fixed-height top bar above a
 * horizontal splitter, with the program text on the left and the picture with its bottom strip on
 * the right. SetupControls calls the private builders in an order the layout depends on, and each
 * builder stores its widgets in Form1Controls members, all parented so the form owns them.
 * Controls inside the top bar and the bottom strip sit at fixed pixel positions, while the
 * splitter and the text stack stretch with the window. Small helpers give each widget its member's
 * name and shared styling.
 */
#include "ui/window/form_controls.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/views/block_info_panel.h"
#include "ui/views/image_view.h"
#include "ui/views/program_editor.h"
#include "ui/views/program_text_view.h"
#include "ui/views/standard_colors.h"
#include "ui/window/app_pictures.h"

namespace tolvex {

namespace {

// This is the client area without the menu bar; SetupControls adds the bar's height when it sizes
// the form.
constexpr int kClientWidth = 1154;
constexpr int kClientHeight = 644;
constexpr int kTopBarHeight = 68;
// This is the starting width of the text side; the picture side gets 1154 - 350 = 804 pixels.
constexpr int kLeftPanelWidth = 350;
constexpr int kBottomPanelHeight = 40;

// Returns the pointer it was given, so one expression can create, name and store a widget.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFrame* panel(QWidget* parent, const char* name, const QColor& colour) {
    auto* frame = named(new QFrame(parent), name);
    BlockInfoPanel::SetBackground(frame, colour);
    return frame;
}

// The read-only status boxes of the top bar: centred text on the button-face colour inside a
// sunken frame.
QLabel* sunkenPanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = named(new QLabel(parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    BlockInfoPanel::SetBackground(label, colorFromBgr(clBtnFace));
    return label;
}

// Places a fixed 100 by 31 read-only edit at x and y 30, with its caption just above. The label is
// sized to its text and moved to 30 minus its height minus 1, so a 17-pixel label sits at y 12.
// The label's name is the edit's name plus "Label".
QLineEdit* labelledEdit(QWidget* parent, const char* name, const QString& caption, int x) {
    constexpr int kY = 30;
    constexpr int kWidth = 100;
    constexpr int kHeight = 31;
    auto* edit = named(new QLineEdit(parent), name);
    edit->setGeometry(x, kY, kWidth, kHeight);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    auto* label = new QLabel(caption, parent);
    label->setObjectName(edit->objectName() + QStringLiteral("Label"));
    label->adjustSize();
    label->move(x, kY - label->height() - 1);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QRect& geometry) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(geometry);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Works on a copy, so the font of the widget it came from is left unchanged.
QFont pixelFont(const QFont& base, int pixels) {
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

// The program text shows Japanese comments; a CJK font keeps them readable where one is
// installed.
QFont editorFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Falls back to the general system font when that family is not installed; either way the size
    // is 13 pixels.
    if (QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
        font = QFont(QStringLiteral("IPAGothic"));
    }
    font.setPixelSize(13);
    return font;
}

}  // namespace

void Form1Controls::SetupControls(QMainWindow& form) {
    // Set first, so every child created below inherits the 13-pixel font, and the top bar derives
    // its larger sizes from it.
    form.setFont(pixelFont(form.font(), 13));
    auto* central = new QWidget(&form);
    central->setObjectName(QStringLiteral("form"));
    form.setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // This must come before the next line: it creates Panel2, which is null until then.
    BuildTopBar(*central);
    column->addWidget(Panel2);

    Splitter1 = named(new QSplitter(Qt::Horizontal, central), "Splitter1");
    // Neither side can be dragged down to nothing.
    Splitter1->setChildrenCollapsible(false);
    column->addWidget(Splitter1, 1);

    pnlLeft = named(new QWidget(Splitter1), "pnlLeft");
    BuildProgramText(*pnlLeft);
    pnlImage = named(new QWidget(Splitter1), "pnlImage");
    BuildImagePanel(*pnlImage);
    Splitter1->addWidget(pnlLeft);
    Splitter1->addWidget(pnlImage);
    // Only the picture side grows when the window widens; the text side keeps its width.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kLeftPanelWidth, kClientWidth - kLeftPanelWidth});

    // Raised over the program text; it belongs to the form, not to a panel.
    bbtnAbort = named(new QPushButton(central), "bbtnAbort");
    // The button is in no layout, so this fixed geometry holds. Created after the splitter, it
    // stacks above it, and it stays hidden until the window shows it.
    bbtnAbort->setGeometry(86, 292, 161, 145);
    bbtnAbort->setFocusPolicy(Qt::NoFocus);
    BlockInfoPanel::SetTextColor(bbtnAbort, colorFromBgr(clRed));
    QPalette abortPalette = bbtnAbort->palette();
    abortPalette.setColor(QPalette::ButtonText, colorFromBgr(clRed));
    bbtnAbort->setPalette(abortPalette);
    bbtnAbort->hide();

    // The menu runs before sizing, so the menu bar's height hint counts its entries.
    BuildMenu(form);
    form.setWindowTitle(QStringLiteral("Pelmora"));
    // This makes the client area below the menu bar 1154 by 644.
    form.resize(kClientWidth, kClientHeight + form.menuBar()->sizeHint().height());
    form.move(100, 100);
}

void Form1Controls::BuildProgramText(QWidget& panel) {
    auto* column = new QVBoxLayout(&panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pnlText = named(new QStackedWidget(&panel), "pnlText");
    reditNcFile = named(new ProgramTextView(pnlText), "reditNcFile");
    reditNcFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reditNcFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reditNcFile->setFont(editorFont());
    // Files are dropped on the window; the text must not take them.
    reditNcFile->setAcceptDrops(false);
    // A scroll area receives drops on its viewport, so both the widget and its viewport refuse
    // them.
    reditNcFile->viewport()->setAcceptDrops(false);
    pnlText->addWidget(reditNcFile);
    reditNcFileEditor = named(new ProgramEditor(pnlText), "reditNcFileEditor");
    reditNcFileEditor->setReadOnly(true);
    reditNcFileEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    reditNcFileEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reditNcFileEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reditNcFileEditor->setFont(editorFont());
    reditNcFileEditor->setAcceptDrops(false);
    reditNcFileEditor->viewport()->setAcceptDrops(false);
    pnlText->addWidget(reditNcFileEditor);
    // The stack starts on the view, matching rbtnCheck being checked in the top bar.
    pnlText->setCurrentWidget(reditNcFile);
    column->addWidget(pnlText, 1);
    bbtnReplace = named(new QPushButton(QStringLiteral("ファイル保存"), &panel), "bbtnReplace");
    bbtnReplace->setIcon(panel.style()->standardIcon(QStyle::SP_DialogSaveButton));
    bbtnReplace->setFixedHeight(53);
    column->addWidget(bbtnReplace);
}

void Form1Controls::BuildTopBar(QWidget& form) {
    Panel2 = panel(&form, "Panel2", colorFromBgr(clInfoBk));
    // The children below are placed by absolute geometry, 1 pixel in from the frame, each
    // kTopBarHeight - 2 = 66 high.
    Panel2->setFixedHeight(kTopBarHeight);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setFont(pixelFont(form.font(), 19));

    Panel3 = panel(Panel2, "Panel3", colorFromBgr(clSkyBlue));
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setLineWidth(3);
    Panel3->setGeometry(1, 1, 70, kTopBarHeight - 2);
    Panel3->setCursor(Qt::PointingHandCursor);
    imgIcon = named(new QLabel(Panel3), "imgIcon");
    imgIcon->setGeometry(1, 1, 68, 64);
    imgIcon->setPixmap(siteIcon().scaled(68, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgIcon->setAlignment(Qt::AlignCenter);

    // Panel3 covers x 1 to 71 and Panel1 starts at 71, so the two meet. Panel1 ends at 247, where
    // Close begins, and Close ends at 350, before the status boxes that start at 355.
    Panel1 = panel(Panel2, "Panel1", colorFromBgr(clGradientInactiveCaption));
    Panel1->setGeometry(71, 1, 176, kTopBarHeight - 2);
    rbtnCheck = named(new QRadioButton(QStringLiteral("Check"), Panel1), "rbtnCheck");
    rbtnCheck->setGeometry(6, 4, 92, 28);
    rbtnCheck->setChecked(true);
    rbtnEdit = named(new QRadioButton(QStringLiteral("Edit"), Panel1), "rbtnEdit");
    rbtnEdit->setGeometry(6, 34, 92, 28);
    bbtnRead = button(Panel1, "bbtnRead", QStringLiteral("更新"), QRect(99, 2, 75, 62));
    bbtnRead->hide();

    bbtnClose = button(Panel2, "bbtnClose", QStringLiteral("Close(&C)"),
                       QRect(247, 1, 103, kTopBarHeight - 2));
    bbtnClose->setFont(pixelFont(Panel2->font(), 16));

    pnlGCode = sunkenPanel(Panel2, "pnlGCode", QRect(355, 8, 70, 25));
    pnlG90 = sunkenPanel(Panel2, "pnlG90", QRect(430, 8, 70, 25));
    pnlG40 = sunkenPanel(Panel2, "pnlG40", QRect(355, 38, 145, 25));
    pnlG40->setText(QStringLiteral("G40"));

    // The first three edits are 105 apart, 100 wide plus a 5-pixel gap; the centre fields restart
    // at 840.
    leditX = labelledEdit(Panel2, "leditX", QStringLiteral("X"), 510);
    leditY = labelledEdit(Panel2, "leditY", QStringLiteral("Y"), 615);
    leditZ = labelledEdit(Panel2, "leditZ", QStringLiteral("Z"), 720);
    leditCX = labelledEdit(Panel2, "leditCX", QStringLiteral("CX"), 840);
    leditCY = labelledEdit(Panel2, "leditCY", QStringLiteral("CY"), 945);
    leditR = labelledEdit(Panel2, "leditR", QStringLiteral("R"), 1050);
}

void Form1Controls::BuildImagePanel(QWidget& panelImage) {
    auto* column = new QVBoxLayout(&panelImage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Image1 = named(new ImageView(&panelImage), "Image1");
    column->addWidget(Image1, 1);

    // The strip is 40 pixels high under the picture, and the picture takes all the remaining
    // height.
    pnlBottom = panel(&panelImage, "pnlBottom", colorFromBgr(clMoneyGreen));
    pnlBottom->setFixedHeight(kBottomPanelHeight);
    column->addWidget(pnlBottom);

    editMouseX = named(new QLineEdit(QStringLiteral("X"), pnlBottom), "editMouseX");
    editMouseX->setGeometry(4, 8, 121, 24);
    editMouseY = named(new QLineEdit(QStringLiteral("Y"), pnlBottom), "editMouseY");
    editMouseY->setGeometry(131, 8, 121, 24);
    // These boxes are display only. After a resize redraw, the window also writes its width and
    // height into them.
    for (QLineEdit* edit : {editMouseX, editMouseY}) {
        edit->setEnabled(false);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    btnReDrow = button(pnlBottom, "btnReDrow", QStringLiteral("Redraw"), QRect(266, 8, 76, 27));
    // Redraw stays disabled until a resize changes the window's size; the window then enables it.
    btnReDrow->setEnabled(false);
    cboxScale = named(new QComboBox(pnlBottom), "cboxScale");
    cboxScale->setGeometry(380, 8, 80, 24);
    cboxScale->setEditable(true);
    // Out of the tab order, but a click into its text takes the keys: the user types a scale.
    cboxScale->setFocusPolicy(Qt::ClickFocus);
    // Enter applies the typed scale; it must not also add it to the list.
    cboxScale->setInsertPolicy(QComboBox::NoInsert);
    cboxScale->addItems(
        {"1", "2", "3", "5", "10", "15", "20", "25", "30", "40", "50", "60", "100", "150", "200"});
    // No scale is chosen at start, so the edit stays empty instead of showing "1".
    cboxScale->setCurrentIndex(-1);
    cboxScale->lineEdit()->setAcceptDrops(false);  // a dropped file opens; it is no scale
    btnScale = button(pnlBottom, "btnScale", QStringLiteral("SetScale"), QRect(460, 8, 60, 25));
    bbtnReset = button(pnlBottom, "bbtnReset", QStringLiteral("ResetScale"), QRect(540, 8, 80, 25));
}

void Form1Controls::BuildMenu(QMainWindow& form) {
    QMenuBar* bar = form.menuBar();
    // These are plain actions, not menus. The window inserts its File menu before About1, so the
    // File menu comes first.
    About1 = bar->addAction(QStringLiteral("About"));
    About1->setObjectName(QStringLiteral("About1"));
    Help1 = bar->addAction(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    // An empty, disabled entry that spaces the bar. menuFileName after it starts with no text.
    Space = bar->addAction(QString());
    Space->setObjectName(QStringLiteral("Space"));
    Space->setEnabled(false);
    menuFileName = bar->addAction(QString());
    menuFileName->setObjectName(QStringLiteral("menuFileName"));
}

}  // namespace tolvex
