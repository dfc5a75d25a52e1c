/*
 * Colours one program line for display. The line's UTF-16 units are tokenized, and each token
 * becomes one format range whose foreground is chosen by its kind. Whether a comment runs on past
 * the line is passed back, so the caller can hand it in as startsInComment for the next line.
 */
#include "ui/views/syntax_colours.h"

#include <QColor>

#include <string_view>

#include "nc/line_tokens.h"

namespace tolvex {

namespace {

// Comments, and any kind not named in the switch, fall through to grey.
QColor ColourOf(TokenKind kind) {
    switch (kind) {
        case TokenKind::GCode:
            return QColor(0, 0, 205);
        case TokenKind::Address:
            return QColor(128, 0, 128);
        case TokenKind::Number:
            return QColor(0, 120, 0);
        case TokenKind::Comment:
            break;
    }
    return QColor(128, 128, 128);
}

}  // namespace

SyntaxFormats SyntaxFormatsOf(const QString& line, bool startsInComment) {
    // QString holds UTF-16, so its units are viewed as char16_t without a copy; token starts and
    // lengths then count the same units as QTextLayout positions.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(line.utf16()),
                                    static_cast<std::size_t>(line.size()));
    const LineTokens tokens = TokenizeLine(units, startsInComment);
    SyntaxFormats formats;
    formats.endsInComment = tokens.endsInComment;
    formats.ranges.reserve(static_cast<qsizetype>(tokens.tokens.size()));
    for (const LineToken& token : tokens.tokens) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(token.start);
        range.length = static_cast<int>(token.length);
        range.format.setForeground(ColourOf(token.kind));
        formats.ranges.append(range);
    }
    return formats;
}

}  // namespace tolvex
