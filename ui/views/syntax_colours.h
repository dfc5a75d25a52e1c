#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

namespace tolvex {

// The colours of a program line when syntax colours are on: G-codes blue, other addresses
// purple, numbers green and comments grey; nothing red, which marks the current line.
struct SyntaxFormats {
    QList<QTextLayout::FormatRange> ranges;
    bool endsInComment = false;  // a "/*" comment goes on to the next line
};

// The format ranges of `line` as shown, one per token (see TokenizeLine).
SyntaxFormats SyntaxFormatsOf(const QString& line, bool startsInComment);

}  // namespace tolvex
