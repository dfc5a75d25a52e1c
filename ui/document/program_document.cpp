#include "ui/document/program_document.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "files/program_file.h"
#include "nc/program_loader.h"

namespace tolvex {

namespace {

// Blocks analysed or built between two looks at the clock: well under a millisecond.
constexpr int kBlocksPerStep = 256;

}  // namespace

ProgramDocument::ProgramDocument()
    : geometry_(std::make_unique<kNcGeometry>(kNcGeometry::WithParenthesisComments())) {
    connect(&runner_, &LoadRunner::textRead, this, &ProgramDocument::TextRead);
    connect(&runner_, &LoadRunner::ended, this, &ProgramDocument::LoadEnded);
}

ProgramDocument::~ProgramDocument() {
    StopBackgroundWork();
}

void ProgramDocument::Open(const std::string& path) {
    path_ = programFileOf(path);
    LoadProgram(path_, Source::File);
}

void ProgramDocument::LoadProgram(const std::string& path, Source source) {
    // The elements and the analysis are of the program that goes now.
    StopBackgroundWork();
    source_ = source;
    SetState(LoadState::Reading);
    emit aboutToLoad();
    ++loads_;
    geometry_->Reset();
    SetLoadCommentMarkers(*geometry_);
    drawing_.Invalidate();
    depth_.Clear();
    runner_.Start(path, *geometry_);
}

void ProgramDocument::StopLoad() {
    runner_.Stop();
}

void ProgramDocument::CancelLoad() {
    runner_.Cancel();
}

void ProgramDocument::Close() {
    runner_.Abandon();
    StopBackgroundWork();
    // What was read stays as far as it got.
    switch (state_) {
        case LoadState::Reading:
            SetState(LoadState::Empty);
            break;
        case LoadState::Interpreting:
            SetState(LoadState::PartlyLoaded);
            break;
        case LoadState::Building:
        case LoadState::Analysing:
            SetState(LoadState::Ready);
            break;
        default:
            break;
    }
}

bool ProgramDocument::IsLoading() const {
    return state_ == LoadState::Reading || state_ == LoadState::Interpreting;
}

bool ProgramDocument::IsAnalysing() const {
    return state_ == LoadState::Building || state_ == LoadState::Analysing;
}

void ProgramDocument::SetState(LoadState state) {
    state_ = state;
}

void ProgramDocument::TextRead() {
    previous_ = 1;
    current_ = 1;
    drawing_.Invalidate();
    depth_.Clear();
    drawing_.Reserve(runner_.LineCount() + 1);
    SetState(LoadState::Interpreting);
    emit textRead();
}

void ProgramDocument::LoadEnded() {
    if (source_ == Source::File) {
        format_ = runner_.Format();
        stamp_ = runner_.Stamp();
    }
    if (!runner_.OpenError().empty()) {
        SetState(LoadState::Failed);
    } else if (!runner_.Finished()) {
        SetState(LoadState::PartlyLoaded);
    } else {
        SetState(LoadState::Building);
    }
    const unsigned load = loads_;
    emit loadEnded();
    if (load != loads_) {
        return;  // a handler started another load
    }
    // The picture of a stopped load is built all the same; only a whole program is analysed.
    if (state_ == LoadState::Building || state_ == LoadState::PartlyLoaded) {
        StartBuilding();
    }
}

void ProgramDocument::StartBuilding() {
    elementBuild_.Start(
        [this] {
            drawing_.PrepareBefore(*geometry_, drawing_.graphics.Count() + kBlocksPerStep);
            UpdateDepth();
            return !drawing_.IsComplete(*geometry_);
        },
        [this] {
            const bool anyArcFailed = drawing_.Prepare(*geometry_);
            UpdateDepth();
            const unsigned load = loads_;
            emit elementsBuilt(anyArcFailed);
            if (load == loads_ && state_ == LoadState::Building) {
                StartAnalysis();
            }
        });
}

void ProgramDocument::StartAnalysis() {
    SetState(LoadState::Analysing);
    emit analysisStarted();
    const double rapidRate = rapidRate_;
    auto analyzer = std::make_shared<ProgramAnalyzer>(*geometry_, drawing_.blockPenKinds,
                                                      runner_.Text(), rapidRate, setup_, tools_);
    analysis_.Start([analyzer] { return analyzer->Step(kBlocksPerStep); },
                    [this, analyzer, rapidRate] { AnalysisDone(analyzer->Take(), rapidRate); });
}

void ProgramDocument::AnalysisDone(ProgramAnalysis analysis, double rapidRate) {
    // The rate may have been changed while the analysis ran.
    if (rapidRate_ != rapidRate) {
        ProgramStatistics statistics =
            ComputeStatistics(*geometry_, FeedVariables::Read(runner_.Text()), rapidRate_);
        // The rapid rate does not change the tool centre's lengths.
        statistics.toolCentre = analysis.statistics.toolCentre;
        analysis.statistics = statistics;
    }
    SetState(LoadState::Ready);
    emit analysed(analysis);
}

void ProgramDocument::StopBackgroundWork() {
    elementBuild_.Cancel();
    analysis_.Cancel();
}

void ProgramDocument::Saved(const std::string& path, const FileStamp& stamp,
                            const TextFormat& format) {
    path_ = path;
    stamp_ = stamp;
    format_ = format;
}

bool ProgramDocument::PrepareDrawing(int bound) {
    // While the blocks are still coming, or their elements being built, only what is drawn is
    // built now; the rest follows in slices.
    const bool buildUnderWay =
        IsLoading() || state_ == LoadState::Building || elementBuild_.IsRunning();
    return buildUnderWay ? drawing_.PrepareBefore(*geometry_, bound) : drawing_.Prepare(*geometry_);
}

const DepthPath& ProgramDocument::DepthThrough(int bound) {
    // A step may have built machine moves ahead of the elements; the pens come with these.
    PrepareDrawing(std::max(bound, drawing_.machine.BuiltBlocks()));
    UpdateDepth();
    return depth_;
}

void ProgramDocument::UpdateDepth() {
    // Each block's pen is needed: blocks a step built ahead of the elements wait for them.
    if (drawing_.machine.BuiltBlocks() <= drawing_.blockPenKinds.count()) {
        depth_.Update(drawing_.machine, drawing_.blockPenKinds);
    }
}

void ProgramDocument::StepBlocks(int from, int to) {
    previous_ = from;
    current_ = to;
    emit currentBlockChanged(BlockChange{from, to, BlockMove::Step});
}

void ProgramDocument::JumpTo(int block) {
    previous_ = current_;
    current_ = block;
    emit currentBlockChanged(BlockChange{previous_, block, BlockMove::Jump});
}

void ProgramDocument::SetFindingSetup(const SetupChoice& setup, std::vector<ToolOffset> tools) {
    setup_ = setup;
    tools_ = std::move(tools);
}

void ProgramDocument::Reanalyse() {
    // A program still being built is analysed with the new setup once it is built.
    if (state_ == LoadState::Analysing || state_ == LoadState::Ready) {
        analysis_.Cancel();
        StartAnalysis();
    }
}

bool ProgramDocument::HasBlock(int block) const {
    return !IsPartlyLoaded() || block < geometry_->BlockCount();
}

void ProgramDocument::SetRapidRate(double rate) {
    rapidRate_ = rate;
    if (state_ == LoadState::Ready) {
        emit statisticsChanged(
            ComputeStatistics(*geometry_, FeedVariables::Read(runner_.Text()), rate));
    }
}

}  // namespace tolvex
