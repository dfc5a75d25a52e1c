#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "files/file_stamp.h"
#include "files/line_index.h"
#include "util/encoding.h"

namespace tolvex {

class kNcGeometry;
class ProgramLoader;
struct ProgramFile;

// Loads a program into the interpreter without ever holding up the window. A worker thread
// reads, decodes and indexes the file (a small file is read at once); the lines are then
// interpreted in slices of a few milliseconds from the event loop, so the window serves its
// events between them and its handlers (the abort button, a drop, closing) can stop the load.
//
// Every signal may come from inside Start when the file is small, and its handlers may start
// another load.
class LoadRunner : public QObject {
    Q_OBJECT

  public:
    enum class Stage { Idle, Reading, Interpreting };

    LoadRunner();
    // Cancels a read in progress and waits for the worker.
    ~LoadRunner() override;

    // Starts loading `path` into `geometry`, which is reset once the text has been read. What
    // the last load left (its text and line index) goes: nothing may still refer to it.
    void Start(const std::string& path, kNcGeometry& geometry);
    // Ends the load at its next slice; the blocks interpreted so far stay. A load still
    // reading its file ends as soon as the text is there, with no line interpreted.
    void Stop();
    // Ends the load at once without waiting for a text still being read, which is dropped.
    void Cancel();
    // Ends the load at once and for good: no signal follows, a text still being read is dropped.
    void Abandon();

    Stage CurrentStage() const { return stage_; }
    bool IsRunning() const { return stage_ != Stage::Idle; }

    // Why the last load could not read its file ("No such file or directory", ...); "" when
    // it could.
    const std::string& OpenError() const { return openError_; }
    // The text read, decoded (UTF-8, "\r\n" kept where the file mixed line ends), and its rows;
    // empty until textRead. They stay until the next Start.
    std::string_view Text() const;
    const LineIndex& Lines() const { return lines_; }
    // What the file held when it was read, for a save to tell whether it changed since.
    const FileStamp& Stamp() const { return stamp_; }
    // The encoding and line ends of the file last read; UTF-8 with "\n" when none could be.
    TextFormat Format() const;
    int LinesRead() const;
    // The whole text was interpreted, up to its end or to a comment syntax error.
    bool Finished() const;
    // Lines of the text, counting a last one without a line feed.
    int LineCount() const { return lines_.LineCount(); }
    // The 1-based line of the first comment syntax error; 0 when there is none.
    int CommentErrorLine() const;

  signals:
    // The text and its rows are there, and the interpreter reset for them.
    void textRead();
    // More blocks were interpreted.
    void sliceInterpreted();
    // The load has ended: whole, stopped, or without a text (OpenError says why when the file
    // could not be read).
    void ended();

  private:
    void TakeFile(ProgramFile file);
    void Tick();
    void Finish();
    void JoinWorker();

    kNcGeometry* geometry_ = nullptr;
    Stage stage_ = Stage::Idle;
    bool stopRequested_ = false;
    // Counts loads, so that a handler that starts another one is noticed, and a text read for
    // a load that was cancelled meanwhile is dropped.
    unsigned generation_ = 0;
    std::string openError_;
    FileStamp stamp_;
    LineIndex lines_;
    std::unique_ptr<ProgramLoader> loader_;
    QTimer ticks_;
    std::thread worker_;
    std::atomic<bool> cancelWorker_{false};
};

}  // namespace tolvex
