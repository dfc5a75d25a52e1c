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

struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const Point3&) const = default;
};

// An "R" followed by a number with a digit, in a block without comments.
bool HasRadiusWord(std::string_view text) {
    const kNcWord r("R", 1);
    const std::string number = r.numberText(text);
    return number.find_first_of("0123456789") != std::string::npos && number.front() != '$';
}

// Whether the full drawing draws an arc block with the error pen.
using ArcFailed = bool (*)(const kNcGeometry& geometry, const kIntList* blockPenKinds, int block);

bool FailedInDrawing(const kNcGeometry&, const kIntList* blockPenKinds, int block) {
    return blockPenKinds->at(block) == static_cast<int>(PenKind::Error);
}

bool FailedOnItsOwn(const kNcGeometry& geometry, const kIntList*, int block) {
    return DrawnPenKind(geometry, block) == PenKind::Error;
}

void AddArcFindings(const kNcGeometry& geometry, const kIntList* blockPenKinds, ArcFailed failed,
                    int block, const Point3& start, const Point3& end,
                    std::vector<Finding>& findings) {
    if (geometry.Radius(block) == 0) {
        const std::string_view text = geometry.BlockTextView(block);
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

std::vector<Finding> FindAll(const kNcGeometry& geometry, const kIntList* blockPenKinds,
                             ArcFailed failed) {
    std::vector<Finding> findings;
    const int blocks = geometry.BlockCount();
    const BlockState initial = geometry.StateOf(0);
    Point3 start{initial.x, initial.y, initial.z};
    for (int block = 1; block < blocks; ++block) {
        const Point3 end{geometry.AbsoluteX(block), geometry.AbsoluteY(block),
                         geometry.AbsoluteZ(block)};
        if (MayHoldLargeNumber(geometry.BlockTextView(block))) {
            const std::string letters = LettersOutOfRange(geometry.TextWithoutComments(block));
            if (!letters.empty()) {
                std::string message = "number out of range: ";
                for (std::size_t i = 0; i < letters.size(); ++i) {
                    message += i == 0 ? "" : ", ";
                    message += letters[i];
                }
                findings.push_back({FindingKind::NumberOutOfRange, block, message});
            }
        }
        const int motion = truncateToInt(geometry.motion.at(block));
        if (motion == 2 || motion == 3) {
            AddArcFindings(geometry, blockPenKinds, failed, block, start, end, findings);
        }
        start = end;
    }
    AddCommentFindings(geometry, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

}  // namespace

std::vector<Finding> FindProblems(const kNcGeometry& geometry, const kIntList& blockPenKinds) {
    return FindAll(geometry, &blockPenKinds, FailedInDrawing);
}

std::vector<Finding> FindProblems(const kNcGeometry& geometry) {
    return FindAll(geometry, nullptr, FailedOnItsOwn);
}

}  // namespace tolvex
