#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine_options.h"

namespace tolvex {

// One tool of a tool table: D n (and T n) select it.
struct ToolTableEntry {
    int number = 0;
    double radius = 0;
    double length = 0;  // Z, kept so that a table read and saved again loses nothing we use
    std::string comment;

    bool operator==(const ToolTableEntry&) const = default;
};

// Where a tool table went wrong: its 1-based line and what is wrong there.
struct ToolTableError {
    int line = 0;
    std::string message;
};

struct ToolTableRead {
    std::vector<ToolTableEntry> entries;  // in the order of the file
    std::optional<ToolTableError> error;  // the first problem; then entries are incomplete
};

// Reads a tool table in the common controller format, one tool a line:
//     T1 P1 D10.0 Z-2.5 ;comment
// T is the tool number and D its diameter in program units; the other words of the format
// (P, X, Y, Z, A, B, C, U, V, W, I, J, Q) are taken and ignored, but for Z. Words are separated by
// blanks, letters may be lower case, everything from ';' on is the comment, and blank lines
// count for nothing. Any other line is an error: a word we do not know, a number that is not
// one, a line without T, a tool listed twice or a negative diameter.
ToolTableRead ParseToolTable(std::string_view text);

// Reads the tool table file at `path` (UTF-8, or UTF-16 with its mark). The error names the
// file and, for a line that is no tool entry, its line: "tools.tbl:3: unknown word 'H1'", or
// "tools.tbl: No such file or directory".
// The file is named in the error as `style` writes it (as it is when null).
struct ToolTableFile {
    std::vector<ToolTableEntry> entries;
    std::string error;  // empty when the table was read
};
ToolTableFile ReadToolTableFile(const std::string& path,
                                std::string (*style)(std::string_view name) = nullptr);

// The table as ParseToolTable reads it back: "T1 P1 D10 ;comment", the pocket the tool's own
// number, Z only when the length is not 0.
std::string ToolTableText(std::span<const ToolTableEntry> entries);

// The offsets the machine path takes.
std::vector<ToolOffset> ToolOffsetsOf(std::span<const ToolTableEntry> entries);

// The radius of tool `number`; none when the table has no such tool.
std::optional<double> RadiusOf(std::span<const ToolOffset> tools, int number);

}  // namespace tolvex
