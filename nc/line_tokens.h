#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvex {

// What a stretch of a program line is, for showing the line in colours.
enum class TokenKind {
    GCode,    // a G word, letter and number: "G01"
    Address,  // any other address letter: "X", "F"
    Number,   // the number after an address: "-10.5"
    Comment,  // "(...)", "//..." to the end, "/*...*/" over lines
};

struct LineToken {
    std::size_t start = 0;  // in characters of the line
    std::size_t length = 0;
    TokenKind kind = TokenKind::Address;
};

struct LineTokens {
    std::vector<LineToken> tokens;  // in order; what lies between them is plain
    bool endsInComment = false;     // a "/*" comment goes on to the next line
};

// The tokens of one line, read as the interpreter reads words: a letter, then a number of an
// optional sign, digits and a point, or a "$" variable. A word of several letters (VAR) is
// plain. `startsInComment` when the line before left a "/*"
// comment open. Works on any character type (UTF-8 bytes, UTF-16 units): only ASCII characters
// are looked at, so the positions count in the units given.
template <typename Char>
LineTokens TokenizeLine(std::basic_string_view<Char> line, bool startsInComment) {
    LineTokens out;
    const std::size_t size = line.size();
    const auto at = [&line, size](std::size_t i) -> char32_t {
        return i < size ? static_cast<char32_t>(line[i]) : U'\0';
    };
    const auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    const auto isLetter = [](char32_t c) {
        return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    };
    const auto comment = [&out](std::size_t start, std::size_t end) {
        out.tokens.push_back({start, end - start, TokenKind::Comment});
    };
    std::size_t i = 0;
    if (startsInComment) {
        std::size_t close = 0;
        while (close + 1 < size && !(at(close) == U'*' && at(close + 1) == U'/')) {
            ++close;
        }
        if (close + 1 >= size) {
            comment(0, size);
            out.endsInComment = true;
            return out;
        }
        comment(0, close + 2);
        i = close + 2;
    }
    while (i < size) {
        const char32_t c = at(i);
        if (c == U'(') {
            std::size_t end = i + 1;
            while (end < size && at(end) != U')') {
                ++end;
            }
            comment(i, end < size ? end + 1 : size);
            i = end < size ? end + 1 : size;
        } else if (c == U'/' && at(i + 1) == U'/') {
            comment(i, size);
            i = size;
        } else if (c == U'/' && at(i + 1) == U'*') {
            std::size_t end = i + 2;
            while (end + 1 < size && !(at(end) == U'*' && at(end + 1) == U'/')) {
                ++end;
            }
            if (end + 1 >= size) {
                comment(i, size);
                out.endsInComment = true;
                i = size;
            } else {
                comment(i, end + 2);
                i = end + 2;
            }
        } else if (isLetter(c) && isLetter(at(i + 1))) {
            // A word of letters (VAR) is no address.
            while (isLetter(at(i)) || at(i) == U'_') {
                ++i;
            }
        } else if (isLetter(c)) {
            std::size_t end = i + 1;
            if (at(end) == U'$') {
                // A variable stands for the number: F$FAST_FEED.
                ++end;
                while (isLetter(at(end)) || isDigit(at(end)) || at(end) == U'_') {
                    ++end;
                }
            } else {
                if (at(end) == U'+' || at(end) == U'-') {
                    ++end;
                }
                bool point = false;
                bool digit = false;
                while (isDigit(at(end)) || (at(end) == U'.' && !point)) {
                    point = point || at(end) == U'.';
                    digit = digit || isDigit(at(end));
                    ++end;
                }
                if (!digit) {
                    end = i + 1;
                }
            }
            const bool hasNumber = end > i + 1;
            if ((c == U'G' || c == U'g') && hasNumber) {
                out.tokens.push_back({i, end - i, TokenKind::GCode});
            } else {
                out.tokens.push_back({i, 1, TokenKind::Address});
                if (hasNumber) {
                    out.tokens.push_back({i + 1, end - i - 1, TokenKind::Number});
                }
            }
            i = end;
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace tolvex
