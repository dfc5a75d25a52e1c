#include "nc/block_actions.h"

#include <cstddef>

#include "nc/gcode_groups.h"
#include "nc/nc_word.h"
#include "nc/value_list.h"
#include "util/text.h"

namespace tolvex {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

BlockActions ReadBlockActions(std::string_view text) {
    BlockActions actions;
    if (Contains(text, "G04") || Contains(text, "G4")) {
        // Only a code of the dwell group: G40 to G49 start with "G4" too.
        kNcGCode codes;
        codes.addFromText(text);
        if (truncateToInt(codes.group00.at(1)) == 4) {
            if (Contains(text, "X")) {
                // Rewritten to G04 and P alone: the block's other words, M06 included, go.
                actions.dwellMilliseconds = truncateToInt(numberAfter(text, "X") * 1000.0);
                return actions;
            }
            const kNcWord p("P", 1);
            actions.dwellMilliseconds = textToNumber(p.numberText(text), 1);
        }
    }
    // A reference return is reduced to G28 before the tool change is looked for.
    if (!Contains(text, "G28")) {
        actions.toolChange = Contains(text, "M06") || Contains(text, "M6");
    }
    return actions;
}

bool MayHoldBlockActions(std::string_view blockText) {
    if (Contains(blockText, "M6") || Contains(blockText, "M06")) {
        return true;
    }
    if (!Contains(blockText, "G4") && !Contains(blockText, "G04")) {
        return false;
    }
    // A G word the dwell group takes: its integer part is 4 (G4, G04, G4.5, G+04), unlike
    // G40 to G49, which every block of a compensated contour may hold.
    for (std::size_t g = blockText.find('G'); g != std::string_view::npos;
         g = blockText.find('G', g + 1)) {
        std::size_t at = g + 1;
        if (at < blockText.size() && blockText[at] == '+') {
            ++at;
        }
        while (at < blockText.size() && blockText[at] == '0') {
            ++at;
        }
        if (at < blockText.size() && blockText[at] == '4' &&
            (at + 1 >= blockText.size() || blockText[at + 1] < '0' || blockText[at + 1] > '9')) {
            return true;
        }
    }
    return false;
}

}  // namespace tolvex
