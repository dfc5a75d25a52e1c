/*
 * Holds the usage lines of the help menu and passes them, with a text width of 480, to
 * makeMessageDialog. showHelp runs the result modally and frees it as soon as exec returns.
 */
#include "ui/dialogs/help_text.h"

#include "ui/dialogs/message_dialog.h"

namespace tolvex {

namespace {

constexpr int kHelpTextWidth = 480;

}  // namespace

const std::vector<std::string>& helpLines() {
    // A function-local static is built once, on the first call, and every later call returns the
    // same vector.
    static const std::vector<std::string> lines{
        "使用方法",
        "・変更したい、ＮＣデータをドロップ",
        "・ＮＣデータは、「エディタ」エリアで矢印キーやマウスクリックで移動可能",
        "・「矢印キー」で前進・後退可",
        "・カーソル位置の座標と要素情報を表示",
        "・「I」「J」指示のデータのみの対応。「R」指示には未対応。",
        "・「Edit」チェックで編集モードへ入る",
        "・「Editモード」からは、「更新」ボタンでデータ更新",
        "・「ファイル保存」でエディタ内のデータでファイル作成",
        "・描画の拡大・縮小はマウススクロール",
        "・移動はマウスクリック位置がキャンバ中心へ配置",
        "・「SetScale」で任意の値で拡大率変更・但し拡大率は実寸とは無関係",
        "・「ResetScale」で初期の描画状態へ戻る",
    };
    return lines;
}

std::unique_ptr<TMessageDlg_Form> makeHelpDialog(QWidget* owner) {
    return makeMessageDialog(owner, kHelpTextWidth, helpLines());
}

void showHelp(QWidget* owner) {
    // The returned unique_ptr is a temporary, so the dialog is destroyed at the end of this
    // statement, after exec returns.
    makeHelpDialog(owner)->exec();
}

}  // namespace tolvex
