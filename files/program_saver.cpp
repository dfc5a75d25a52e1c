/*
 * Turns the editor's text into bytes and hands them to saveCarefully, refusing before any file is
 * touched when some characters cannot be encoded. It also builds the lines shown after a save from
 * the paths the result names. encodingName supplies the user-facing name of the encoding for the
 * refusal message.
 */
#include "files/program_saver.h"

#include "util/paths.h"

namespace tolvex {

namespace {

// Both UTF-8 forms share a name, as do both UTF-16 byte orders. The "?" after the switch covers a
// value outside the listed ones.
const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
        case TextEncoding::Utf8WithBom:
            return "UTF-8";
        case TextEncoding::ShiftJis:
            return "Shift-JIS";
        case TextEncoding::Latin1:
            return "Latin-1";
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be:
            return "UTF-16";
    }
    return "?";
}

}  // namespace

ProgramSaver::ProgramSaver(SaveFileOps ops) : ops_(std::move(ops)) {}

SaveResult ProgramSaver::SaveOver(const std::string& target, std::string_view text,
                                  const TextFormat& format,
                                  const std::optional<FileStamp>& loaded) const {
    const EncodedText encoded = encodeText(text, format);
    // Any unencodable character stops the save before saveCarefully runs. For example, 3 such
    // characters in a Latin-1 file give "3 character(s) ... (Latin-1)".
    if (encoded.unencodable > 0) {
        SaveResult result;
        result.failure = std::to_string(encoded.unencodable) +
                         " character(s) of the text cannot be written in the file's encoding (" +
                         encodingName(format.encoding) + "). Nothing was saved; " + target +
                         " is unchanged.";
        return result;
    }
    return saveCarefully(ops_, target, encoded.bytes, loaded);
}

std::vector<std::string> savedReportLines(const std::string& target, const SaveResult& result) {
    std::vector<std::string> lines{"File saved successfully."};
    // A writtenPath that differs from target means the save went through a link to the file it
    // names.
    if (!result.writtenPath.empty() && result.writtenPath != target) {
        lines.push_back("The link " + target + " was kept; the file it points to, " +
                        result.writtenPath + ", was saved.");
    }
    // An empty backupPath means there was no old file to keep.
    if (result.backupPath.empty()) {
        lines.push_back("There was no old file, so no backup was needed.");
        return lines;
    }
    lines.push_back("The original file was saved with \"old\" added.");
    // Comparing the folders of the backup and the written file tells whether the backup landed
    // outside the file's own folder.
    if (splitPath(result.backupPath).dir != splitPath(result.writtenPath).dir) {
        lines.push_back("The folder of the file cannot be written, so the backup is elsewhere.");
    }
    lines.push_back("Backup file: " + result.backupPath);
    return lines;
}

}  // namespace tolvex
