#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "analysis/feed_variables.h"
#include "analysis/program_clock.h"
#include "analysis/program_statistics.h"
#include "machine/machine_path.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// What explaining and playing a program in view read of it: its machine path, the values of its
// "VAR" lines and its running time block by block. A window builds them a slice at a time
// (Step) after a load, or as far as a block it needs at once (BuildThrough). The geometry may
// grow while it is read (a load still adding blocks); a new program needs Reset.
class ProgramTimeline {
  public:
    explicit ProgramTimeline(const kNcGeometry& geometry) : geometry_(geometry) {}
    ProgramTimeline(const ProgramTimeline&) = delete;
    ProgramTimeline& operator=(const ProgramTimeline&) = delete;

    // Drops what was built, for the program of `text` (as the editor shows it, where the "VAR"
    // lines are); the text must stay as it is until the next Reset.
    void Reset(std::string_view text);
    // Times the rapids at another rate from now on: the running time is worked out again.
    void SetRapidRate(double rate);
    double RapidRate() const { return rapidRate_; }

    // Reads the text for about `bytes`, or builds up to `blocks` more blocks; false once every
    // block the geometry has now is built.
    bool Step(int blocks, std::size_t bytes);
    // Builds through `block` (at most the geometry's last) at once.
    void BuildThrough(int block);

    const MachinePath& Path() const { return path_; }
    const ProgramClock& Clock() const { return clock_; }
    // Read whole only once Step or BuildThrough has read the text.
    const FeedVariables& Variables() const { return variables_; }

  private:
    // Reads the rest of the text at once.
    void ReadVariables();

    const kNcGeometry& geometry_;
    std::optional<FeedVariables::Reader> reader_;
    FeedVariables variables_;
    MachinePath path_;
    ProgramClock clock_;
    double rapidRate_ = kDefaultRapidRate;
};

}  // namespace tolvex
