#include "cli/loaded_program.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "nc/program_loader.h"

namespace tolvex {

LoadedProgram LoadProgramBytes(std::string bytes) {
    LoadedProgram program;
    program.geometry = std::make_unique<kNcGeometry>("(", ")", "", "", "", "");
    ProgramLoader loader(*program.geometry, bytes);
    bytes = std::string();  // the loader keeps its own decoded copy
    loader.Run();
    const std::string& text = loader.EditorText();
    program.editorLineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    program.feedVariables = FeedVariables::Read(text);
    return program;
}

std::optional<LoadedProgram> LoadProgramFile(const std::string& path, std::string& error) {
    FileBytes file = ReadFileBytes(std::filesystem::path(path));
    if (!file) {
        error = std::move(file.error);
        return std::nullopt;
    }
    error.clear();
    return LoadProgramBytes(std::move(file.bytes));
}

}  // namespace tolvex
