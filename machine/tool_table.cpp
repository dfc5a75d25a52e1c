#include "machine/tool_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "files/program_file.h"
#include "nc/program_loader.h"
#include "util/encoding.h"

namespace tolvex {

namespace {

// Tool tables hold a few hundred lines; a file this large is something else.
constexpr std::uintmax_t kLargestTable = std::uintmax_t{1} << 20;
// Beyond this no tool or machine is measured.
constexpr double kLargestNumber = 1e9;
// How much of a bad word a message quotes.
constexpr std::size_t kQuotedLength = 24;

constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kLetters = "TPDXYZABCUVWIJQ";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A word as a message quotes it: bytes that do not print become '?', a long word is cut.
std::string Quoted(std::string_view word) {
    std::string text = "'";
    for (std::size_t i = 0; i < word.size() && i < kQuotedLength; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return text + (word.size() > kQuotedLength ? "...'" : "'");
}

// "10", "+2.5", "-.5": the whole text a finite number of at most kLargestNumber, written as a
// plain decimal as controls write them (no exponent: "D1E2" is no number, as --stock-top=1e2
// is none).
std::optional<double> NumberOf(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return std::nullopt;
        }
    }
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [rest, error] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (digits.empty() || error != std::errc() || rest != end || !std::isfinite(value) ||
        std::fabs(value) > kLargestNumber) {
        return std::nullopt;
    }
    return value;
}

char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reads the words of one line (its comment cut off) into `entry`; the message of what is
// wrong, or empty.
std::string ReadWords(std::string_view words, ToolTableEntry& entry) {
    std::array<bool, 26> seen{};
    bool hasNumber = false;
    double diameter = 0;
    while (!(words = Trimmed(words)).empty()) {
        const std::size_t end = words.find_first_of(kBlanks);
        const std::string_view word = words.substr(0, end);
        words = end == std::string_view::npos ? std::string_view() : words.substr(end);
        const char letter = UpperLetter(word.front());
        if (kLetters.find(letter) == std::string_view::npos) {
            return "unknown word " + Quoted(word);
        }
        bool& given = seen[static_cast<std::size_t>(letter - 'A')];
        if (given) {
            return std::string("word ") + letter + " given twice";
        }
        given = true;
        const std::optional<double> value = NumberOf(word.substr(1));
        if (!value) {
            return "no number in " + Quoted(word);
        }
        switch (letter) {
            case 'T':
                if (*value < 0 || *value != std::trunc(*value)) {
                    return "tool number " + Quoted(word) + " is not a whole number from 0 up";
                }
                entry.number = static_cast<int>(*value);
                hasNumber = true;
                break;
            case 'P':
                if (*value < 0 || *value != std::trunc(*value)) {
                    return "pocket " + Quoted(word) + " is not a whole number from 0 up";
                }
                break;
            case 'D':
                if (*value < 0) {
                    return "negative diameter " + Quoted(word);
                }
                diameter = *value;
                break;
            case 'Z':
                entry.length = *value;
                break;
            default:
                break;
        }
    }
    if (!hasNumber) {
        return "no tool number T";
    }
    entry.radius = diameter / 2;
    return {};
}

// The shortest text that reads back as `value`.
std::string NumberText(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

}  // namespace

ToolTableRead ParseToolTable(std::string_view text) {
    ToolTableRead read;
    // The line each tool was read on, for a tool listed twice: a hash, as a table of a hundred
    // thousand tools is read as fast as one of ten.
    std::unordered_map<int, int> lines;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t feed = text.find('\n');
        const std::string_view row = text.substr(0, feed);
        text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);

        const std::size_t semicolon = row.find(';');
        const std::string_view words = Trimmed(row.substr(0, semicolon));
        if (words.empty()) {
            continue;  // a blank line, or a comment alone
        }
        ToolTableEntry entry;
        if (semicolon != std::string_view::npos) {
            entry.comment = std::string(Trimmed(row.substr(semicolon + 1)));
        }
        std::string message = ReadWords(words, entry);
        if (message.empty()) {
            const auto [same, added] = lines.try_emplace(entry.number, line);
            if (!added) {
                message = "tool T" + std::to_string(entry.number) + " is listed already on line " +
                          std::to_string(same->second);
            }
        }
        if (!message.empty()) {
            read.error = ToolTableError{line, std::move(message)};
            return read;
        }
        read.entries.push_back(std::move(entry));
    }
    return read;
}

ToolTableFile ReadToolTableFile(const std::string& path,
                                std::string (*style)(std::string_view name)) {
    ToolTableFile file;
    const std::string name = style != nullptr ? style(path) : path;
    std::error_code error;
    const std::filesystem::path where = std::filesystem::u8path(path);
    if (std::filesystem::is_regular_file(where, error) &&
        std::filesystem::file_size(where, error) > kLargestTable && !error) {
        file.error = name + ": too large for a tool table";
        return file;
    }
    FileBytes bytes = readFileBytes(where);
    if (!bytes) {
        file.error = name + ": " + bytes.error;
        return file;
    }
    ToolTableRead read = ParseToolTable(decodeText(std::move(bytes.bytes)).text);
    if (read.error) {
        file.error = name + ":" + std::to_string(read.error->line) + ": " + read.error->message;
        return file;
    }
    file.entries = std::move(read.entries);
    return file;
}

std::string ToolTableText(std::span<const ToolTableEntry> entries) {
    std::string text;
    for (const ToolTableEntry& entry : entries) {
        const std::string number = std::to_string(entry.number);
        text += "T" + number + " P" + number + " D" + NumberText(entry.radius * 2);
        if (entry.length != 0) {
            text += " Z" + NumberText(entry.length);
        }
        // A line feed would end the entry; the comment keeps everything else.
        std::string comment = entry.comment;
        std::replace(comment.begin(), comment.end(), '\n', ' ');
        if (!comment.empty()) {
            text += " ;" + comment;
        }
        text += "\n";
    }
    return text;
}

std::vector<ToolOffset> ToolOffsetsOf(std::span<const ToolTableEntry> entries) {
    std::vector<ToolOffset> tools;
    tools.reserve(entries.size());
    for (const ToolTableEntry& entry : entries) {
        tools.push_back({entry.number, entry.radius, entry.length});
    }
    return tools;
}

std::optional<double> RadiusOf(std::span<const ToolOffset> tools, int number) {
    const auto tool = std::find_if(tools.begin(), tools.end(),
                                   [number](const ToolOffset& t) { return t.number == number; });
    if (tool == tools.end()) {
        return std::nullopt;
    }
    return tool->radius;
}

}  // namespace tolvex
