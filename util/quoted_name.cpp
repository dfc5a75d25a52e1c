/*
 * Escapes names and report text so that control characters and bytes outside UTF-8 cannot reach a
 * terminal. printableLength decides, character by character, whether its bytes may pass unchanged,
 * and appendEscape writes one byte that may not in $'...' form. quotedName first scans for any
 * such byte and returns the name unchanged if there is none, else it writes shell quoting.
 * escapedText uses the same test but writes \e and \xHH escapes, and inQuotes wraps plain names in
 * single quotes.
 */
#include "util/quoted_name.h"

#include <algorithm>
#include <cstdio>

#include "util/encoding.h"

namespace tolvex {

namespace {

// Bytes of the printable character at `pos`, or 0 when the byte there must be escaped.
std::size_t printableLength(std::string_view name, std::size_t pos) {
    const auto byte = static_cast<unsigned char>(name[pos]);
    if (byte < 0x20 || byte == 0x7F) {
        return 0;
    }
    if (byte < 0x80) {
        return 1;
    }
    // A 0 from utf8CharacterLength escapes this lead byte just as a control would be.
    const std::size_t length = utf8CharacterLength(name, pos);
    // U+0080 to U+009F, the C1 controls, are 0xC2 0x80 to 0xC2 0x9F.
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(name[pos + 1]) < 0xA0) {
        return 0;
    }
    return length;
}

void appendEscape(unsigned char byte, std::string& out) {
    switch (byte) {
        case '\a':
            out += "\\a";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\v':
            out += "\\v";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            break;
    }
    char octal[5];
    // Any other byte becomes a backslash and three octal digits: 0x1B gives \033.
    std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(byte));
    out += octal;
}

}  // namespace

std::string quotedName(std::string_view name) {
    bool plain = true;
    // The scan stops at the first byte that needs escaping, because a length of 0 clears plain.
    for (std::size_t pos = 0; plain && pos < name.size();) {
        const std::size_t length = printableLength(name, pos);
        plain = length > 0;
        pos += length;
    }
    if (plain) {
        return std::string(name);
    }
    std::string out = "'";
    bool inEscapes = false;  // inside a $'...' run, which the next printable character closes
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = printableLength(name, pos);
        if (length == 0) {
            if (!inEscapes) {
                // Closes the plain quote and opens a $'...' run; the next printable character
                // closes that run with "''", which reopens plain quoting.
                out += "'$'";
                inEscapes = true;
            }
            appendEscape(static_cast<unsigned char>(name[pos]), out);
            // Bytes are escaped one at a time, so the C1 control U+0085 becomes \302\205.
            ++pos;
            continue;
        }
        if (name[pos] == '\'') {
            // '\'' closes whichever quote is open, plain or $'...', and then reopens plain
            // quoting.
            out += "'\\''";
            inEscapes = false;
        } else {
            if (inEscapes) {
                out += "''";
                inEscapes = false;
            }
            out.append(name.substr(pos, length));
        }
        pos += length;
    }
    out += '\'';
    return out;
}

std::string escapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = printableLength(text, pos);
        const char c = text[pos];
        if (length > 0 || c == '\t' || c == '\n') {
            // Tab and line feed have a length of 0 here but are still copied; max(length, 1)
            // advances past them by one byte.
            out.append(text.substr(pos, std::max<std::size_t>(length, 1)));
            pos += std::max<std::size_t>(length, 1);
            continue;
        }
        if (c == '\x1b') {
            out += "\\e";
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += hex;
        }
        ++pos;
    }
    return out;
}

std::string inQuotes(std::string_view text) {
    std::string quoted = quotedName(text);
    // quotedName returns the text unchanged only when it needed no escaping, so part.png becomes
    // 'part.png'.
    if (quoted == text) {
        quoted.insert(quoted.begin(), '\'');
        quoted += '\'';
    }
    return quoted;
}

}  // namespace tolvex
