#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/options.h"

// Any bytes as a command line, its arguments split at NUL bytes: it is read or refused, and a
// usage error names what it repeats of the arguments quoted, so that its text ends in the one
// line feed of each of its two lines and holds no other control byte.
namespace {

using namespace tolvex;

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t end = bytes.find('\0', start);
        args.push_back(bytes.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    const ParsedOptions parsed = ParseOptions(args);
    if (parsed.error.empty()) {
        check(parsed.options.action != Action::None);
        check(parsed.options.maxMoves >= 1);
        return 0;
    }
    for (const char c : parsed.error) {
        const auto byte = static_cast<unsigned char>(c);
        check(byte >= 0x20 && byte != 0x7F);
    }
    return 0;
}
