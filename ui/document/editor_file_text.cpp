#include "ui/document/editor_file_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace tolvex {

namespace {

// Shown by the load for a carriage return that does not end a line.
constexpr char16_t kCarriageReturnSymbol = u'\u240D';

}  // namespace

std::string editorFileText(const QPlainTextEdit& edit) {
    QString text = edit.document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
            case QChar::ParagraphSeparator:  // between the editor's lines
            case QChar::LineSeparator:       // Shift+Enter: shown as a new line, so it is one
                c = u'\n';
                break;
            case kCarriageReturnSymbol:
                c = u'\r';
                break;
            default:
                break;
        }
    }
    return text.toStdString();
}

std::string loadedFileText(std::string_view loaded) {
    std::string text;
    text.reserve(loaded.size());
    for (std::size_t at = 0;;) {
        const std::size_t crlf = loaded.find("\r\n", at);
        if (crlf == std::string_view::npos) {
            text.append(loaded.substr(at));
            return text;
        }
        text.append(loaded.substr(at, crlf - at));
        at = crlf + 1;
    }
}

}  // namespace tolvex
