#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/machine_setup.h"
#include "analysis/program_analysis.h"
#include "analysis/program_statistics.h"
#include "files/file_stamp.h"
#include "files/line_index.h"
#include "machine/machine_options.h"
#include "nc/nc_geometry.h"
#include "toolpath/depth_path.h"
#include "toolpath/path_render.h"
#include "ui/document/load_runner.h"
#include "ui/document/sliced_task.h"
#include "util/encoding.h"

namespace tolvex {

// Where the program in view stands, from the start of its load to the end of its analysis.
enum class LoadState {
    Empty,         // nothing was loaded yet
    Reading,       // the file is read and decoded away from the window
    Interpreting,  // its lines go through the interpreter, a slice at a time
    Building,      // interpreted whole; the elements of its blocks are built in slices
    Analysing,     // its findings and statistics are worked out in slices
    Ready,         // whole, built and analysed: nothing runs
    PartlyLoaded,  // the load was stopped: only the blocks read before the stop exist
    Failed,        // the file could not be read
};

// How the current block was reached: a step moves the picture one element at a time from the
// line left, a jump draws it whole again.
enum class BlockMove { Step, Jump };

struct BlockChange {
    int from = 0;  // the line left
    int to = 0;    // the current block, which line `to` shows
    BlockMove how = BlockMove::Jump;
};

// The program in view, below every widget that shows it: the interpreter and the text it was
// loaded from with its line index, the file it came from, the load and the work that follows it
// (building the elements of the drawing, then the findings and statistics), the current block
// and the rapid rate the running time is worked out at. Views follow it through its signals;
// it shows nothing itself and never asks the user anything.
class ProgramDocument : public QObject {
    Q_OBJECT

  public:
    // What a load reads: the file in view, or the working copy of "更新" with the edited text,
    // which leaves the file in view, its encoding and its stamp as they were.
    enum class Source { File, EditedCopy };

    ProgramDocument();
    ~ProgramDocument() override;

    // `path` becomes the file in view (a folder stands for the program file in it) and is loaded.
    void Open(const std::string& path);
    // Loads `path` into the interpreter, which starts from its reset state with the load's
    // comment markers, also when the file cannot be read.
    void LoadProgram(const std::string& path, Source source);
    // The abort button: the load ends at its next slice; the blocks read so far stay.
    void StopLoad();
    // Another open takes the load's place: it ends at once, dropping a text still being read.
    void CancelLoad();
    // The window is going: all work stops for good, and nothing more is signalled.
    void Close();

    LoadState State() const { return state_; }
    bool IsLoading() const;
    bool IsAnalysing() const;
    bool IsPartlyLoaded() const { return state_ == LoadState::PartlyLoaded; }
    Source LoadedFrom() const { return source_; }

    // The file in view; "" until one was opened or saved.
    const std::string& Path() const { return path_; }
    const kNcGeometry& Geometry() const { return *geometry_; }
    // The text loaded last (UTF-8) and its rows; they stay until the next load starts.
    std::string_view Text() const { return runner_.Text(); }
    const LineIndex& Lines() const { return runner_.Lines(); }
    // The last line a program may have as a block: the lines of its text.
    int LastLine() const { return runner_.LineCount(); }
    int LinesInterpreted() const { return runner_.LinesRead(); }
    // Why the file could not be read; "" when it could.
    const std::string& OpenError() const { return runner_.OpenError(); }
    int CommentErrorLine() const { return runner_.CommentErrorLine(); }
    // How the file in view was stored, and what it held when it was loaded or last saved.
    const TextFormat& Format() const { return format_; }
    const FileStamp& Stamp() const { return stamp_; }
    // A save made `path` the file in view, holding what `stamp` says in `format`. Recorded at
    // once, so that no event after the write takes it for another program's change.
    void Saved(const std::string& path, const FileStamp& stamp, const TextFormat& format);

    // The elements of the drawing, as far as they are built.
    const PathDrawing& Drawing() const { return drawing_; }
    // The machine's moves of the drawing, which a step builds as far as it goes.
    MachinePath& Machine() { return drawing_.machine; }
    // Builds what a picture of the blocks before `bound` needs: everything once the program is
    // read and built, otherwise those blocks only. Whether an arc built so far failed.
    bool PrepareDrawing(int bound);
    // The machine path in its compact copy for the views of depth, built through the blocks
    // before `bound` as PrepareDrawing builds them.
    const DepthPath& DepthThrough(int bound);

    // The current block, which line CurrentBlock() of the text shows; 0 until a text was read,
    // 1 after each load.
    int CurrentBlock() const { return current_; }
    int PreviousBlock() const { return previous_; }
    // An arrow step from line `from` to line `to`.
    void StepBlocks(int from, int to);
    // A click, a found line or a picked element: `block` becomes the current block.
    void JumpTo(int block);
    // Whether the interpreter made a block for `block`; a stopped load leaves later lines
    // without one.
    bool HasBlock(int block) const;

    double RapidRate() const { return rapidRate_; }
    // The running time is worked out at `rate` from now on; the statistics of an analysed
    // program follow at once, those of one under analysis when it is done.
    void SetRapidRate(double rate);
    // The stock and travel the machine's findings take, and the tool table of compensation,
    // for the analyses from now on.
    void SetFindingSetup(const SetupChoice& setup, std::vector<ToolOffset> tools);
    // A whole program is analysed again, with what was set since.
    void Reanalyse();

  signals:
    // A load starts: whatever shows the last text lets go of it now.
    void aboutToLoad();
    // The text and its rows are there; the current block is line 1 and nothing is drawn yet.
    void textRead();
    // The load has ended, whole, stopped or failed (State says which). The building and the
    // analysis start after the handlers have run, unless one of them started another load.
    void loadEnded();
    // Every block has its element; whether an arc of the program failed its check.
    void elementsBuilt(bool anyArcFailed);
    // An analysis starts: after the elements of a whole program are built, or again.
    void analysisStarted();
    void analysed(const ProgramAnalysis& analysis);
    // The statistics at another rapid rate.
    void statisticsChanged(const ProgramStatistics& statistics);
    // The one signal every view of the current block follows.
    void currentBlockChanged(const BlockChange& change);

  private:
    void SetState(LoadState state);
    void TextRead();
    void LoadEnded();
    void StartBuilding();
    void StartAnalysis();
    void AnalysisDone(ProgramAnalysis analysis, double rapidRate);
    void StopBackgroundWork();
    void UpdateDepth();

    std::unique_ptr<kNcGeometry> geometry_;
    LoadRunner runner_;
    LoadState state_ = LoadState::Empty;
    Source source_ = Source::File;
    // Counts loads, so that a handler of loadEnded that starts another one is noticed.
    unsigned loads_ = 0;
    std::string path_;
    TextFormat format_;
    FileStamp stamp_;
    PathDrawing drawing_;
    // Kept up to date with drawing_ slice by slice, so that turning to another view finds it.
    DepthPath depth_;
    SlicedTask elementBuild_;
    SlicedTask analysis_;
    int current_ = 0;
    int previous_ = 0;
    double rapidRate_ = kDefaultRapidRate;
    SetupChoice setup_;
    std::vector<ToolOffset> tools_;
};

}  // namespace tolvex
