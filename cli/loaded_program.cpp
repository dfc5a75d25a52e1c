/*
 * Loads a program in one pass: the bytes are decoded, a ProgramLoader interprets all of them into
 * a fresh geometry, and the editor line count and the shared text are taken from the loader.
 */
#include "cli/loaded_program.h"

#include <utility>

#include "files/program_file.h"
#include "nc/program_loader.h"
#include "util/text.h"

namespace tolvex {

LoadedProgram LoadProgramBytes(std::string bytes) {
    LoadedProgram program;
    program.geometry = std::make_unique<kNcGeometry>(kNcGeometry::WithParenthesisComments());
    ProgramLoader loader(*program.geometry, decodeText(std::move(bytes)));
    loader.Run();
    const std::string& text = loader.EditorText();
    // One more than the line feeds, so a trailing feed counts an empty last line: "G0\nG1\n" gives
    // 3.
    program.editorLineCount = 1 + static_cast<int>(countLineFeeds(text));
    program.text = loader.SharedText();
    return program;
}

// `error` is cleared on success, so a caller can reuse one string across files.
std::optional<LoadedProgram> LoadProgramFile(const std::string& path, std::string& error) {
    FileBytes file = readFileBytes(path);
    if (!file) {
        error = std::move(file.error);
        return std::nullopt;
    }
    error.clear();
    return LoadProgramBytes(std::move(file.bytes));
}

}  // namespace tolvex
