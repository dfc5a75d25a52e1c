#pragma once

#include <iostream>
#include <streambuf>

namespace tolvex {

// Silences std::cerr while it lives. The drawing elements still write a warning there when a
// line without direction is asked for its angle; on the command line standard error is kept for
// messages about the files.
class QuietDiagnostics {
  public:
    QuietDiagnostics() : saved_(std::cerr.rdbuf(nullptr)) {}
    ~QuietDiagnostics() { std::cerr.rdbuf(saved_); }

    QuietDiagnostics(const QuietDiagnostics&) = delete;
    QuietDiagnostics& operator=(const QuietDiagnostics&) = delete;

  private:
    std::streambuf* saved_;
};

}  // namespace tolvex
