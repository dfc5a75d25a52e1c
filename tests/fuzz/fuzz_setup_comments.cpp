#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/setup_comments.h"
#include "util/quoted_name.h"

// Any bytes as a program's text: its setup comments are read whole or a piece at a time alike,
// each finding stands on a line of the text, and a finding escaped for a terminal holds no
// control byte, whatever the comment held.
namespace {

using namespace tolvex;

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool FreeOfControls(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F || c1) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SetupDeclarations whole = ReadSetupComments(text);
    SetupCommentReader pieces(text);
    while (pieces.Continue(7)) {
    }
    const SetupDeclarations read = pieces.Take();
    check(read.findings == whole.findings);

    int lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    for (const Finding& finding : whole.findings) {
        check(finding.line >= 1 && finding.line <= lines);
        const std::string shown = escapedText(finding.message);
        check(FreeOfControls(shown) && shown.find('\n') == std::string::npos);
    }
    return 0;
}
