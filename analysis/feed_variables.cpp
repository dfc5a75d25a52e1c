/*
 * Finds lines holding "VAR", rewrites each as the loader does, and keeps a name and value from
 * those with a number after "=". The results are kept in line order. Reader does this a slice of
 * the text at a time, keeping its position and line count between calls. RateOf then looks up a
 * feed text among the declarations above a line by longest matching name.
 */
#include "analysis/feed_variables.h"

#include <algorithm>
#include <cstddef>

#include "analysis/written_numbers.h"
#include "util/encoding.h"
#include "util/text.h"

namespace tolvex {

namespace {

bool StartsNumber(char c) {
    return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

std::string_view withoutDollar(std::string_view name) {
    return name.starts_with('$') ? name.substr(1) : name;
}

// The next "VAR" that starts before `limit`, in any case of ASCII letters. One pass over the
// text: looking for each case of the first letter on its own would scan the whole rest of a text
// without a "v" for every "V".
std::size_t findVar(std::string_view text, std::size_t from, std::size_t limit) {
    // Clearing bit 0x20 maps an ASCII lower-case letter onto its capital, so both 'v' and 'V'
    // match 'V'.
    const auto sameLetter = [](char c, char upper) { return (c & ~0x20) == upper; };
    // A "VAR" must start before the limit but may end past it; at + 2 keeps all three letters
    // inside the text.
    for (std::size_t at = from; at < limit && at + 2 < text.size(); ++at) {
        if (sameLetter(text[at], 'V') && sameLetter(text[at + 1], 'A') &&
            sameLetter(text[at + 2], 'R')) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

FeedVariables FeedVariables::Read(std::string_view editorText) {
    Reader reader(editorText);
    while (reader.Continue(editorText.size())) {
    }
    return reader.Take();
}

bool FeedVariables::Reader::Continue(std::size_t bytes) {
    // Comparing the remaining size with `bytes` avoids computing next_ + bytes, which would
    // overflow when Read passes a huge slice.
    const std::size_t limit = text_.size() - next_ > bytes ? next_ + bytes : text_.size();
    while (next_ < limit) {
        const std::size_t at = findVar(text_, next_, limit);
        if (at == std::string_view::npos) {
            next_ = limit;
            break;
        }
        const std::size_t begin = text_.rfind('\n', at) + 1;  // npos + 1 is 0
        std::size_t end = text_.find('\n', at);
        end = end == std::string_view::npos ? text_.size() : end;
        // Only the line feeds between counted_ and this line's start are counted. Each one is
        // counted once across all calls, however the text is sliced.
        line_ +=
            static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                        text_.begin() + static_cast<std::ptrdiff_t>(begin), '\n'));
        counted_ = begin;
        // The line as the loader rewrites it: upper-cased, blanks and the first "VAR" out.
        const std::string text =
            replaceFirst(removeBlanks(upperCaseText(text_.substr(begin, end - begin))), "VAR", "");
        // "VAR $F = 2000" becomes "$F=2000", giving the name "$F". A line with no name before "=",
        // or no number after it, declares nothing.
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos && equals > 0 && equals + 1 < text.size() &&
            StartsNumber(text[equals + 1])) {
            read_.declarations_.push_back(
                {line_, text.substr(0, equals), textToNumber(text.substr(equals + 1), 1)});
        }
        // The search goes on after the whole line, so a line is read once even if it holds "VAR"
        // twice.
        next_ = end < text_.size() ? end + 1 : text_.size();
    }
    return next_ < text_.size();
}

int FeedVariables::CountAbove(int line) const {
    // Declarations are in line order, so this counts those strictly above `line`; one on the line
    // itself does not count.
    const auto above = std::lower_bound(
        declarations_.begin(), declarations_.end(), line,
        [](const VariableDeclaration& declaration, int l) { return declaration.line < l; });
    return static_cast<int>(above - declarations_.begin());
}

std::optional<double> FeedVariables::RateOf(std::string_view feedText, int line) const {
    if (!feedText.starts_with('$')) {
        return std::nullopt;
    }
    const std::string_view text = withoutDollar(feedText);
    const VariableDeclaration* best = nullptr;
    const int above = CountAbove(line);
    // The longest declared name the text begins with wins. With "$FAST" = 500 and "$FAST_FEED" =
    // 2000 above, "$FAST_FEEDX5." gives 2000. Because of >=, a later declaration of the same name
    // replaces an earlier one.
    for (int i = 0; i < above; ++i) {
        const VariableDeclaration& declaration = declarations_[static_cast<std::size_t>(i)];
        const std::string_view name = withoutDollar(declaration.name);
        if (!name.empty() && text.starts_with(name) &&
            (best == nullptr || name.size() >= withoutDollar(best->name).size())) {
            best = &declaration;
        }
    }
    if (best == nullptr || !(best->value > 0) || IsOutOfRange(best->value)) {
        return std::nullopt;
    }
    return best->value;
}

}  // namespace tolvex
