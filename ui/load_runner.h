#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/file_stamp.h"
#include "util/encoding.h"

namespace tolvex {

class kNcGeometry;
class ProgramLoader;

// Runs the program loader inside the GUI thread: the lines are interpreted in slices and the Qt
// event queue is serviced between them about every 20 ms, so the window stays responsive and
// its handlers (the abort button, a new drop, closing) can stop the load.
class LoadRunner {
  public:
    LoadRunner();
    ~LoadRunner();

    // Reads the file and prepares the load into `geometry`, which is reset; false when the
    // file cannot be read.
    bool Open(const std::string& path, kNcGeometry& geometry);
    // Why the last Open failed ("No such file or directory", "Permission denied", "Is a
    // directory", ...); "" after one that succeeded.
    std::string OpenError() const;
    // The file as stored, decoded, one editor line per block.
    std::string EditorText() const;
    // What the file held when it was read, for a save to tell whether it changed since.
    const FileStamp& Stamp() const { return stamp_; }
    // The encoding and line ends of the file last opened; UTF-8 with "\n" when none could be
    // read.
    TextFormat Format() const;

    // Interprets the lines until the end, a comment syntax error, or `keepGoing` returning
    // false (asked after each service of the event queue; the blocks read so far stay).
    // Returns the 1-based line of the first comment syntax error, 0 when there is none.
    int Run(const std::function<bool()>& keepGoing);
    int LinesRead() const;
    // The whole text was interpreted, up to its end or to a comment syntax error.
    bool Finished() const;
    // Lines of the text, counting a last one without a line feed.
    int LineCount() const;

  private:
    std::string bytes_;
    FileStamp stamp_;
    std::string openError_;
    std::unique_ptr<ProgramLoader> loader_;
};

}  // namespace tolvex
