#include "ui/analysis_runner.h"

#include <chrono>
#include <utility>

namespace tolvex {

namespace {

using Clock = std::chrono::steady_clock;

// The longest stretch of analysis between two turns of the event loop.
constexpr auto kSliceTime = std::chrono::milliseconds(8);
// Blocks between two looks at the clock: well under a millisecond.
constexpr int kBlocksPerStep = 256;

}  // namespace

AnalysisRunner::AnalysisRunner() {
    ticks_.setInterval(0);
    connect(&ticks_, &QTimer::timeout, this, &AnalysisRunner::Tick);
}

AnalysisRunner::~AnalysisRunner() = default;

void AnalysisRunner::Start(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                           std::string_view editorText, double rapidRate, Done done) {
    Cancel();
    rapidRate_ = rapidRate;
    analyzer_ = std::make_unique<ProgramAnalyzer>(geometry, blockPenKinds, editorText, rapidRate);
    done_ = std::move(done);
    Tick();
}

void AnalysisRunner::Cancel() {
    ticks_.stop();
    analyzer_.reset();
    done_ = nullptr;
}

void AnalysisRunner::Tick() {
    if (!analyzer_) {
        ticks_.stop();
        return;
    }
    const auto end = Clock::now() + kSliceTime;
    while (analyzer_->Step(kBlocksPerStep) && Clock::now() < end) {
    }
    if (!analyzer_->Finished()) {
        if (!ticks_.isActive()) {
            ticks_.start();
        }
        return;
    }
    ticks_.stop();
    ProgramAnalysis analysis = analyzer_->Take();
    analyzer_.reset();
    // Taken out first: `done` may start another analysis.
    const Done done = std::exchange(done_, nullptr);
    done(std::move(analysis));
}

}  // namespace tolvex
