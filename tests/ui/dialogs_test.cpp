/*
 * Checks the dialogs one at a time, with no main window. It covers the message dialog's button
 * sets, starting settings, placement and growth, the help text, the plain message boxes, the about
 * box's layout and web link, and how the file chooser is set up. Modal windows are handled through
 * ExpectedModals: a callback receives the modal while it is open, clicks or reads it, and stores
 * what it saw for the checks that follow. Web pages are caught by a UrlRecorder installed as the
 * https handler, so no browser starts. Cases that measure Japanese text first assert that a
 * Japanese font is installed.
 */
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modal_helper.h"
#include "tests/support/case_name.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/file_chooser.h"
#include "ui/dialogs/help_text.h"
#include "ui/dialogs/message_box.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/web_page.h"
#include "url_recorder.h"

namespace tolvex {
namespace {

using tolvex::testing::ExpectedModals;
using tolvex::testing::UrlRecorder;

// Finds a descendant widget by type and object name. A missing widget adds a non-fatal failure
// that carries the name, so the output says which lookup went wrong.
template <typename T>
T* child(QWidget* parent, const char* name) {
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// One row of the button table: the kind passed to SetButtons, which of the three buttons must then
// be visible, and the value buttonSet must hold afterwards.
struct ButtonCase {
    const char* name;
    int kind;
    bool ok;
    bool cancel;
    bool abort;
    int buttonSet;
};

class SetButtonsTest : public ::testing::TestWithParam<ButtonCase> {};

// The dialog is never shown, so every button's isVisible would be false. isHidden reports only
// explicit hiding, which is what SetButtons changes.
TEST_P(SetButtonsTest, ShowsTheButtonsOfTheKind) {
    const ButtonCase& c = GetParam();
    TMessageDlg_Form dialog;
    dialog.SetButtons(3);  // start from all visible, so hiding is tested too
    dialog.SetButtons(c.kind);
    EXPECT_EQ(!child<QPushButton>(&dialog, "bbtnOK")->isHidden(), c.ok);
    EXPECT_EQ(!child<QPushButton>(&dialog, "bbtnCancel")->isHidden(), c.cancel);
    EXPECT_EQ(!child<QPushButton>(&dialog, "bbtnAbort")->isHidden(), c.abort);
    // The dialog records the kind it accepted. The last two rows show that kinds 9 and -1 are
    // recorded as 0.
    EXPECT_EQ(dialog.buttonSet, c.buttonSet);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SetButtonsTest,
                         ::testing::Values(ButtonCase{"None", 0, false, false, false, 0},
                                           ButtonCase{"Ok", 1, true, false, false, 1},
                                           ButtonCase{"OkCancel", 2, true, true, false, 2},
                                           ButtonCase{"OkCancelAbort", 3, true, true, true, 3},
                                           // Kinds outside 0 to 3 show no buttons.
                                           ButtonCase{"KindTooLarge", 9, false, false, false, 0},
                                           ButtonCase{"KindNegative", -1, false, false, false, 0}),
                         CaseName());

// Nothing is shown here, so these are the values the constructor sets, not the result of any later
// layout or resizing.
TEST(MessageDialogTest, StartsWithItsDesignSettings) {
    TMessageDlg_Form dialog;
    EXPECT_EQ(dialog.windowTitle(), "Message");
    EXPECT_EQ(dialog.buttonSet, 1);
    auto* text = child<QTextEdit>(&dialog, "reditMsg");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->font().pixelSize(), 13);
    EXPECT_EQ(child<QWidget>(&dialog, "Panel1")->height(), 41);
    EXPECT_EQ(child<QPushButton>(&dialog, "bbtnOK")->geometry(), QRect(20, 8, 75, 25));
    EXPECT_EQ(child<QPushButton>(&dialog, "bbtnCancel")->geometry(), QRect(113, 8, 75, 25));
    EXPECT_EQ(child<QPushButton>(&dialog, "bbtnAbort")->geometry(), QRect(214, 8, 75, 25));
}

// makeMessageDialog takes an owner, a text width and the lines. With the owner at (200, 100), the
// dialog opens 50 pixels right of and below it, at (250, 150), and a text width of 300 gives a
// dialog 330 wide.
TEST(MessageDialogTest, OpensBesideTheOwnerWithItsLines) {
    QWidget owner;
    owner.move(200, 100);
    auto dialog = makeMessageDialog(&owner, 300, {"Error!", "[ TolvexTemp.txt ]"});
    dialog->show();
    EXPECT_EQ(dialog->pos(), QPoint(250, 150));
    EXPECT_EQ(dialog->width(), 330);
    EXPECT_EQ(child<QTextEdit>(dialog.get(), "reditMsg")->toPlainText(),
              "Error!\n[ TolvexTemp.txt ]");
    // Showing again does not repeat the lines.
    dialog->hide();
    // After hide and show the two lines are still two blocks, not four, so the lines are not
    // appended again on each show.
    dialog->show();
    EXPECT_EQ(child<QTextEdit>(dialog.get(), "reditMsg")->document()->blockCount(), 2);
}

// Each case uses a fresh dialog with all three buttons shown. The callback clicks one button while
// exec() runs, and exec() must return that button's result, with abort giving the dialog's own
// kAbortResult.
TEST(MessageDialogTest, ButtonsCloseWithTheirResults) {
    struct {
        const char* button;
        int result;
    } const cases[] = {{"bbtnOK", QDialog::Accepted},
                       {"bbtnCancel", QDialog::Rejected},
                       {"bbtnAbort", TMessageDlg_Form::kAbortResult}};
    for (const auto& c : cases) {
        TMessageDlg_Form dialog;
        dialog.SetButtons(3);
        ExpectedModals modals;
        modals.expect([&](QWidget* modal) {
            QTest::mouseClick(child<QPushButton>(modal, c.button), Qt::LeftButton);
        });
        // The button name goes into the failure message, so a wrong result points at the button
        // that produced it.
        EXPECT_EQ(dialog.exec(), c.result) << c.button;
    }
}

// The texts are measured with the fonts that draw them; without a Japanese face the
// measurements would be of placeholder boxes.
bool japaneseFontInstalled() {
    // families() lists the installed families that can write Japanese; an empty list means there
    // are none.
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

// One dialog to measure: the text width it is built with and the lines it must show uncut.
struct MessageLinesCase {
    const char* name;
    int textWidth;
    std::vector<std::string> lines;
};

// Prints only the case name in test output. Without it, gtest would dump the struct's raw bytes,
// vector included.
void PrintTo(const MessageLinesCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageLinesTest : public ::testing::TestWithParam<MessageLinesCase> {};

// A line is shown whole when neither scroll bar can move. A horizontal maximum above 0 means some
// line is wider than the text area; a vertical one means the lines are taller than it. The dialog
// must also be at least the text width plus the 30 seen in 300 giving 330, and at least 289 high.
TEST_P(MessageLinesTest, ShowsEveryLineWhole) {
    ASSERT_TRUE(japaneseFontInstalled()) << "install fonts-ipafont-gothic";
    const MessageLinesCase& c = GetParam();
    auto dialog = makeMessageDialog(nullptr, c.textWidth, c.lines);
    dialog->show();
    auto* text = child<QTextEdit>(dialog.get(), "reditMsg");
    // Each given line must become exactly one block of the document.
    EXPECT_EQ(text->document()->blockCount(), static_cast<int>(c.lines.size()));
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "a line is cut at the right";
    EXPECT_EQ(text->verticalScrollBar()->maximum(), 0) << "lines are cut at the bottom";
    EXPECT_GE(dialog->width(), c.textWidth + 30);
    EXPECT_GE(dialog->height(), 289);
}

std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back("Line " + std::to_string(i));
    }
    return lines;
}

// The four cases stress the dialog in different directions: the 13 help lines at width 480, a path
// wider than 300, a line of wide Japanese characters wider than 300, and 25 lines, more than the
// starting height holds.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageLinesTest,
    ::testing::Values(
        MessageLinesCase{"Help", 480, helpLines()},
        MessageLinesCase{"LongPath",
                         300,
                         {"Error!",
                          "[ /home/operator/programs/2024/customer-order-1234/"
                          "second-operation/PART-0001-FINAL.NC ]"}},
        MessageLinesCase{
            "JapaneseWiderThanTheWidth",
            300,
            {"・ＮＣデータは、「エディタ」エリアで矢印キーやマウスクリックで移動可能"}},
        MessageLinesCase{"MoreLinesThanTheHeight", 300, numberedLines(25)}),
    CaseName());

// A 2000-character line cannot fit any screen. The width stops at the available screen width, the
// height stays within the screen, and the rest of the line is reached through the horizontal
// scroll bar.
TEST(MessageDialogTest, StopsGrowingAtTheScreenAndScrollsTheRest) {
    auto dialog = makeMessageDialog(nullptr, 300, {std::string(2000, 'X')});
    dialog->show();
    const QSize screen = dialog->screen()->availableGeometry().size();
    EXPECT_EQ(dialog->width(), screen.width());
    EXPECT_LE(dialog->height(), screen.height());
    EXPECT_GT(child<QTextEdit>(dialog.get(), "reditMsg")->horizontalScrollBar()->maximum(), 0);
}

TEST(HelpTest, ShowsThirteenLinesInADialog510Wide) {
    // ASSERT rather than EXPECT, because the indexing of helpLines() below needs at least 13
    // entries.
    ASSERT_EQ(helpLines().size(), 13u);
    EXPECT_EQ(helpLines().front(), "使用方法");
    EXPECT_EQ(helpLines()[5], "・「I」「J」指示のデータのみの対応。「R」指示には未対応。");
    EXPECT_EQ(helpLines().back(), "・「ResetScale」で初期の描画状態へ戻る");

    QWidget owner;
    owner.move(200, 100);
    auto dialog = makeHelpDialog(&owner);
    dialog->show();
    EXPECT_EQ(dialog->width(), 510);
    EXPECT_EQ(dialog->pos(), QPoint(250, 150));
    EXPECT_EQ(dialog->buttonSet, 1);
    auto* text = child<QTextEdit>(dialog.get(), "reditMsg");
    ASSERT_EQ(text->document()->blockCount(), 13);
    for (int i = 0; i < 13; ++i) {
        // Blocks are compared as UTF-8 std::strings, so the Japanese text must survive the round
        // trip through QString unchanged.
        EXPECT_EQ(text->document()->findBlockByNumber(i).text().toStdString(), helpLines()[i]);
    }
}

// ASSERT_NE inside the callback returns from the lambda only. The recorded values then stay empty,
// and the checks after showMessage fail on them.
TEST(MessageBoxTest, ShowMessageHasCaptionAndOneOkButton) {
    QString caption;
    QString text;
    int buttons = 0;
    ExpectedModals modals;
    modals.expect([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
    });
    // text() returns the string as it was set, so the trailing "<b>" must come back exactly.
    showMessage("保存できません <b>");
    EXPECT_EQ(caption, "Message");
    EXPECT_EQ(text, "保存できません <b>");
    EXPECT_EQ(buttons, 1);
}

// The reason goes on its own line after "No Open" and the path. An empty reason adds neither a
// line nor a trailing newline.
TEST(OpenFailureBoxTest, ShowsThePathThenTheReason) {
    const struct {
        const char* reason;
        const char* text;
    } cases[] = {
        {"Permission denied", "No Open /x/PART.NC\nPermission denied"},
        {"", "No Open /x/PART.NC"},
    };
    for (const auto& c : cases) {
        QString title;
        QString text;
        ExpectedModals modals;
        modals.expect([&](QWidget* modal) {
            title = modal->windowTitle();
            text = qobject_cast<QMessageBox*>(modal)->text();
        });
        showOpenFailure("/x/PART.NC", c.reason);
        EXPECT_EQ(title, QStringLiteral("File Open Error"));
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

// The box places itself from ownerTop and ownerLeft, which the caller fills before show. With the
// owner at (200, 100), it lands at (250, 150).
TEST(AboutBoxTest, ShowsVersionProgramAddressAndHistory) {
    QWidget owner;
    owner.move(200, 100);
    TAboutBox box(&owner);
    box.ownerTop = owner.y();
    box.ownerLeft = owner.x();
    box.show();
    EXPECT_EQ(box.pos(), QPoint(250, 150));
    EXPECT_EQ(box.windowTitle(), "バージョン情報");
    EXPECT_EQ(box.size(), QSize(456, 620));
    EXPECT_EQ(child<QLabel>(&box, "Version")->text(), "バージョン");
    EXPECT_EQ(child<QLabel>(&box, "ProductName")->text(), "製品名: ");
    EXPECT_EQ(child<QLabel>(&box, "Label1")->text(), "Tolvex.exe");
    EXPECT_EQ(child<QLabel>(&box, "Label2")->text(), "2.6");
    EXPECT_EQ(child<QLabel>(&box, "Label3")->text(), kWebAddress);
    // Both picture labels must hold a pixmap; a null pixmap would mean the picture was never set.
    EXPECT_FALSE(child<QLabel>(&box, "Image1")->pixmap().isNull());
    EXPECT_FALSE(child<QLabel>(&box, "Image2")->pixmap().isNull());
    auto* memo = child<QPlainTextEdit>(&box, "Memo");
    // The history memo is disabled, so it can be neither edited nor given focus.
    EXPECT_FALSE(memo->isEnabled());
    const QString text = memo->toPlainText();
    // Only the first entry and the exact last entry are pinned; the entries between them may
    // change.
    EXPECT_TRUE(text.contains("Ver1.0 (2020.08)"));
    EXPECT_TRUE(
        text.endsWith(QString::fromUtf8("Ver2.6 (2020.10) 図形と座標表示の位置合わせを修正")));
}

// Describes how a label's text would be cut, or is empty when it is shown whole: the text
// must fit the label, and the label must lie inside what its parent shows.
std::string howLabelIsCut(const QLabel* label) {
    // contentsRect excludes the label's margins and frame, so the text is measured against the
    // space it can really use.
    const QRect room = label->contentsRect();
    // Flags 0 measure the text as written, honouring its line breaks without wrapping.
    const QSize text = label->fontMetrics().size(0, label->text());
    std::string cut;
    if (text.width() > room.width() || text.height() > room.height()) {
        // Example of the result: a 120x16 text in a 100x16 label gives "text 120x16 in 100x16; ".
        cut += "text " + std::to_string(text.width()) + "x" + std::to_string(text.height()) +
               " in " + std::to_string(room.width()) + "x" + std::to_string(room.height()) + "; ";
    }
    // The label's geometry is in its parent's coordinates, so it is compared with the parent's
    // rect at origin (0, 0).
    if (!label->parentWidget()->rect().contains(label->geometry())) {
        cut += "reaches outside its parent; ";
    }
    // visibleRegion leaves out what sibling widgets cover or ancestors clip. Anything less than
    // the whole rect means part of the label cannot be seen. This only holds once the box has been
    // shown.
    if (label->visibleRegion() != QRegion(label->rect())) {
        cut += "partly hidden; ";
    }
    return cut;
}

// The box is shown so layout and visible regions are real. Exactly 6 labels carry text, so a label
// that is added or lost changes the count and fails the test.
TEST(AboutBoxTest, EveryTextIsShownWhole) {
    ASSERT_TRUE(japaneseFontInstalled()) << "install fonts-ipafont-gothic";
    TAboutBox box;
    box.show();
    int labelsWithText = 0;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            ++labelsWithText;
            EXPECT_EQ(howLabelIsCut(label), "")
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        }
    }
    EXPECT_EQ(labelsWithText, 6);
    EXPECT_EQ(child<QLabel>(&box, "Label3")->font().pixelSize(), 13);

    // Nothing in the header lies over anything else.
    const QList<QWidget*> header =
        child<QWidget>(&box, "Panel2")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Each pair of direct children is compared once, with j starting after i; 5 children make 10
    // checks.
    for (qsizetype i = 0; i < header.size(); ++i) {
        for (qsizetype j = i + 1; j < header.size(); ++j) {
            EXPECT_FALSE(header[i]->geometry().intersects(header[j]->geometry()))
                << header[i]->objectName().toStdString() << " and "
                << header[j]->objectName().toStdString();
        }
    }

    // The whole history is in view without scrolling; long lines wrap.
    auto* memo = child<QPlainTextEdit>(&box, "Memo");
    // A vertical maximum of 0 means the memo's height holds every history line once the lines are
    // wrapped to its width.
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->font().pixelSize(), 13);
}

TEST(AboutBoxTest, SiteIconOpensTheWebPage) {
    UrlRecorder recorder;
    // The recorder receives the click's URL instead of a browser. It is unregistered before the
    // ASSERT, so a failing check cannot leave it installed.
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    TAboutBox box;
    box.show();
    QTest::mouseClick(child<QLabel>(&box, "Image2"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front(), QUrl(kWebAddress));
}

// The dialog is set up as the question says. Only what it holds before it shows is read, and it
// is cancelled: nothing here waits for its background work over the folder.
TEST(FileDialogTest, AsksAsTheQuestionSaysAndCancelledChoosesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two questions. The open question points at the temporary folder and has two filters. The
    // save question has the root as its folder but suggests a file in the temporary folder.
    FileQuestion open;
    open.dialogName = QStringLiteral("openDialog");
    open.caption = QStringLiteral("Open");
    open.folder = dir.path();
    open.filters = {QStringLiteral("NC programs (*.nc)"), QStringLiteral("All files (*)")};
    FileQuestion save;
    save.purpose = FileQuestion::Purpose::Save;
    save.dialogName = QStringLiteral("savePictureDialog");
    save.caption = QStringLiteral("Save Picture");
    save.folder = QStringLiteral("/");
    save.suggested = dir.filePath(QStringLiteral("PART.png"));
    save.filters = {QStringLiteral("PNG image (*.png)")};
    save.defaultSuffix = QStringLiteral("png");

    // The callback reads each dialog while it is open. chooseInFileDialog then returns an empty
    // string for the cancelled choice.
    for (const FileQuestion& question : {open, save}) {
        const bool saving = question.purpose == FileQuestion::Purpose::Save;
        ExpectedModals modals;
        modals.expect([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), question.dialogName);
            EXPECT_EQ(dialog->windowTitle(), question.caption);
            // The suggested file's folder wins over the question's.
            EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
            EXPECT_EQ(dialog->nameFilters(), question.filters);
            // The first filter of the question is the one preselected.
            EXPECT_EQ(dialog->selectedNameFilter(), question.filters.first());
            EXPECT_EQ(dialog->acceptMode(),
                      saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            EXPECT_EQ(dialog->defaultSuffix(), question.defaultSuffix);
            // File mode is checked only for opening, which must pick an existing file.
            if (!saving) {
                EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            }
        });
        EXPECT_EQ(chooseInFileDialog(nullptr, question), QString())
            << question.caption.toStdString();
    }
}

}  // namespace
}  // namespace tolvex
