#include "ui/load_runner.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "nc/program_loader.h"

namespace tolvex {

LoadRunner::LoadRunner() = default;

LoadRunner::~LoadRunner() = default;

bool LoadRunner::Open(const std::string& path, kNcGeometry& geometry) {
    loader_.reset();
    // Size and time before the read, the hash of what was read: a change while reading shows
    // as a change.
    stamp_ = statFile(path);
    FileBytes file = ReadFileBytes(std::filesystem::u8path(path));
    openError_ = std::move(file.error);
    if (!openError_.empty()) {
        bytes_.clear();
        return false;
    }
    bytes_ = std::move(file.bytes);
    ContentHash hash;
    hash.add(bytes_);
    stamp_.hash = hash.value();
    loader_ = std::make_unique<ProgramLoader>(geometry, bytes_);
    return true;
}

std::string LoadRunner::EditorText() const {
    if (!loader_) {
        return {};
    }
    // The editor starts a new line only at a line feed, like the loader: a carriage return
    // before it is dropped, a stray one is shown as a symbol, so editor line k stays block k.
    std::string text;
    const std::string& stored = loader_->EditorText();
    text.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '\r') {
            text += stored[i];
        } else if (i + 1 >= stored.size() || stored[i + 1] != '\n') {
            text += "\u240D";
        }
    }
    return text;
}

TextFormat LoadRunner::Format() const {
    return loader_ ? loader_->Format() : TextFormat{};
}

int LoadRunner::Run(const std::function<bool()>& keepGoing) {
    if (!loader_) {
        return 0;
    }
    loader_->Run(
        [&keepGoing](double /*progress*/) {
            QCoreApplication::processEvents();
            return keepGoing();
        },
        std::chrono::milliseconds(20));
    return loader_->CommentErrorLine();
}

std::string LoadRunner::OpenError() const {
    return openError_;
}

int LoadRunner::LinesRead() const {
    return loader_ ? loader_->LinesRead() : 0;
}

bool LoadRunner::Finished() const {
    return loader_ && loader_->Finished();
}

int LoadRunner::LineCount() const {
    if (!loader_) {
        return 0;
    }
    const std::string& text = loader_->EditorText();
    const auto feeds = std::count(text.begin(), text.end(), '\n');
    const bool openLast = !text.empty() && text.back() != '\n';
    return static_cast<int>(feeds) + (openLast ? 1 : 0);
}

}  // namespace tolvex
