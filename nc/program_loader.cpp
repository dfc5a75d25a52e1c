#include "nc/program_loader.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "util/text.h"

namespace tolvex {

namespace {

// Lines between two looks at the clock in Run: small enough to keep a window responsive even
// with long lines, large enough that the clock costs nothing.
constexpr int kLinesPerCheck = 256;

// Whether PrepareProgramLine leaves `line` as it is: ASCII without lower-case letters, no "VAR",
// no "*" at its start.
bool IsPreparedAlready(std::string_view line) {
    for (const char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) {
            return false;
        }
    }
    return !line.starts_with('*') && line.find("VAR") == std::string_view::npos;
}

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

namespace {

// Lines of a text, a last one without a line feed included.
int CountLines(std::string_view text) {
    const auto lineFeeds = static_cast<std::ptrdiff_t>(countLineFeeds(text));
    const bool endsInLineFeed = !text.empty() && text.back() == '\n';
    return static_cast<int>(std::min<std::ptrdiff_t>(
        lineFeeds + (text.empty() || endsInLineFeed ? 0 : 1), INT_MAX - 1));
}

}  // namespace

ProgramLoader::ProgramLoader(kNcGeometry& geometry, DecodedText decoded)
    : geometry_(geometry),
      text_(std::make_shared<const std::string>(std::move(decoded.text))),
      format_(std::move(decoded.format)) {
    Begin(CountLines(*text_));
}

ProgramLoader::ProgramLoader(kNcGeometry& geometry, DecodedText decoded, int lineCount)
    : geometry_(geometry),
      text_(std::make_shared<const std::string>(std::move(decoded.text))),
      format_(std::move(decoded.format)) {
    Begin(lineCount);
}

void ProgramLoader::Begin(int lineCount) {
    geometry_.Reset();
    SetLoadCommentMarkers(geometry_);
    geometry_.ShareProgramText(text_);
    // Every line is a block: the columns get their whole length at once.
    geometry_.Reserve(std::min(lineCount, INT_MAX - 1) + 1);
    finished_ = text_->empty();
}

bool ProgramLoader::Step(int maxLines) {
    const std::string_view text = *text_;
    for (int n = 0; n < maxLines && !finished_; ++n) {
        std::size_t lineFeed = text.find('\n', position_);
        const bool hasLineFeed = lineFeed != std::string_view::npos;
        const std::size_t next = hasLineFeed ? lineFeed + 1 : text.size();
        std::size_t end = hasLineFeed ? lineFeed : text.size();
        if (hasLineFeed && end > position_ && text[end - 1] == '\r') {
            --end;
        }
        const std::string_view line = text.substr(position_, end - position_);
        const std::string_view whole = text.substr(position_, next - position_);
        position_ = next;
        ++linesRead_;
        // Most lines need no rewriting: the interpreter then keeps them as places in the text.
        if (IsPreparedAlready(line) && whole.size() == line.size() + (hasLineFeed ? 1 : 0)) {
            geometry_.InterpretBlock(whole);
        } else {
            PrepareProgramLine(line, hasLineFeed, line_);
            geometry_.InterpretBlock(line_ == whole ? whole : std::string_view(line_));
        }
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
    if (text_->empty()) {
        return 1.0;
    }
    return static_cast<double>(position_) / static_cast<double>(text_->size());
}

}  // namespace tolvex
