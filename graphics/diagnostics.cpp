#include "graphics/diagnostics.h"

#include <atomic>

namespace tolvex {

namespace {

// Standard error is one per process, and so is the switch in front of it.
std::atomic<int>& MuteCount() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

MutedDiagnostics::MutedDiagnostics() {
    MuteCount().fetch_add(1, std::memory_order_relaxed);
}

MutedDiagnostics::~MutedDiagnostics() {
    MuteCount().fetch_sub(1, std::memory_order_relaxed);
}

bool DiagnosticsMuted() {
    return MuteCount().load(std::memory_order_relaxed) > 0;
}

}  // namespace tolvex
