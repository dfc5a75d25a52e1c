#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/program_analysis.h"
#include "graphics/diagnostics.h"
#include "graphics/glist.h"
#include "nc/program_loader.h"
#include "toolpath/path_builder.h"
#include "util/encoding.h"

// Any bytes as a program file: the loader and the interpreter must take them, the block count
// must follow the lines read, and text that is not edited must encode back to the same bytes.
// The findings and statistics of any program are made too: each finding at a line of the
// program, in line order, and counts that fit the blocks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvex;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const DecodedText decoded = decodeText(bytes);
    if (!isValidUtf8(decoded.text) || encodeText(decoded.text, decoded.format).bytes != bytes) {
        __builtin_trap();
    }

    kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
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

    const MutedDiagnostics quiet;
    GList graphics;
    kIntList penKinds;
    BuildGraphics(geometry, graphics, penKinds);
    const ProgramAnalysis analysis = AnalyzeProgram(geometry, penKinds, loader.EditorText());
    int line = 1;
    for (const Finding& finding : analysis.findings) {
        if (finding.line < line || finding.line >= geometry.BlockCount() ||
            finding.message.empty()) {
            __builtin_trap();
        }
        line = finding.line;
    }
    const ProgramStatistics& s = analysis.statistics;
    // A canned cycle's block makes several moves and dwells; without one, a block makes one.
    const bool oneMovePerBlock = s.cycleHoles.empty();
    if (s.blocks != geometry.BlockCount() - 1 || (oneMovePerBlock && s.moves > s.blocks) ||
        s.arcs > s.moves || s.toolChanges > s.blocks || (oneMovePerBlock && s.dwells > s.blocks) ||
        s.untimedFeedMoves > s.moves || s.extents.has_value() != (s.moves > 0) ||
        s.feedLength < 0 || s.rapidLength < 0 || s.dwellMinutes < 0) {
        __builtin_trap();
    }
    return 0;
}
