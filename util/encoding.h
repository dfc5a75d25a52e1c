#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvex {

// How a program file stores its text. Remembered at load so that a save writes the same bytes
// back when the text was not edited.
enum class TextEncoding { Utf8, Utf8WithBom, ShiftJis, Latin1, Utf16Le, Utf16Be };
// Cr: carriage returns alone, as old Macintosh files end their lines.
enum class LineEnding { Lf, CrLf, Cr };

struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::Lf;
};

struct DecodedText {
    std::string text;  // UTF-8; line ends "\n" when the file used "\r\n" or "\r" throughout
    TextFormat format;
};

struct EncodedText {
    std::string bytes;
    int unencodable = 0;  // characters the encoding has no form for, written as "?"
};

bool isValidUtf8(std::string_view bytes);
// Bytes of the UTF-8 character that starts at `pos` in `text`; 0 where none does (a stray
// byte, a cut sequence, an overlong form, a surrogate, a value past U+10FFFF, or `pos` past the
// end).
std::size_t utf8CharacterLength(std::string_view text, std::size_t pos);

// A UTF-16 byte-order mark (little or big endian) followed by whole, well-paired UTF-16 is
// UTF-16 with that mark; a UTF-8 byte-order mark followed by UTF-8 is UTF-8 with that mark;
// other valid UTF-8 is UTF-8; anything else is Shift-JIS (CP932) where the platform decodes it
// and the bytes come back unchanged when encoded again, else Latin-1, which takes any byte.
// A file is CRLF when every line feed in it follows a carriage return; then each "\r\n"
// becomes "\n". A file with carriage returns and no line feed at all is CR: each "\r" becomes
// "\n".
DecodedText decodeText(std::string_view bytes);
// The same for bytes the caller gives up: UTF-8 without a byte-order mark, the usual case, keeps
// them instead of copying a text of hundreds of megabytes.
DecodedText decodeText(std::string&& bytes);

// The inverse of decodeText: `encodeText(decodeText(b).text, decodeText(b).format)` is b.
EncodedText encodeText(std::string_view text, const TextFormat& format);

// Upper case of every letter that has one (not only a to z), by the C.UTF-8 locale where it
// exists, else for ASCII only. Bytes that are not valid UTF-8 are copied unchanged.
std::string upperCaseText(std::string_view text);
// The same into `out`, whose storage is reused line after line.
void upperCaseText(std::string_view text, std::string& out);

}  // namespace tolvex
