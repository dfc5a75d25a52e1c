/*
 * Keeps lines and circles in order of addition, either as this list's own copies or, while source_
 * is set, as indexes into that one other list. kinds holds one letter per element, and count moves
 * with it. Adding a copy or asking for a changeable element first turns every reference into a
 * copy through HoldCopies, so the two forms never mix and each count reads only one of them.
 */
#include "graphics/glist.h"

#include "util/plane_math.h"

namespace tolvex {

namespace {

constexpr char kLineLetter = 'L';
constexpr char kCircleLetter = 'C';

// Clamps a negative request to 0, so Reserve(-5, 3) reserves no lines and three circles.
std::size_t Size(int n) {
    return static_cast<std::size_t>(Max(n, 0));
}

}  // namespace

int GList::AddLine(const GLine& line) {
    // While a source is set, LineCount reads only lineRefs_, so a copy pushed now would go
    // uncounted; the references become copies first.
    if (source_ != nullptr) {
        // `line` may be an element of the source, which stays where it is.
        HoldCopies();
    }
    lines.push_back(line);
    kinds.push_back(kLineLetter);
    ++count;
    return LineCount();
}

int GList::AddCircle(const GCircle& circle) {
    if (source_ != nullptr) {
        HoldCopies();
    }
    circles.push_back(circle);
    kinds.push_back(kCircleLetter);
    ++count;
    return CircleCount();
}

bool GList::RefersTo(const GList& source) const {
    // Taking by reference is allowed only from another list, and only into the source already in
    // use or into an empty list.
    return &source != this && (source_ == &source || (source_ == nullptr && count == 0));
}

int GList::AddLineOf(const GList& source, int i) {
    if (!RefersTo(source)) {
        return AddLine(source.Line(i));
    }
    // Throws out_of_range for a bad i before any member changes.
    source.Line(i);  // the same range check as a copy
    source_ = &source;
    lineRefs_.push_back(static_cast<std::int32_t>(i));
    kinds.push_back(kLineLetter);
    ++count;
    return LineCount();
}

int GList::AddCircleOf(const GList& source, int i) {
    if (!RefersTo(source)) {
        return AddCircle(source.Circle(i));
    }
    source.Circle(i);
    source_ = &source;
    circleRefs_.push_back(static_cast<std::int32_t>(i));
    kinds.push_back(kCircleLetter);
    ++count;
    return CircleCount();
}

void GList::Reserve(int lineCount, int circleCount) {
    lines.reserve(Size(lineCount));
    circles.reserve(Size(circleCount));
    kinds.reserve(Size(lineCount) + Size(circleCount));
}

void GList::ReserveReferences(int lineCount, int circleCount) {
    lineRefs_.reserve(Size(lineCount));
    circleRefs_.reserve(Size(circleCount));
    kinds.reserve(Size(lineCount) + Size(circleCount));
}

void GList::RemoveLast() {
    if (kinds.empty()) {
        return;
    }
    // The last letter picks the sequence, and source_ picks references or copies; source_ stays
    // set even when the list empties, until Clear.
    if (kinds.back() == kLineLetter) {
        if (source_ != nullptr) {
            lineRefs_.pop_back();
        } else {
            lines.pop_back();
        }
    } else {
        if (source_ != nullptr) {
            circleRefs_.pop_back();
        } else {
            circles.pop_back();
        }
    }
    kinds.pop_back();
    --count;
}

int GList::LineCount() const {
    return static_cast<int>(source_ != nullptr ? lineRefs_.size() : lines.size());
}

int GList::CircleCount() const {
    return static_cast<int>(source_ != nullptr ? circleRefs_.size() : circles.size());
}

const GLine& GList::Line(int i) const {
    if (source_ != nullptr) {
        // Both lineRefs_.at and the source's own Line check their range; a source that refers
        // onward resolves through its own source.
        return source_->Line(lineRefs_.at(static_cast<std::size_t>(i)));
    }
    return lines.at(static_cast<std::size_t>(i));
}

GLine& GList::Line(int i) {
    HoldCopies();
    return lines.at(static_cast<std::size_t>(i));
}

const GCircle& GList::Circle(int i) const {
    if (source_ != nullptr) {
        return source_->Circle(circleRefs_.at(static_cast<std::size_t>(i)));
    }
    return circles.at(static_cast<std::size_t>(i));
}

GCircle& GList::Circle(int i) {
    HoldCopies();
    return circles.at(static_cast<std::size_t>(i));
}

void GList::HoldCopies() {
    if (source_ == nullptr) {
        return;
    }
    // The copies are built aside first, so if reading the source throws, the list keeps its
    // references.
    std::vector<GLine> lineCopies;
    lineCopies.reserve(lineRefs_.size());
    for (const std::int32_t i : lineRefs_) {
        lineCopies.push_back(source_->Line(i));
    }
    std::vector<GCircle> circleCopies;
    circleCopies.reserve(circleRefs_.size());
    for (const std::int32_t i : circleRefs_) {
        circleCopies.push_back(source_->Circle(i));
    }
    lines = std::move(lineCopies);
    circles = std::move(circleCopies);
    lineRefs_ = {};
    circleRefs_ = {};
    source_ = nullptr;
}

const std::string& GList::Kind(int i) const {
    // Built once and kept, so the returned reference outlives the call.
    static const std::string kLine(1, kLineLetter);
    static const std::string kCircle(1, kCircleLetter);
    return KindLetter(i) == kLineLetter ? kLine : kCircle;
}

void GList::Clear() {
    lines.clear();
    circles.clear();
    lineRefs_.clear();
    circleRefs_.clear();
    // With source_ gone, the next AddLineOf may refer into any list.
    source_ = nullptr;
    kinds.clear();
    count = 0;
}

}  // namespace tolvex
