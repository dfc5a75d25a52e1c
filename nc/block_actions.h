#pragma once

#include <optional>
#include <string_view>

namespace tolvex {

// What a block asks for beyond its words: the dwell and the tool change, which the interpreter
// gives their effect by rewriting the block's text rather than through a column of their own.
struct BlockActions {
    // A G04 block's time in milliseconds: its X in seconds times 1000 (truncated, as the
    // interpreter rewrites it to P), else its P as written; 0 without either.
    std::optional<double> dwellMilliseconds;
    // M06 or M6 anywhere outside a dwell's rewritten text and outside a G28 block.
    bool toolChange = false;
};

// Reads `text`, a block's text without comments (TextWithoutComments), by the interpreter's
// rules for G04, G28 and M06.
BlockActions ReadBlockActions(std::string_view text);

// Whether ReadBlockActions can find anything in a block's full text, comments included: a
// cheap test that spares taking the comments out of every block. Never false where
// ReadBlockActions finds something.
bool MayHoldBlockActions(std::string_view blockText);

}  // namespace tolvex
