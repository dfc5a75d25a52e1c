#pragma once

#include <string>
#include <string_view>

#include "cli/check_report.h"

namespace tolvex {

// --check --format=json prints one document: the start, then the entry of every program in the
// order named, separated by commas, then the end. It is written by hand: its layout (four
// decimals on every number, inner objects on one line) is part of the format, and no JSON
// library's writer keeps it. An entry:
//
//     {
//       "name": "part.nc",
//       "blocks": 10,
//       "extents": {"x": [0.0000, 40.0000], "y": [0.0000, 30.0000]},
//       "statistics": {
//         "moves": 8,
//         "feedLength": 141.7080,
//         "rapidLength": 501.0000,
//         "toolCentre": {"feedLength": 180.0000, "rapidLength": 501.0000},   (see below)
//         "arcs": 1,
//         "toolChanges": 0,
//         "dwells": 1,
//         "extents": {"x": [0.0000, 40.0000], "y": [0.0000, 30.0000], "z": [-1.0000, 5.0000]},
//         "rapidRate": 5000.0000,
//         "minutes": {"total": 0.3209, "feed": 0.1957, "rapid": 0.1002, "dwell": 0.0250},
//         "untimedFeedMoves": 0
//       },
//       "findings": [
//         {"kind": "arc-off-centre", "line": 6, "message": "arc does not fit its centre: ..."}
//       ]
//     }
//
// "toolCentre" is there with --tools only, when cutter compensation moved the tool centre off
// the contour. "extents" is null when nothing moves, an axis null when no block named it; a number
// that is not finite is null. A program that cannot be read is {"name": ..., "error": "reason"}.
inline constexpr std::string_view kJsonDocumentStart = "{\n  \"files\": [\n";
inline constexpr std::string_view kJsonEntrySeparator = ",\n";
inline constexpr std::string_view kJsonDocumentEnd = "\n  ]\n}\n";

std::string CheckJsonEntry(const ProgramCheck& check);
std::string UnreadableJsonEntry(const std::string& path, const std::string& error);

// `text` as a JSON string, quotes included. Bytes that are not UTF-8 (a file name may hold
// any) become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace tolvex
