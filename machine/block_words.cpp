/*
 * Reads from one block's text the words the machine needs, into a BlockWords. X, Y and Z count
 * only by whether their letter appears. R, Q, P, K and L are read as numbers after their letter.
 * The motion, plane, cycle and return-level codes come from the interpreter's group scan, and
 * every M word adds its effect on the spindle. MayHoldMachineWords is a cheap test on the raw
 * text, so callers can skip the full reading for blocks with no M and no cycle or return-level G
 * word.
 */
#include "machine/block_words.h"

#include <cctype>
#include <cstring>

#include "nc/gcode_groups.h"
#include "nc/nc_word.h"
#include "util/text.h"

namespace tolvex {

namespace {

// Slots in what kNcGCode::Scan returns, one per G-code group; only these four are read here.
constexpr std::size_t kMotionGroup = 1;
constexpr std::size_t kPlaneGroup = 2;
constexpr std::size_t kCycleGroup = 6;
constexpr std::size_t kReturnGroup = 7;

// None when no number follows the letter, so an R or Q written bare stays unset.
std::optional<double> WordValue(std::string_view text, std::string_view letter) {
    const std::string_view number = wordNumberSpan(text, letter);
    if (number.empty()) {
        return std::nullopt;
    }
    return textToNumber(number, 1);
}

// Whether an exponent follows the number of `letter`: "E" and a digit or sign.
bool ExponentFollows(std::string_view text, std::string_view letter) {
    const std::string_view number = wordNumberSpan(text, letter);
    if (number.empty()) {
        return false;
    }
    // The span points into `text`, so its offset plus its length is the index just past the
    // number. An exponent needs two more characters, hence after + 1 < size. For "K1E3", the
    // number "1" is at index 1, so after is 2; text[2] is 'E' and text[3] is '3', so the result is
    // true.
    const std::size_t after = static_cast<std::size_t>(number.data() - text.data()) + number.size();
    return after + 1 < text.size() && (text[after] == 'E' || text[after] == 'e') &&
           (std::isdigit(static_cast<unsigned char>(text[after + 1])) != 0 ||
            text[after + 1] == '+' || text[after + 1] == '-');
}

// An empty span gives none, so a group the block does not write stays none; otherwise the number
// is truncated to an int.
std::optional<int> CodeOf(std::string_view number) {
    if (number.empty()) {
        return std::nullopt;
    }
    return truncateToInt(textToNumber(number, 1));
}

// Applies the M code `code` to the words' spindle.
void ReadSpindleCode(int code, BlockWords& words) {
    // Codes 3, 4 and 6 set the spindle before the motion; code 6 sets it off there. Codes 2, 5 and
    // 30 only mark it stopping after the motion. Any other code changes nothing.
    switch (code) {
        case 3:
            words.spindleBefore = Spindle::Clockwise;
            break;
        case 4:
            words.spindleBefore = Spindle::CounterClockwise;
            break;
        case 6:
            words.spindleBefore = Spindle::Off;
            break;
        case 2:
        case 5:
        case 30:
            words.spindleStopsAfter = true;
            break;
        default:
            break;
    }
}

}  // namespace

BlockWords ReadBlockWords(std::string_view text) {
    BlockWords words;
    // A letter counts as written wherever it appears, with or without a number after it.
    words.x = text.find('X') != std::string_view::npos;
    words.y = text.find('Y') != std::string_view::npos;
    words.z = text.find('Z') != std::string_view::npos;
    words.r = WordValue(text, "R");
    words.q = WordValue(text, "Q");
    words.p = WordValue(text, "P");
    words.k = WordValue(text, "K");
    words.l = WordValue(text, "L");
    // Only one letter's exponent is tested: K's when K has a number, otherwise L's.
    if (words.k || words.l) {
        words.repeatsExponent = ExponentFollows(text, words.k ? "K" : "L");
    }

    const auto codes = kNcGCode::Scan(text);
    words.motion = CodeOf(codes[kMotionGroup]);
    words.plane = CodeOf(codes[kPlaneGroup]);
    words.cycle = CodeOf(codes[kCycleGroup]);
    words.returnLevel = CodeOf(codes[kReturnGroup]);

    // Every M word counts, not only the first: a block may start and stop the spindle.
    for (std::size_t m = text.find('M'); m != std::string_view::npos; m = text.find('M', m + 1)) {
        // substr(m) makes this M the first one wordNumberSpan finds. An M with no number gives
        // none and is skipped.
        if (const std::optional<int> code = CodeOf(wordNumberSpan(text.substr(m), "M"))) {
            ReadSpindleCode(*code, words);
        }
    }
    return words;
}

bool MayHoldMachineWords(std::string_view blockText) {
    if (blockText.empty()) {
        return false;
    }
    // Any M byte, even one inside a comment, answers yes, so the test only ever errs towards
    // reading the block.
    if (std::memchr(blockText.data(), 'M', blockText.size()) != nullptr) {
        return true;
    }
    // A G word whose integer part starts with 7, 8, 98 or 99: the cycle codes, G80, G98, G99.
    for (std::size_t g = blockText.find('G'); g != std::string_view::npos;
         g = blockText.find('G', g + 1)) {
        // Skips one sign and any leading zeros, so G080 and G+98 are tested like G80 and G98.
        std::size_t at = g + 1;
        if (at < blockText.size() && (blockText[at] == '+' || blockText[at] == '-')) {
            ++at;
        }
        while (at < blockText.size() && blockText[at] == '0') {
            ++at;
        }
        // A G with nothing left after its zeros, such as a trailing G00, cannot be a cycle code.
        if (at >= blockText.size()) {
            continue;
        }
        const char first = blockText[at];
        // A space stands in past the end, so a trailing G9 fails the 98 and 99 test.
        const char second = at + 1 < blockText.size() ? blockText[at + 1] : ' ';
        if (first == '7' || first == '8' || (first == '9' && (second == '8' || second == '9'))) {
            return true;
        }
    }
    return false;
}

}  // namespace tolvex
