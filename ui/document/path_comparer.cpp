/*
 * Compares an old program file with a given text on a worker thread and hands the outcome back on
 * the comparer's own thread. Start cancels and joins any earlier worker, then gives the new one
 * its own cancel flag and the current generation. The worker reads and interprets both programs,
 * compares them, prepares the old program's drawing and posts the outcome through the event loop.
 * Deliver keeps only an outcome whose generation still matches, so Cancel or a newer Start makes a
 * late result drop.
 */
#include "ui/document/path_comparer.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

#include "files/program_file.h"
#include "nc/program_loader.h"
#include "util/encoding.h"

namespace tolvex {

namespace {

// A program interpreted as the window loads it; stops early when told to.
std::unique_ptr<kNcGeometry> Interpret(DecodedText text, const std::atomic<bool>& cancel) {
    // Each call builds a fresh geometry, so the two programs never share interpreter state.
    auto geometry = std::make_unique<kNcGeometry>(kNcGeometry::WithParenthesisComments());
    ProgramLoader loader(*geometry, std::move(text));
    // Run goes on while the callback returns true; once the cancel flag is set it returns false.
    loader.Run([&cancel](double) { return !cancel.load(); });
    return geometry;
}

}  // namespace

PathComparer::PathComparer(QObject* parent) : QObject(parent) {}

PathComparer::~PathComparer() {
    Cancel();
    Join();
}

void PathComparer::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void PathComparer::Cancel() {
    if (cancel_) {
        cancel_->store(true);
    }
    // Bumping the generation makes any outcome an earlier worker has already posted fail Deliver's
    // check.
    ++generation_;
    running_ = false;
}

void PathComparer::Start(std::string oldPath, std::string newText) {
    Cancel();
    Join();
    // Each run gets a fresh flag, so a set flag from a cancelled run never carries over into the
    // new worker.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    const unsigned generation = generation_;
    const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
    // The QPointer lets the queued call see whether the comparer was destroyed before it ran.
    QPointer<PathComparer> self(this);
    worker_ = std::thread([self, generation, cancel, oldPath = std::move(oldPath),
                           newText = std::move(newText)]() mutable {
        auto outcome = std::make_shared<ComparisonOutcome>();
        outcome->oldPath = oldPath;
        FileBytes file = readFileBytes(oldPath);
        if (!file) {
            outcome->error = std::move(file.error);
        } else {
            outcome->oldProgram = Interpret(decodeText(std::move(file.bytes)), *cancel);
            const std::unique_ptr<kNcGeometry> newProgram =
                Interpret(decodeText(std::move(newText)), *cancel);
            std::vector<PathDifference>& listed = outcome->differences;
            outcome->comparison = ComparePaths(
                *outcome->oldProgram, *newProgram,
                [&listed](const PathDifference& difference) {
                    if (listed.size() < kListedDifferences) {
                        listed.push_back(difference);
                    }
                },
                [&cancel] { return !cancel->load(); });
            if (!cancel->load()) {
                outcome->oldDrawing = std::make_unique<PathDrawing>();
                outcome->oldDrawing->Prepare(*outcome->oldProgram);
            }
        }
        // A cancelled run posts nothing; Cancel has already cleared running_.
        if (cancel->load()) {
            return;
        }
        // The window's thread takes the outcome, if the comparer is still there and still
        // waiting for this one.
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, outcome] {
                if (self) {
                    self->Deliver(generation, outcome);
                }
            },
            Qt::QueuedConnection);
    });
}

void PathComparer::Deliver(unsigned generation, std::shared_ptr<ComparisonOutcome> outcome) {
    if (generation != generation_) {
        return;
    }
    running_ = false;
    // The worker has already posted its last call, so this join waits only for the thread to exit,
    // and it frees worker_ for the next Start.
    Join();
    outcome_ = std::move(*outcome);
    emit finished();
}

}  // namespace tolvex
