#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/compensation_check.h"
#include "machine/tool_centre_reader.h"
#include "machine/tool_table.h"
#include "nc/program_loader.h"
#include "util/encoding.h"

// Any bytes as a tool table (the first line) and a program (the rest): the table reads back as
// it was written, and cutter compensation with it, and with a table of two fixed tools, brings
// out every block once and in order, whatever the moves, and finishes its checks.
namespace {

using namespace tolvex;

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void Compensate(const kNcGeometry& geometry, std::vector<ToolOffset> tools) {
    MachineOptions options;
    options.tools = tools;
    ToolCentreReader reader(geometry, options);
    int expected = 1;
    while (reader.Next()) {
        check(reader.Block() == expected++);
    }
    check(expected == geometry.BlockCount());
    std::vector<Finding> findings;
    ProgramStatistics statistics;
    CompensationCheck compensation(geometry, tools);
    compensation.Finish(findings, &statistics);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t feed = bytes.find('\n');
    const std::string_view table = bytes.substr(0, feed);
    const std::string_view program =
        feed == std::string_view::npos ? std::string_view() : bytes.substr(feed + 1);

    const ToolTableRead read = ParseToolTable(table);
    if (!read.error) {
        const ToolTableRead again = ParseToolTable(ToolTableText(read.entries));
        check(!again.error && again.entries == read.entries);
    }

    kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
    ProgramLoader loader(geometry, decodeText(program).text);
    loader.Run();
    Compensate(geometry, ToolOffsetsOf(read.entries));
    Compensate(geometry, {{0, 0, 0}, {1, 5, 0}, {2, 0.5, 0}});
    return 0;
}
