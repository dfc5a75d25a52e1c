/*
 * Writes the JSON entries of --check by plain string concatenation: one for each checked program,
 * and a shorter one for a program that could not be read. CheckJsonEntry lays out the top-level
 * fields and hands the statistics object to StatisticsJson. Every number goes through Number, so
 * values that are not finite become null. Every string goes through JsonString, whether it is a
 * path, a kind name or a message. Entries are indented to sit inside the array that
 * kJsonDocumentStart opens.
 */
#include "cli/check_json.h"

#include <cmath>
#include <cstdio>

#include "cli/report_numbers.h"
#include "util/encoding.h"

namespace tolvex {

namespace {

// Four blanks: the depth of an entry inside the "files" array the document start opens.
constexpr const char* kEntryIndent = "    ";

std::string Number(double value) {
    // JSON has no literal for NaN or infinity, so such values print as null to keep the document
    // parseable.
    return std::isfinite(value) ? ReportNumber(value) : "null";
}

std::string Pair(double min, double max) {
    std::string json = "[";
    json += Number(min);
    json += ", ";
    json += Number(max);
    json += ']';
    return json;
}

// An axis of the interpreter's extents; null while no block has named it.
std::string Axis(double min, double max) {
    // min > max is the empty mark; an axis named at one place only, min 0 and max 0, still prints
    // [0.0000, 0.0000].
    return min > max ? "null" : Pair(min, max);
}

// Fields go two blanks deeper than `indent` and the closing brace goes back to `indent`, with no
// trailing line feed, so the caller adds the comma or line end.
std::string StatisticsJson(const ProgramStatistics& s, const std::string& indent) {
    const std::string in = indent + "  ";
    std::string json = "{\n";
    json += in + "\"moves\": " + std::to_string(s.moves) + ",\n";
    json += in + "\"feedLength\": " + Number(s.feedLength) + ",\n";
    json += in + "\"rapidLength\": " + Number(s.rapidLength) + ",\n";
    if (s.toolCentre) {
        json += in + "\"toolCentre\": {\"feedLength\": " + Number(s.toolCentre->feedLength) +
                ", \"rapidLength\": " + Number(s.toolCentre->rapidLength) + "},\n";
    }
    json += in + "\"arcs\": " + std::to_string(s.arcs) + ",\n";
    json += in + "\"toolChanges\": " + std::to_string(s.toolChanges) + ",\n";
    json += in + "\"dwells\": " + std::to_string(s.dwells) + ",\n";
    json += in + "\"extents\": ";
    // Here the whole field is null when absent, and each axis is printed through Pair with no
    // empty test.
    if (s.extents) {
        const auto& e = *s.extents;
        json += "{\"x\": " + Pair(e[0].min, e[0].max) + ", \"y\": " + Pair(e[1].min, e[1].max) +
                ", \"z\": " + Pair(e[2].min, e[2].max) + "},\n";
    } else {
        json += "null,\n";
    }
    json += in + "\"rapidRate\": " + Number(s.rapidRate) + ",\n";
    json += in + "\"minutes\": {\"total\": " + Number(s.TotalMinutes()) +
            ", \"feed\": " + Number(s.feedMinutes) + ", \"rapid\": " + Number(s.rapidMinutes) +
            ", \"dwell\": " + Number(s.dwellMinutes) + "},\n";
    // No comma after this field: it is the last one unless stoppedAt follows, and that field
    // brings its own leading comma.
    json += in + "\"untimedFeedMoves\": " + std::to_string(s.untimedFeedMoves);
    // Only where the path stopped, so that the documents of every other program stay as they
    // were.
    if (s.stoppedAt > 0) {
        json += ",\n" + in + "\"stoppedAt\": " + std::to_string(s.stoppedAt);
    }
    json += "\n";
    json += indent + "}";
    return json;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    // Walks the text byte by byte. ASCII goes through the switch, and a byte of 0x80 or more asks
    // utf8CharacterLength for one whole character.
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x80) {
            const std::size_t length = utf8CharacterLength(text, pos);
            if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[pos + 1]) < 0xA0) {
                // A C1 control, U+0080 to U+009F: escaped as the others, so that nothing that
                // shows the document raw meets a control sequence.
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(text[pos + 1])));
                json += escaped;
                pos += length;
            } else if (length != 0) {
                // Any other valid sequence is copied unchanged, all of its bytes at once.
                json.append(text.substr(pos, length));
                pos += length;
            } else {
                json += "\\ufffd";
                ++pos;
            }
            continue;
        }
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    json += escaped;
                } else {
                    json += static_cast<char>(c);
                }
        }
        ++pos;
    }
    return json + "\"";
}

std::string CheckJsonEntry(const ProgramCheck& check) {
    const std::string indent = kEntryIndent;
    const std::string in = indent + "  ";
    std::string json = indent + "{\n";
    json += in + "\"name\": " + JsonString(check.path) + ",\n";
    json += in + "\"blocks\": " + std::to_string(check.blocks) + ",\n";
    json += in + "\"extents\": ";
    // Without moves the extents are null, whatever the min and max fields hold.
    if (check.hasMoves) {
        json += "{\"x\": " + Axis(check.minX, check.maxX) +
                ", \"y\": " + Axis(check.minY, check.maxY) + "},\n";
    } else {
        json += "null,\n";
    }
    if (check.statistics) {
        // Statistics appear only when the settings asked for them, so the field is left out
        // entirely rather than null.
        json += in + "\"statistics\": " + StatisticsJson(*check.statistics, in) + ",\n";
    }
    json += in + "\"findings\": [";
    for (std::size_t i = 0; i < check.findings.size(); ++i) {
        const Finding& finding = check.findings[i];
        // The first finding opens on a new line and each later one follows a comma, so there is
        // never a trailing comma.
        json += (i == 0 ? "\n" : ",\n") + in +
                "  {\"kind\": " + JsonString(KindName(finding.kind)) +
                ", \"line\": " + std::to_string(finding.line) +
                ", \"message\": " + JsonString(finding.message) + "}";
    }
    // An empty list stays "[]" on the key's line; otherwise the closing bracket gets its own line
    // at the field's indent.
    json += check.findings.empty() ? "]\n" : "\n" + in + "]\n";
    json += indent + "}";
    return json;
}

// Only the name and the reason are given, with no blocks, extents or findings, so a reader can
// tell an unreadable file by its "error" key.
std::string UnreadableJsonEntry(const std::string& path, const std::string& error) {
    const std::string indent = kEntryIndent;
    return indent + "{\n" + indent + "  \"name\": " + JsonString(path) + ",\n" + indent +
           "  \"error\": " + JsonString(error) + "\n" + indent + "}";
}

}  // namespace tolvex
