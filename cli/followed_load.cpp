#include "cli/followed_load.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "nc/palette_column.h"
#include "util/encoding.h"
#include "util/text.h"

namespace tolvex {

namespace {

// Lines interpreted between two looks at what may be handed over.
constexpr int kLinesPerStep = 4096;

// The blocks the interpreter has finished with when `count` blocks exist: those of the full
// segments, once the next segment has its second element (a segment is tidied when the next
// one starts, and the feed columns hold a block's entry one place earlier, so their segments
// fill one block later).
int FinishedBlocks(int count) {
    const int segment = static_cast<int>(PaletteColumn<double>::kSegmentSize);
    return count <= 2 ? 0 : (count - 2) / segment * segment;
}

// What the interpreter tells the reader: how far it may read, and whether the load is over.
class Handover {
  public:
    void Publish(int blocks, bool last) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            blocks_ = blocks;
            last_ = last;
        }
        changed_.notify_one();
    }

    // Waits until more than `read` blocks may be read, or the load is over; returns how many
    // may be, and whether that is all.
    std::pair<int, bool> WaitBeyond(int read) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return blocks_ > read || last_; });
        return {blocks_, last_};
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int blocks_ = 0;
    bool last_ = false;
};

}  // namespace

FollowedLoad::FollowedLoad(std::string bytes)
    : program_{std::make_unique<kNcGeometry>(kNcGeometry::WithParenthesisComments()), 1, nullptr},
      loader_(*program_.geometry, decodeText(std::move(bytes))) {
    program_.text = loader_.SharedText();
}

LoadedProgram FollowedLoad::Run(const std::function<void(int first, int end)>& read) {
    const kNcGeometry& geometry = *program_.geometry;
    Handover handover;
    std::exception_ptr failure;
    std::jthread reader([&] {
        try {
            int done = 1;
            for (;;) {
                const auto [blocks, last] = handover.WaitBeyond(done);
                if (blocks > done) {
                    read(done, blocks);
                    done = blocks;
                }
                if (last) {
                    return;
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
    });
    int handed = 0;
    try {
        while (loader_.Step(kLinesPerStep)) {
            const int finished = FinishedBlocks(geometry.BlockCount());
            if (finished > handed) {
                handed = finished;
                handover.Publish(handed, false);
            }
        }
    } catch (...) {
        // The reader stops at what it was given; the load's own failure is what counts.
        handover.Publish(handed, true);
        reader.join();
        throw;
    }
    handover.Publish(geometry.BlockCount(), true);
    reader.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    program_.editorLineCount = 1 + static_cast<int>(countLineFeeds(loader_.EditorText()));
    return std::move(program_);
}

}  // namespace tolvex
