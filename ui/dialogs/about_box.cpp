/*
 * Builds the fixed-size version dialog by hand. A raised frame holds an upper panel and a lower
 * panel. The upper panel places the site icon, the address, the product picture, the version and
 * name labels and the OK button at pixel positions. The lower panel's memo shows the summary and
 * revision history. showAboutBox records the owner's position before exec, so the first
 * non-spontaneous show moves the box 50 pixels right of and below it. Left clicks on the site icon
 * reach the dialog through its event filter and open the web page.
 */
#include "ui/dialogs/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/web_page.h"
#include "ui/window/app_pictures.h"

#include "tolvex_version.h"

namespace tolvex {

namespace {

// Labels take the size of their text, so no font or language cuts them.
QLabel* makeLabel(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    // The object name lets tests and style sheets find the label; the parent owns and deletes it.
    label->setObjectName(name);
    return label;
}

void place(QLabel* label, int left, int top) {
    // The size comes from sizeHint, which depends on the font, so callers set the font before
    // placing.
    label->setGeometry(QRect(QPoint(left, top), label->sizeHint()));
}

void makeBoldItalic(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
}

}  // namespace

QString TAboutBox::AboutText() {
    return QStringLiteral(
        "NCデータを解析し、その図形と情報を表示するツールです。\n"
        "\n"
        "Ver1.0 (2020.08) 初版\n"
        "Ver1.1 (2020.08) ヘルプとバージョン情報を追加\n"
        "Ver1.2 (2020.08) エディタでの編集・更新・ファイル保存に対応\n"
        "Ver1.3 (2020.08) 描画中の強制終了ボタンを追加\n"
        "Ver1.4 (2020.09) キャンバスサイズをウィンドウの大きさに追従\n"
        "Ver1.5 (2020.09) マウススクロールと拡大率指定での拡大・縮小に対応\n"
        "Ver2.0 (2020.09) G90/G91の状態を表示\n"
        "Ver2.1 (2020.09) G92の座標設定を処理\n"
        "Ver2.2 (2020.09) 全円の描画に対応\n"
        "Ver2.3 (2020.10) サイトアイコンを追加し描画色を変更\n"
        "Ver2.4 (2020.10) スプリッターでエディタの幅を変更可能に\n"
        "Ver2.5 (2020.10) コマンドライン引数でのファイル指定に対応\n"
        "Ver2.6 (2020.10) 図形と座標表示の位置合わせを修正");
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    // Children created afterwards inherit this 14-pixel font unless they set their own.
    QFont formFont = font();
    formFont.setPixelSize(14);
    setFont(formFont);
    setFixedSize(456, 620);

    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);

    auto* Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The fixed panel heights, 263 and 344, fit inside the dialog's fixed 620-pixel height; the
    // widgets in this panel are positioned absolutely within it.
    Panel2->setFixedHeight(263);

    // The web address is too wide for the column beside the picture, so it goes with its
    // notice into the row above the picture, beside the site icon.
    Image2 = makeLabel(QString(), Panel2, QStringLiteral("Image2"));
    Image2->setGeometry(392, 4, 52, 55);
    Image2->setPixmap(siteIcon());
    Image2->setScaledContents(true);
    Image2->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so clicks on the icon are caught in eventFilter.
    Image2->installEventFilter(this);

    QLabel* notice = makeLabel(QStringLiteral("最新情報は下記のサイトへ"), Panel2,
                               QStringLiteral("LabelNotice"));
    Label3 = makeLabel(QString::fromLatin1(kWebAddress), Panel2, QStringLiteral("Label3"));
    QFont addressFont = Label3->font();
    addressFont.setPixelSize(13);
    Label3->setFont(addressFont);
    notice->setFont(addressFont);
    place(notice, 8, 4);
    // geometry().bottom() is top + height - 1, so adding 1 puts the address directly under the
    // notice: a notice at 4 and 17 high ends at 20, and the address starts at 21.
    place(Label3, 8, notice->geometry().bottom() + 1);

    Image1 = makeLabel(QString(), Panel2, QStringLiteral("Image1"));
    // The picture starts at y 40, below the notice and address rows.
    Image1->setGeometry(4, 40, 256, 221);
    Image1->setPixmap(productPicture());
    Image1->setScaledContents(true);

    Version = makeLabel(QStringLiteral("バージョン"), Panel2, QStringLiteral("Version"));
    Label2 = makeLabel(QLatin1String(kTolvexVersion), Panel2, QStringLiteral("Label2"));
    makeBoldItalic(Label2);
    ProductName = makeLabel(QStringLiteral("製品名: "), Panel2, QStringLiteral("ProductName"));
    Label1 = makeLabel(QStringLiteral("Tolvex.exe"), Panel2, QStringLiteral("Label1"));
    makeBoldItalic(Label1);
    constexpr int kColumnLeft = 272;
    // The value column starts 10 pixels past the wider caption. Example: captions 70 and 56 wide
    // put the values at 272 + 70 + 10 = 352.
    const int valueLeft =
        kColumnLeft + std::max(Version->sizeHint().width(), ProductName->sizeHint().width()) + 10;
    place(Version, kColumnLeft, 84);
    place(Label2, valueLeft, 84);
    place(ProductName, kColumnLeft, 112);
    place(Label1, valueLeft, 112);

    OKButton = new QPushButton(QStringLiteral("OK"), Panel2);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(296, 206, 135, 40);
    // As the default button, OK is pressed by Enter.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(344);
    Memo = new QPlainTextEdit(Panel3);
    Memo->setObjectName(QStringLiteral("Memo"));
    // Disabled, the memo takes no focus or typing and shows its text greyed.
    Memo->setEnabled(false);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the memo's width, so an empty horizontal bar would only take a line away.
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont memoFont = Memo->font();
    memoFont.setPixelSize(13);
    Memo->setFont(memoFont);
    Memo->setPlainText(AboutText());
    auto* memoLayout = new QVBoxLayout(Panel3);
    memoLayout->setContentsMargins(4, 4, 4, 4);
    memoLayout->addWidget(Memo);

    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(Panel2);
    panelLayout->addWidget(Panel3);
    // The stretch takes any height left below the two fixed-height panels, so they stay at the
    // top.
    panelLayout->addStretch();

    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(Panel1);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // the program's own show moves the box, so a restore leaves it where the user put it.
    if (!event->spontaneous()) {
        FormActivate();
    }
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the icon counts, and returning true stops the label from
    // handling it further.
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image2Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::FormActivate() {
    // Without an owner both offsets stay 0, so the box opens at (50, 50) on the screen.
    move(ownerLeft + 50, ownerTop + 50);
}

void TAboutBox::Image2Click() {
    openWebPage();
}

void showAboutBox(QWidget* owner) {
    // The box lives on the stack: exec blocks until it closes, and the box and its children are
    // destroyed on return.
    TAboutBox box(owner);
    if (owner != nullptr) {
        box.ownerTop = owner->y();
        box.ownerLeft = owner->x();
    }
    box.exec();
}

}  // namespace tolvex
