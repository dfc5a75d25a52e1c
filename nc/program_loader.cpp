#include "nc/program_loader.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>

#include "util/file_errors.h"
#include "util/text.h"

namespace tolvex {

namespace {

// Lines between two looks at the clock in Run: small enough to keep a window responsive even
// with long lines, large enough that the clock costs nothing.
constexpr int kLinesPerCheck = 256;

}  // namespace

void SetLoadCommentMarkers(kNcGeometry& geometry) {
    geometry.SetCommentMarkers("/*", "*/", "//", "", "(", ")");
}

void PrepareProgramLine(std::string_view line, bool hasLineFeed, std::string& out) {
    upperCaseText(line, out);
    if (hasLineFeed) {
        out += '\n';
    }
    if (out.find("VAR") != std::string::npos) {
        // A variable declaration reaches the interpreter as the name it declares.
        out = textBefore(replaceFirst(removeBlanks(out), "VAR", ""), "=");
    } else if (out.starts_with('*') && out.find("*/") == std::string::npos) {
        out.assign(1, ' ');  // assign(" ") trips a false -Wrestrict in GCC 12
    }
}

ProgramLoader::ProgramLoader(kNcGeometry& geometry, std::string_view bytes)
    : ProgramLoader(geometry, decodeText(bytes)) {}

ProgramLoader::ProgramLoader(kNcGeometry& geometry, DecodedText decoded)
    : geometry_(geometry), decoded_(std::move(decoded)) {
    geometry_.Reset();
    SetLoadCommentMarkers(geometry_);
    finished_ = decoded_.text.empty();
}

bool ProgramLoader::Step(int maxLines) {
    const std::string_view text = decoded_.text;
    for (int n = 0; n < maxLines && !finished_; ++n) {
        std::size_t lineFeed = text.find('\n', position_);
        const bool hasLineFeed = lineFeed != std::string_view::npos;
        const std::size_t next = hasLineFeed ? lineFeed + 1 : text.size();
        std::size_t end = hasLineFeed ? lineFeed : text.size();
        if (hasLineFeed && end > position_ && text[end - 1] == '\r') {
            --end;
        }
        PrepareProgramLine(text.substr(position_, end - position_), hasLineFeed, line_);
        position_ = next;
        ++linesRead_;
        geometry_.InterpretBlock(line_);
        if (geometry_.CommentState(0) == -1) {
            commentErrorLine_ = linesRead_;
            finished_ = true;
        } else if (position_ >= text.size()) {
            finished_ = true;
        }
    }
    return !finished_;
}

bool ProgramLoader::Run(const std::function<bool(double)>& progress,
                        std::chrono::milliseconds interval) {
    using Clock = std::chrono::steady_clock;
    auto nextReport = Clock::now() + interval;
    while (Step(kLinesPerCheck)) {
        if (progress && Clock::now() >= nextReport) {
            if (!progress(Progress())) {
                cancelled_ = true;
                return false;
            }
            nextReport = Clock::now() + interval;
        }
    }
    return true;
}

double ProgramLoader::Progress() const {
    if (decoded_.text.empty()) {
        return 1.0;
    }
    return static_cast<double>(position_) / static_cast<double>(decoded_.text.size());
}

FileBytes ReadFileBytes(const std::filesystem::path& path) {
    FileBytes result;
    result.error = notRegularFileReason(path);
    if (!result.error.empty()) {
        return result;
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.error = errnoText(errno, "Cannot be opened");
        return result;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        result.error = error.message();
        return result;
    }
    result.bytes.assign(static_cast<std::size_t>(size), '\0');
    errno = 0;
    file.read(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
    if (file.bad()) {
        result.error = errnoText(errno, "Read error");
        result.bytes.clear();
        return result;
    }
    // A file that shrank meanwhile gives what it still had.
    result.bytes.resize(static_cast<std::size_t>(file.gcount()));
    return result;
}

}  // namespace tolvex
