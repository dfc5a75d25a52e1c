/*
 * Finds the problems of a loaded program a block at a time. Each Add checks one block for numbers
 * written too large and reads the machine path up to that block, to pass canned cycles to the
 * cycle findings and to notice where the path stops. It also checks arc blocks against their
 * centre. start_ carries the previous block's end, so blocks must come in order from 1. Finish
 * adds the comment findings, which need only the last block, then sorts everything by line.
 */
#include "analysis/program_findings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "analysis/written_numbers.h"
#include "nc/nc_word.h"
#include "toolpath/path_builder.h"
#include "toolpath/path_pens.h"
#include "util/text.h"

namespace tolvex {

namespace {

// A coordinate, radius or distance in a message: four decimals, as the reports write them.
std::string Number(double value) {
    return realToText(value, 4);
}

// An "R" followed by a number with a digit, in a block without comments.
bool HasRadiusWord(std::string_view text) {
    // The digit test runs first, so front() is read only on a non-empty number; a number beginning
    // with '$' is not taken as a radius.
    const kNcWord r("R", 1);
    const std::string number = r.numberText(text);
    return number.find_first_of("0123456789") != std::string::npos && number.front() != '$';
}

// Reads the pen kind the full drawing gave the block, so it needs the column with an entry for the
// block; at() throws past its end.
bool FailedInDrawing(const kNcGeometry&, const kIntList* blockPenKinds, int block) {
    return blockPenKinds->at(block) == static_cast<int>(PenKind::Error);
}

// Draws the block alone and ignores the column, which is why a null column selects it.
bool FailedOnItsOwn(const kNcGeometry& geometry, const kIntList*, int block) {
    return DrawnPenKind(geometry, block) == PenKind::Error;
}

void AddArcFindings(const kNcGeometry& geometry, const kIntList* blockPenKinds,
                    ProblemFinder::ArcFailed failed, int block, const ProblemFinder::Point3& start,
                    const ProblemFinder::Point3& end, std::vector<Finding>& findings) {
    // Radius 0 is taken as an arc with no centre offsets: an R word with a digit is reported as
    // unsupported, otherwise only an arc that moves lacks a centre, and one that stays put finds
    // nothing.
    if (geometry.Radius(block) == 0) {
        const std::string_view text = geometry.BlockTextView(block);
        // Searching the raw text for 'R' first spares stripping comments from most blocks; the
        // word test then sees only the text outside comments.
        if (text.find('R') != std::string_view::npos &&
            HasRadiusWord(geometry.TextWithoutComments(block))) {
            findings.push_back({FindingKind::ArcRadiusNotSupported, block,
                                "arc radius R is not supported, give I and J"});
        } else if (start != end) {
            findings.push_back({FindingKind::ArcWithoutCentre, block, "arc without a centre"});
        }
        return;
    }
    if (!failed(geometry, blockPenKinds, block)) {
        return;
    }
    // Only a failed arc is rebuilt, in XY from the ends' X and Y, to report how far it misses its
    // centre.
    const kPoint p0(start.x, start.y);
    const kPoint p1(end.x, end.y);
    const ArcResult arc = BuildBlockElement(geometry, block, p0, p1).arc;
    findings.push_back({FindingKind::ArcOffCentre, block,
                        "arc does not fit its centre: radius " + Number(arc.radius) +
                            ", start off by " + Number(arc.startOff) + ", end off by " +
                            Number(arc.endOff)});
}

// Whether a block that starts inside a comment ends it and opens another: inside a comment
// only the block comment's markers count (the loader's first pair, which the interpreter looks
// at first), so "*/" and then "/*" after the last "*/".
bool ReopensComment(std::string_view text) {
    const std::size_t close = text.rfind("*/");
    return close != std::string_view::npos && text.find("/*", close + 2) != std::string_view::npos;
}

// The comment findings: a syntax error ends the load at its block, so it is the last block; a
// comment still open at the end began at the first block of the last run of blocks inside it.
void AddCommentFindings(const kNcGeometry& geometry, std::vector<Finding>& findings) {
    const int last = geometry.BlockCount() - 1;
    if (last < 1) {
        return;
    }
    const int state = geometry.CommentState(last);
    if (state == -1) {
        int first = last;
        // Walks back over the run of blocks in the error state, no further than block 1, and
        // reports the run's first block.
        while (first > 1 && geometry.CommentState(first - 1) == -1) {
            --first;
        }
        findings.push_back({FindingKind::CommentSyntax, first, "comment syntax error"});
    } else if (state == 2) {
        int first = last;
        while (first > 1 && geometry.CommentState(first - 1) == 2 &&
               !ReopensComment(geometry.BlockTextView(first))) {
            --first;
        }
        findings.push_back(
            {FindingKind::UnclosedComment, first, "comment opened here is never closed"});
    }
}

}  // namespace

// Owns its reader and moves it along itself in Add; start_ begins where block 0 leaves the tool.
ProblemFinder::ProblemFinder(const kNcGeometry& geometry, const kIntList* blockPenKinds,
                             const MachineOptions& options)
    : geometry_(geometry),
      blockPenKinds_(blockPenKinds),
      failed_(blockPenKinds != nullptr ? FailedInDrawing : FailedOnItsOwn),
      ownReader_(std::make_unique<MachineReader>(geometry, options)),
      machine_(ownReader_.get()) {
    const BlockState initial = geometry.StateOf(0);
    start_ = {initial.x, initial.y, initial.z};
}

// ownReader_ stays null here, so Add never moves the followed reader and only looks at the block
// the caller has it on.
ProblemFinder::ProblemFinder(const kNcGeometry& geometry, const kIntList* blockPenKinds,
                             const MachineReader& followed)
    : geometry_(geometry),
      blockPenKinds_(blockPenKinds),
      failed_(blockPenKinds != nullptr ? FailedInDrawing : FailedOnItsOwn),
      machine_(&followed) {
    const BlockState initial = geometry.StateOf(0);
    start_ = {initial.x, initial.y, initial.z};
}

ProblemFinder::~ProblemFinder() = default;
ProblemFinder::ProblemFinder(ProblemFinder&&) noexcept = default;

void ProblemFinder::Add(int block) {
    const Point3 end{geometry_.AbsoluteX(block), geometry_.AbsoluteY(block),
                     geometry_.AbsoluteZ(block)};
    // A cheap test on the raw text comes first; only then is the text without comments checked,
    // the letters joined with commas, "XY" giving "number out of range: X, Y".
    if (MayHoldLargeNumber(geometry_.BlockTextView(block))) {
        const std::string letters = LettersOutOfRange(geometry_.TextWithoutComments(block));
        if (!letters.empty()) {
            std::string message = "number out of range: ";
            for (std::size_t i = 0; i < letters.size(); ++i) {
                message += i == 0 ? "" : ", ";
                message += letters[i];
            }
            findings_.push_back({FindingKind::NumberOutOfRange, block, message});
        }
    }
    if (ownReader_) {
        // Moves the own reader up to the block, stopping early if it runs out; a block it does not
        // land on gets no cycle or stop finding.
        while (ownReader_->Block() < block && ownReader_->Next()) {
        }
    }
    const bool read = machine_->Block() == block;
    const CycleBlock* cycle = read ? machine_->Cycle() : nullptr;
    if (cycle != nullptr) {
        cycles_.Add(block, *cycle, machine_->Options(), findings_);
    }
    if (read && machine_->Stopped()) {
        findings_.push_back({FindingKind::TooManyMoves, block,
                             withPrefix("the machine path stops here: its moves would pass the ",
                                        std::to_string(machine_->Options().maxMoves)) +
                                 " a run makes at most (--max-moves)"});
    }
    const int motion = truncateToInt(geometry_.motion.at(block));
    // A canned cycle block is no arc whatever motion is in force, since the cycle's moves take its
    // place.
    if ((motion == 2 || motion == 3) && cycle == nullptr) {
        AddArcFindings(geometry_, blockPenKinds_, failed_, block, start_, end, findings_);
    }
    // The interpreter's end, taken for every block with cycles included, is the next block's
    // start.
    start_ = end;
}

std::vector<Finding> ProblemFinder::Finish() {
    AddCommentFindings(geometry_, findings_);
    // The stable sort keeps the order in which findings of one line were added; comment findings
    // come last among those of their line.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(findings_);
}

namespace {

std::vector<Finding> FindAll(ProblemFinder finder, int blocks) {
    for (int block = 1; block < blocks; ++block) {
        finder.Add(block);
    }
    return finder.Finish();
}

}  // namespace

std::vector<Finding> FindProblems(const kNcGeometry& geometry, const kIntList& blockPenKinds) {
    return FindAll(ProblemFinder(geometry, &blockPenKinds), geometry.BlockCount());
}

std::vector<Finding> FindProblems(const kNcGeometry& geometry, const MachineOptions& options) {
    return FindAll(ProblemFinder(geometry, nullptr, options), geometry.BlockCount());
}

}  // namespace tolvex
