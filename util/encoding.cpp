/*
 * Converts program files between their bytes on disk and UTF-8 text, and upper-cases UTF-8 for
 * searches that ignore case. decodeText tries the encodings in a fixed order: UTF-16 after its
 * mark, UTF-8 after its mark, plain UTF-8, Shift-JIS through iconv, then Latin-1, which always
 * succeeds. finishLines then records the line ending and turns it into "\n". encodeText puts the
 * line ends back before it encodes for the TextFormat it is given. DecodeUtf8 is the one UTF-8
 * reader behind validation, the encoders and upper-casing; an encoder that meets a character it
 * cannot write puts "?" in its place and counts it.
 */
#include "util/encoding.h"

#include "util/text.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cwchar>
#include <locale>
#include <optional>
#include <stdexcept>

#include <iconv.h>

namespace tolvex {

namespace {

// The standard byte-order marks, matched with starts_with on load and written first by the UTF-16
// and marked UTF-8 encoders.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

// The code point starting at `pos` and its length in bytes; length 0 for an invalid sequence
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& codePoint) {
    // The cast makes comparisons such as `< 0x80` work where plain char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // `low` and `high` bound the second byte only; narrowing them rejects overlong forms,
    // surrogates and values past U+10FFFF. For example, E0 80 80 fails against low 0xA0, ED A0 80
    // (a surrogate) fails against high 0x9F, and F4 90 80 80 fails against high 0x8F. Leads C0, C1
    // and F5 and above only start forms that are never valid, so they fall through to the final
    // branch.
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; no byte past the end is read.
    if (pos + length > s.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
        // For "é", C3 A9: the lead gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

// Does no checking of its own: each caller passes a scalar value (a Latin-1 byte, a paired UTF-16
// value, or an upper-case letter that isScalarValue approved).
void AppendUtf8(char32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isScalarValue(char32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// Each byte is the code point of the same value, so each byte of 0x80 and above becomes two UTF-8
// bytes. The reserve allows for a quarter of the bytes doing so.
std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        AppendUtf8(static_cast<unsigned char>(c), out);
    }
    return out;
}

EncodedText Utf8ToLatin1(std::string_view text) {
    EncodedText result;
    result.bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = kNoCodePoint;
        const std::size_t length = DecodeUtf8(text, pos, codePoint);
        // Each invalid byte, and each character above U+00FF, becomes one "?". For example, "€"
        // (three bytes, U+20AC) gives a single "?" and a count of 1.
        if (length != 0 && codePoint <= 0xFF) {
            result.bytes += static_cast<char>(codePoint);
        } else {
            result.bytes += '?';
            ++result.unencodable;
        }
        // An invalid byte moves on by one byte, so a broken sequence is counted once per byte.
        pos += length == 0 ? 1 : length;
    }
    return result;
}

// UTF-16 code units in the given byte order, after the byte-order mark, as UTF-8; nullopt for
// an odd number of bytes or a surrogate without its partner, which then decode some other way
// so that no byte is lost.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    // An odd count cannot be whole code units.
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // In little-endian order the bytes 41 00 give 0x0041.
        return bigEndian ? (char32_t{first} << 8 | second) : (char32_t{second} << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t codePoint = unit(i);
        // A low surrogate with no high one before it.
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            return std::nullopt;
        }
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            // A high surrogate needs two more bytes for its partner.
            if (i + 3 >= bytes.size()) {
                return std::nullopt;
            }
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(codePoint, out);
    }
    return out;
}

// UTF-8 as UTF-16 with its byte-order mark. Every character has a form; only bytes that are
// not UTF-8 are written as "?".
EncodedText Utf8ToUtf16(std::string_view text, bool bigEndian) {
    EncodedText result;
    // At most two output bytes per input byte: a four-byte character becomes a four-byte surrogate
    // pair.
    result.bytes.reserve(2 + text.size() * 2);
    result.bytes.append(bigEndian ? kUtf16BeBom : kUtf16LeBom);
    const auto put = [&](char32_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        result.bytes += bigEndian ? high : low;
        result.bytes += bigEndian ? low : high;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = kNoCodePoint;
        const std::size_t length = DecodeUtf8(text, pos, codePoint);
        if (length == 0) {
            put(U'?');
            ++result.unencodable;
            ++pos;
            continue;
        }
        // U+1F600 has offset 0xF600, which splits into D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
        if (codePoint >= 0x10000) {
            const char32_t offset = codePoint - 0x10000;
            put(0xD800 + (offset >> 10));
            put(0xDC00 + (offset & 0x3FF));
        } else {
            put(codePoint);
        }
        pos += length;
    }
    return result;
}

// Owns an iconv handle and closes it only if iconv_open succeeded, which usable() reports.
class IconvConverter {
  public:
    IconvConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~IconvConverter() {
        if (usable()) {
            iconv_close(handle_);
        }
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `input`. A character the target cannot take fails the conversion, or,
    // with `replace`, is written as "?" and counted (the input is then UTF-8).
    std::optional<EncodedText> convert(std::string_view input, bool replace) {
        EncodedText result;
        // Starts at three bytes per input byte plus some room; an E2BIG error doubles the buffer
        // and the loop tries again.
        result.bytes.resize(input.size() * 3 + 16);
        // iconv takes a non-const pointer but only moves it forward.
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::size_t used = 0;
        while (true) {
            char* out = result.bytes.data() + used;
            std::size_t outLeft = result.bytes.size() - used;
            // An empty input makes a single call with no input, which lets iconv finish its output
            // state.
            const std::size_t status = inLeft == 0
                                           ? iconv(handle_, nullptr, nullptr, &out, &outLeft)
                                           : iconv(handle_, &in, &inLeft, &out, &outLeft);
            // errno is saved at once, before anything else can change it.
            const int error = errno;
            // `used` is taken from how far `out` moved. `out` is worked out again at the top of
            // each pass because a resize can move the buffer.
            used = static_cast<std::size_t>(out - result.bytes.data());
            if (status != static_cast<std::size_t>(-1)) {
                if (inLeft == 0) {
                    break;
                }
                continue;
            }
            if (error == E2BIG) {
                result.bytes.resize(result.bytes.size() * 2);
                continue;
            }
            if (!replace) {
                return std::nullopt;
            }
            // Skip the character iconv stopped at.
            const std::size_t pos = input.size() - inLeft;
            char32_t codePoint = kNoCodePoint;
            const std::size_t length = DecodeUtf8(input, pos, codePoint);
            const std::size_t skip = length == 0 ? 1 : length;
            in += skip;
            inLeft -= skip;
            // Makes room for the "?" when the buffer is exactly full.
            if (result.bytes.size() - used < 1) {
                result.bytes.resize(result.bytes.size() * 2);
            }
            result.bytes[used++] = '?';
            ++result.unencodable;
        }
        result.bytes.resize(used);
        return result;
    }

  private:
    iconv_t handle_;
};

// Shift-JIS as Windows writes it, only when the bytes survive the way back unchanged.
std::optional<std::string> ShiftJisToUtf8(std::string_view bytes) {
    // Decoded text is kept only if encoding it again gives back exactly the same bytes. Otherwise,
    // for example with Latin-1 bytes that also happen to read as CP932, the file falls through to
    // Latin-1, and encodeText can still write the original bytes back.
    IconvConverter decoder("UTF-8", "CP932");
    IconvConverter encoder("CP932", "UTF-8");
    if (!decoder.usable() || !encoder.usable()) {
        return std::nullopt;
    }
    std::optional<EncodedText> text = decoder.convert(bytes, false);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<EncodedText> back = encoder.convert(text->bytes, false);
    if (!back || back->bytes != bytes) {
        return std::nullopt;
    }
    return std::move(text->bytes);
}

EncodedText Utf8ToShiftJis(std::string_view text) {
    // Without CP932 in iconv, or if the conversion fails, the text is written as Latin-1, with "?"
    // for each character above U+00FF.
    IconvConverter encoder("CP932", "UTF-8");
    if (encoder.usable()) {
        if (std::optional<EncodedText> bytes = encoder.convert(text, true)) {
            return std::move(*bytes);
        }
    }
    return Utf8ToLatin1(text);
}

bool EveryLineFeedAfterCarriageReturn(std::string_view text) {
    std::size_t lineFeeds = 0;
    for (std::size_t pos = text.find('\n'); pos != std::string_view::npos;
         pos = text.find('\n', pos + 1)) {
        if (pos == 0 || text[pos - 1] != '\r') {
            return false;
        }
        ++lineFeeds;
    }
    // Text with no line feed at all is not CRLF, so "abc" gives Lf, and so does "a\r\nb\n" because
    // its last line feed has no carriage return before it.
    return lineFeeds > 0;
}

// How the decoded text ends its lines, read from the text: the encodings keep every line feed
// and carriage return as one character of its own.
LineEnding LineEndingOf(std::string_view text) {
    if (EveryLineFeedAfterCarriageReturn(text)) {
        return LineEnding::CrLf;
    }
    // CR only when there is no line feed at all. Text that mixes lone "\r" with "\n" is Lf and
    // keeps its carriage returns as they are.
    if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) {
        return LineEnding::Cr;
    }
    return LineEnding::Lf;
}

const std::ctype<wchar_t>& UnicodeCase() {
    // Built once and cached. std::locale throws runtime_error for a name the system lacks, and the
    // classic locale then upper-cases ASCII only.
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

// The line ends of a decoded text found and made "\n".
void finishLines(DecodedText& result) {
    // Each ending is matched exactly, so encodeText can rebuild the same bytes.
    result.format.lineEnding = LineEndingOf(result.text);
    if (result.format.lineEnding == LineEnding::CrLf) {
        result.text = replaceEach(result.text, "\r\n", "\n");
    } else if (result.format.lineEnding == LineEnding::Cr) {
        std::replace(result.text.begin(), result.text.end(), '\r', '\n');
    }
}

}  // namespace

std::size_t utf8CharacterLength(std::string_view text, std::size_t pos) {
    char32_t codePoint = kNoCodePoint;
    // A `pos` at or past the end gives 0.
    return pos < text.size() ? DecodeUtf8(text, pos, codePoint) : 0;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        // ASCII bytes skip the full decode.
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t length = utf8CharacterLength(bytes, pos);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

DecodedText decodeText(std::string_view bytes) {
    DecodedText result;
    std::optional<std::string> utf16;
    // The mark tests come first, since a UTF-16 mark is not valid UTF-8. If the UTF-16 does not
    // decode, the bytes fall through to the later tests with the mark still in them and usually
    // end as Shift-JIS or Latin-1.
    if (bytes.starts_with(kUtf16LeBom) &&
        (utf16 = Utf16ToUtf8(bytes.substr(kUtf16LeBom.size()), false))) {
        result.format.encoding = TextEncoding::Utf16Le;
        result.text = std::move(*utf16);
    } else if (bytes.starts_with(kUtf16BeBom) &&
               (utf16 = Utf16ToUtf8(bytes.substr(kUtf16BeBom.size()), true))) {
        result.format.encoding = TextEncoding::Utf16Be;
        result.text = std::move(*utf16);
    } else if (bytes.starts_with(kUtf8Bom) && isValidUtf8(bytes.substr(kUtf8Bom.size()))) {
        result.format.encoding = TextEncoding::Utf8WithBom;
        result.text = bytes.substr(kUtf8Bom.size());
    } else if (isValidUtf8(bytes)) {
        result.format.encoding = TextEncoding::Utf8;
        result.text = bytes;
    } else if (std::optional<std::string> text = ShiftJisToUtf8(bytes)) {
        result.format.encoding = TextEncoding::ShiftJis;
        result.text = std::move(*text);
    } else {
        result.format.encoding = TextEncoding::Latin1;
        result.text = Latin1ToUtf8(bytes);
    }
    finishLines(result);
    return result;
}

// Only a file with a UTF-8 mark, or one that is not valid UTF-8, takes the copying path; other
// files move their buffer straight into the result.
DecodedText decodeText(std::string&& bytes) {
    // Valid UTF-8 cannot begin with a UTF-16 mark, so without a UTF-8 mark it is plain UTF-8.
    if (bytes.starts_with(kUtf8Bom) || !isValidUtf8(bytes)) {
        return decodeText(std::string_view(bytes));
    }
    DecodedText result;
    result.format.encoding = TextEncoding::Utf8;
    result.text = std::move(bytes);
    finishLines(result);
    return result;
}

EncodedText encodeText(std::string_view text, const TextFormat& format) {
    std::string lines;
    // The line ends are changed before encoding, since each encoder writes "\r" and "\n" as
    // characters of their own. `lines` holds the changed text so that the `text` view stays valid.
    if (format.lineEnding == LineEnding::CrLf) {
        lines = replaceEach(text, "\n", "\r\n");
        text = lines;
    } else if (format.lineEnding == LineEnding::Cr) {
        lines = text;
        std::replace(lines.begin(), lines.end(), '\n', '\r');
        text = lines;
    }
    switch (format.encoding) {
        case TextEncoding::Utf16Le:
            return Utf8ToUtf16(text, false);
        case TextEncoding::Utf16Be:
            return Utf8ToUtf16(text, true);
        case TextEncoding::Utf8WithBom:
            // The UTF-8 is written as it stands after the mark, so nothing counts as unencodable.
            return {std::string(kUtf8Bom) + std::string(text), 0};
        case TextEncoding::ShiftJis:
            return Utf8ToShiftJis(text);
        case TextEncoding::Latin1:
            return Utf8ToLatin1(text);
        case TextEncoding::Utf8:
            break;
    }
    // Plain UTF-8 is passed through unchanged, invalid bytes included.
    return {std::string(text), 0};
}

void upperCaseText(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    const std::ctype<wchar_t>& letters = UnicodeCase();
    for (std::size_t pos = 0; pos < text.size();) {
        // Programs are nearly all ASCII: a run of it is converted in one piece.
        std::size_t runEnd = pos;
        // Folds the ASCII run by hand, without the locale.
        while (runEnd < text.size() && static_cast<unsigned char>(text[runEnd]) < 0x80) {
            ++runEnd;
        }
        if (runEnd > pos) {
            const std::size_t start = out.size();
            out.resize(start + (runEnd - pos));
            char* to = out.data() + start;
            for (std::size_t i = pos; i < runEnd; ++i) {
                const char a = text[i];
                *to++ = a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a;
            }
            pos = runEnd;
            continue;
        }
        const char c = text[pos];
        char32_t codePoint = kNoCodePoint;
        const std::size_t length = DecodeUtf8(text, pos, codePoint);
        // An invalid byte is copied as it is, and the scan goes on at the next byte.
        if (length == 0) {
            out += c;
            ++pos;
            continue;
        }
        char32_t upper = codePoint;
        // Where wchar_t is narrower than a code point, characters it cannot hold keep their case.
        if (codePoint <= static_cast<char32_t>(WCHAR_MAX)) {
            upper = static_cast<char32_t>(letters.toupper(static_cast<wchar_t>(codePoint)));
        }
        // An upper-case result that is not a scalar value is not written; the original bytes of
        // the character are kept instead.
        if (isScalarValue(upper)) {
            AppendUtf8(upper, out);
        } else {
            out.append(text.substr(pos, length));
        }
        pos += length;
    }
}

std::string upperCaseText(std::string_view text) {
    std::string out;
    upperCaseText(text, out);
    return out;
}

}  // namespace tolvex
