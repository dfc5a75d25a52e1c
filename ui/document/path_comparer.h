#pragma once

#include <QObject>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/path_comparison.h"
#include "nc/nc_geometry.h"
#include "toolpath/path_render.h"

namespace tolvex {

// What a comparison found, for the window to list and draw.
struct ComparisonOutcome {
    std::string oldPath;
    std::string error;  // why the old program could not be read; "" when it was
    PathComparison comparison;
    // The differences in line order; past kListedDifferences only counted (comparison says how
    // many there are).
    std::vector<PathDifference> differences;
    // The old program and its drawing, for its path under the one in view.
    std::unique_ptr<kNcGeometry> oldProgram;
    std::unique_ptr<PathDrawing> oldDrawing;
};

// Compares another version of a program with the program in view on a worker thread, so that
// a window stays fluid over programs of millions of blocks: the old file is read and
// interpreted there, the new text (a copy) too, and only the outcome comes back, through
// `finished` on the window's thread. A new start or Cancel drops a comparison under way.
class PathComparer : public QObject {
    Q_OBJECT

  public:
    // The window lists no more differences than this; a comparison counts them all.
    static constexpr std::size_t kListedDifferences = 10000;

    explicit PathComparer(QObject* parent = nullptr);
    // Stops a comparison under way and waits for its thread.
    ~PathComparer() override;

    // Compares the program in the file `oldPath` with `newText`, the program in view.
    void Start(std::string oldPath, std::string newText);
    void Cancel();
    bool IsRunning() const { return running_; }
    // The outcome of the comparison that ended last; once.
    ComparisonOutcome Take() { return std::move(outcome_); }

  signals:
    void finished();

  private:
    void Join();
    void Deliver(unsigned generation, std::shared_ptr<ComparisonOutcome> outcome);

    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    unsigned generation_ = 0;
    bool running_ = false;
    ComparisonOutcome outcome_;
};

}  // namespace tolvex
