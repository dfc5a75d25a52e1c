#pragma once

namespace tolvex {

// The warning the elements write on standard error when an undefined line is asked for its
// angle or slope. While any MutedDiagnostics lives, in any thread, it is not written: the
// command line keeps standard error for messages about files. A counter rather than a swap of
// std::cerr's buffer, so that programs checked side by side cannot restore each other's.
class MutedDiagnostics {
  public:
    MutedDiagnostics();
    ~MutedDiagnostics();

    MutedDiagnostics(const MutedDiagnostics&) = delete;
    MutedDiagnostics& operator=(const MutedDiagnostics&) = delete;
};

bool DiagnosticsMuted();

}  // namespace tolvex
