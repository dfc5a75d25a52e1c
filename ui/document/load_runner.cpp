#include "ui/document/load_runner.h"

#include <QMetaObject>

#include <chrono>
#include <utility>

#include "files/leftovers.h"
#include "files/program_file.h"
#include "nc/program_loader.h"

namespace tolvex {

namespace {

using Clock = std::chrono::steady_clock;

// Files up to this size are read, decoded and indexed in a few milliseconds: the load starts
// at once, and a small program is often loaded whole before Start returns.
constexpr std::int64_t kReadAtOnceBytes = 1 << 20;
// The longest stretch of interpretation between two turns of the event loop.
constexpr auto kSliceTime = std::chrono::milliseconds(8);
// Lines between two looks at the clock.
constexpr int kLinesPerStep = 64;

}  // namespace

LoadRunner::LoadRunner() {
    ticks_.setInterval(0);
    connect(&ticks_, &QTimer::timeout, this, &LoadRunner::Tick);
}

LoadRunner::~LoadRunner() {
    JoinWorker();
}

void LoadRunner::JoinWorker() {
    if (worker_.joinable()) {
        cancelWorker_ = true;
        worker_.join();
    }
    cancelWorker_ = false;
}

void LoadRunner::Start(const std::string& path, kNcGeometry& geometry) {
    JoinWorker();
    ticks_.stop();
    ++generation_;
    geometry_ = &geometry;
    stage_ = Stage::Reading;
    stopRequested_ = false;
    openError_.clear();
    stamp_ = FileStamp{};
    loader_.reset();
    lines_.Clear();
    // A save that was killed may have left its hidden file beside the program.
    removeLeftoverSaveFiles(SaveFileOps::system(), path);

    if (statFile(path).size <= kReadAtOnceBytes) {
        TakeFile(readProgramFile(path, cancelWorker_));
        return;
    }
    const unsigned generation = generation_;
    worker_ = std::thread([this, path, generation] {
        auto file = std::make_shared<ProgramFile>(readProgramFile(path, cancelWorker_));
        // Delivered through the event loop; dropped with this object if it goes first (the
        // destructor waits for this thread, so the object is still there to post to).
        QMetaObject::invokeMethod(
            this,
            [this, file, generation] {
                if (generation == generation_ && stage_ == Stage::Reading) {
                    TakeFile(std::move(*file));
                }
            },
            Qt::QueuedConnection);
    });
}

void LoadRunner::TakeFile(ProgramFile file) {
    if (file.cancelled) {
        Finish();
        return;
    }
    stamp_ = file.stamp;
    openError_ = std::move(file.error);
    if (!openError_.empty()) {
        Finish();
        return;
    }
    lines_ = std::move(file.lines);
    // The reader counted the lines already.
    loader_ =
        std::make_unique<ProgramLoader>(*geometry_, std::move(file.decoded), lines_.LineCount());
    stage_ = Stage::Interpreting;
    const unsigned generation = generation_;
    emit textRead();
    if (generation != generation_) {
        return;  // a handler started another load
    }
    if (stopRequested_) {
        Finish();
        return;
    }
    // The first slice at once: a small program is loaded before Start returns.
    Tick();
}

void LoadRunner::Tick() {
    if (stage_ == Stage::Reading) {
        // Only Cancel runs the ticks while the worker reads.
        ++generation_;
        Finish();
        return;
    }
    if (stage_ != Stage::Interpreting) {
        ticks_.stop();
        return;
    }
    if (!stopRequested_) {
        const auto end = Clock::now() + kSliceTime;
        while (loader_->Step(kLinesPerStep) && Clock::now() < end) {
        }
        const unsigned generation = generation_;
        emit sliceInterpreted();
        if (generation != generation_) {
            return;
        }
    }
    if (stopRequested_ || loader_->Finished()) {
        Finish();
    } else if (!ticks_.isActive()) {
        ticks_.start();
    }
}

void LoadRunner::Finish() {
    ticks_.stop();
    stage_ = Stage::Idle;
    emit ended();
}

void LoadRunner::Stop() {
    stopRequested_ = true;
}

void LoadRunner::Cancel() {
    stopRequested_ = true;
    if (stage_ == Stage::Reading) {
        cancelWorker_ = true;
        ticks_.start();
    }
}

void LoadRunner::Abandon() {
    // A text the worker still delivers belongs to a load that no longer counts.
    ++generation_;
    cancelWorker_ = true;
    ticks_.stop();
    stage_ = Stage::Idle;
}

std::string_view LoadRunner::Text() const {
    return loader_ ? std::string_view(loader_->EditorText()) : std::string_view();
}

TextFormat LoadRunner::Format() const {
    return loader_ ? loader_->Format() : TextFormat{};
}

int LoadRunner::LinesRead() const {
    return loader_ ? loader_->LinesRead() : 0;
}

bool LoadRunner::Finished() const {
    return loader_ && loader_->Finished();
}

int LoadRunner::CommentErrorLine() const {
    return loader_ ? loader_->CommentErrorLine() : 0;
}

}  // namespace tolvex
