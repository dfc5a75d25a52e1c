#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nc/program_loader.h"
#include "util/encoding.h"

// Any bytes as a program file: the loader and the interpreter must take them, the block count
// must follow the lines read, and text that is not edited must encode back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvex;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const DecodedText decoded = decodeText(bytes);
    if (!isValidUtf8(decoded.text) || encodeText(decoded.text, decoded.format).bytes != bytes) {
        __builtin_trap();
    }

    kNcGeometry geometry("(", ")", "", "", "", "");
    ProgramLoader loader(geometry, bytes);
    loader.Run();
    if (geometry.BlockCount() != loader.LinesRead() + 1 || decoded.text != loader.EditorText()) {
        __builtin_trap();
    }
    for (int block = 0; block <= geometry.BlockCount(); ++block) {
        (void)geometry.AbsoluteXText(block);
        (void)geometry.AbsoluteYText(block);
        (void)geometry.AbsoluteZText(block);
        (void)geometry.IsRapid(block);
        (void)geometry.Compensation(block);
        (void)geometry.CommentState(block);
        (void)geometry.valueText(block);
    }
    return 0;
}
