#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/tool_table.h"
#include "util/encoding.h"

// Any bytes as a whole tool table file: it is read or refused with a line and a message, a table
// read is written out and read back the same, and every message prints without a control byte.
namespace {

using namespace tolvex;

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool Printable(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedText text = decodeText(std::string(bytes));
    const ToolTableRead read = ParseToolTable(text.text);
    if (read.error) {
        check(read.error->line >= 1 && !read.error->message.empty());
        check(Printable(read.error->message));
        return 0;
    }
    const ToolTableRead again = ParseToolTable(ToolTableText(read.entries));
    check(!again.error && again.entries == read.entries);
    check(ToolOffsetsOf(read.entries).size() == read.entries.size());
    return 0;
}
