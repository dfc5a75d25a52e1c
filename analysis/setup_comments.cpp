#include "analysis/setup_comments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "analysis/written_numbers.h"
#include "util/text.h"

namespace tolvex {

namespace {

constexpr std::string_view kMarker = "TOLVEX";

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Text of the declaration quoted in a message, cut short: a line may be megabytes long.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 24;
    std::string quoted = withPrefix("'", text.substr(0, kLongest));
    quoted += text.size() > kLongest ? "...'" : "'";
    return quoted;
}

// A number as a user writes one by hand: an optional sign, digits with an optional point.
std::optional<double> HandNumber(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
        return std::nullopt;
    }
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [rest, error] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || rest != end || !std::isfinite(value) || IsOutOfRange(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// The words of one declaration, read left to right; the first thing it cannot read is kept as
// the reason.
class DeclarationCursor {
  public:
    explicit DeclarationCursor(std::string_view text) : text_(text) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(std::string why) {
        if (error_.empty()) {
            error_ = std::move(why);
        }
    }

    // The next word of letters, upper-cased; "" at a number or the end.
    std::string Word() {
        SkipBlanks();
        std::string word;
        while (at_ < text_.size() && IsLetter(text_[at_])) {
            word += Upper(text_[at_++]);
        }
        return word;
    }

    // Whether the next word is `word`; takes it only then.
    bool Take(std::string_view word) {
        const std::size_t from = at_;
        if (Word() == word) {
            return true;
        }
        at_ = from;
        return false;
    }

    // The next letter, upper-cased, without a word after it; 0 at the end.
    char Letter() {
        SkipBlanks();
        return at_ < text_.size() && IsLetter(text_[at_]) ? Upper(text_[at_++]) : '\0';
    }

    double Number() {
        SkipBlanks();
        const std::size_t from = at_;
        while (at_ < text_.size() && !IsBlank(text_[at_]) && !IsAxis(text_[at_])) {
            ++at_;
        }
        const std::string_view written = text_.substr(from, at_ - from);
        const std::optional<double> value = HandNumber(written);
        if (!value) {
            Fail(written.empty() ? std::string("a number is missing")
                                 : Quoted(written) + " is not a number");
            return 0;
        }
        return *value;
    }

    // Three words X, Y and Z in any order, each once.
    Point3 Corner() {
        Point3 corner;
        bool seen[3] = {false, false, false};
        for (int i = 0; i < 3 && !Failed(); ++i) {
            const char letter = Letter();
            const int axis = letter == 'X' ? 0 : letter == 'Y' ? 1 : letter == 'Z' ? 2 : -1;
            if (axis < 0 || seen[axis]) {
                Fail("give X, Y and Z, then TO, then X, Y and Z");
                break;
            }
            seen[axis] = true;
            const double value = Number();
            (axis == 0 ? corner.x : axis == 1 ? corner.y : corner.z) = value;
        }
        return corner;
    }

    std::optional<Box3> Box() {
        Box3 box;
        box.min = Corner();
        if (!Failed() && !Take("TO")) {
            Fail("give X, Y and Z, then TO, then X, Y and Z");
        }
        if (!Failed()) {
            box.max = Corner();
        }
        End();
        if (!Failed()) {
            Fail(BoxError(box));
        }
        return Failed() ? std::nullopt : std::optional<Box3>(box);
    }

    // Nothing may follow what was read.
    void End() {
        SkipBlanks();
        if (!Failed() && at_ < text_.size()) {
            Fail(Quoted(text_.substr(at_)) + " is more than it takes");
        }
    }

  private:
    static bool IsAxis(char c) {
        const char upper = Upper(c);
        return upper == 'X' || upper == 'Y' || upper == 'Z';
    }

    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) {
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

// Where "TOLVEX" (in any case) follows the "(" at `open` and blanks, with a blank or the end of
// the comment after it; npos when it does not.
std::size_t MarkerEnd(std::string_view text, std::size_t open) {
    std::size_t at = open + 1;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    if (text.size() - at < kMarker.size()) {
        return std::string_view::npos;
    }
    for (std::size_t i = 0; i < kMarker.size(); ++i) {
        if (Upper(text[at + i]) != kMarker[i]) {
            return std::string_view::npos;
        }
    }
    at += kMarker.size();
    if (at < text.size() && IsLetter(text[at])) {
        return std::string_view::npos;  // a word of its own, such as "TOLVEXING"
    }
    return at;
}

}  // namespace

SetupDeclarations ReadSetupComments(std::string_view editorText) {
    SetupCommentReader reader(editorText);
    while (reader.Continue(editorText.size())) {
    }
    return reader.Take();
}

bool SetupCommentReader::Continue(std::size_t bytes) {
    const std::size_t limit = text_.size() - next_ > bytes ? next_ + bytes : text_.size();
    while (next_ < limit) {
        const void* found = std::memchr(text_.data() + next_, '(', limit - next_);
        if (found == nullptr) {
            next_ = limit;
            break;
        }
        const auto open = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
        next_ = open + 1;
        const std::size_t start = MarkerEnd(text_, open);
        if (start == std::string_view::npos) {
            continue;
        }
        std::size_t end = text_.find_first_of(")\n", start);
        end = end == std::string_view::npos ? text_.size() : end;
        line_ +=
            static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                        text_.begin() + static_cast<std::ptrdiff_t>(open), '\n'));
        counted_ = open;
        Read(text_.substr(start, end - start), line_);
        next_ = std::max(next_, end);
    }
    return next_ < text_.size();
}

void SetupCommentReader::Read(std::string_view declaration, int line) {
    DeclarationCursor cursor(declaration);
    MachineSetup& setup = read_.setup;
    std::string what;
    const std::string word = cursor.Word();
    if (word == "STOCK" && cursor.Take("TOP")) {
        what = "STOCK TOP";
        if (cursor.Letter() != 'Z') {
            cursor.Fail("give Z and the height of the stock's top");
        }
        const double top = cursor.Number();
        cursor.End();
        if (!cursor.Failed()) {
            setup.stockTop = top;
        }
    } else if (word == "STOCK" || word == "LIMITS") {
        what = word;
        if (const std::optional<Box3> box = cursor.Box()) {
            (word == "STOCK" ? setup.stock : setup.limits) = box;
            if (word == "STOCK") {
                // The box brings its own top, as on the command line.
                setup.stockTop = std::nullopt;
            }
        }
    } else {
        what = word;
        cursor.Fail("give STOCK TOP, STOCK or LIMITS after TOLVEX");
    }
    if (cursor.Failed()) {
        const std::string name = what.empty() ? std::string("TOLVEX") : "TOLVEX " + what;
        read_.findings.push_back(
            {FindingKind::SetupComment, line, "cannot read (" + name + " ...): " + cursor.Error()});
    }
}

SetupDeclarations SetupCommentReader::Take() {
    return std::move(read_);
}

}  // namespace tolvex
