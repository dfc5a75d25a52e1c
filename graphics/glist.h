#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/gcircle.h"
#include "graphics/gline.h"
#include "graphics/gpen.h"

namespace tolvex {

// Lines and circles in order of addition, drawn with the list's pen. Kind(i) tells which
// sequence holds the i-th element: "L" lines, "C" circles.
//
// A list holds copies of what it is given, or refers to the elements of another list: the
// per-pen lists of a drawing name the elements of its one list of all elements instead of
// holding a second copy of each.
class GList : public GPen {
  public:
    GList() = default;

    // Return the number of lines (circles) after the addition.
    int AddLine(const GLine& line);
    int AddCircle(const GCircle& circle);
    // Add line (circle) `i` of `source` by reference. `source` must outlive this list and keep
    // that element as it is. A list refers into one source at a time; an element of another
    // source, or one added to a list that holds copies, is copied.
    int AddLineOf(const GList& source, int i);
    int AddCircleOf(const GList& source, int i);
    // Makes room for that many lines and circles in all, so that a long list is filled without
    // moving its elements; ReserveReferences for a list that will be filled by reference.
    void Reserve(int lineCount, int circleCount);
    void ReserveReferences(int lineCount, int circleCount);
    // Drops the element added last, so that a list filled in order can be cut back; nothing on
    // an empty list.
    void RemoveLast();

    int LineCount() const;
    int CircleCount() const;
    int Count() const { return count; }
    // 0-based; an index out of range throws std::out_of_range. The changeable forms make a list
    // that refers to another one hold copies first, so that changing them changes only it.
    GLine& Line(int i);
    const GLine& Line(int i) const;
    GCircle& Circle(int i);
    const GCircle& Circle(int i) const;
    const std::string& Kind(int i) const;
    // Kind(i) as its letter, 'L' or 'C', for walks over many elements.
    char KindLetter(int i) const { return kinds.at(static_cast<std::size_t>(i)); }

    // Empties the sequences; the pen and visible stay.
    void Clear();

    bool visible = false;

  private:
    bool RefersTo(const GList& source) const;
    // Replaces the references by copies of what they refer to.
    void HoldCopies();

    std::vector<GLine> lines;
    std::vector<GCircle> circles;
    // The list referred to, and the indexes of the lines and circles taken from it; none while
    // the list holds copies.
    const GList* source_ = nullptr;
    std::vector<std::int32_t> lineRefs_;
    std::vector<std::int32_t> circleRefs_;
    // A letter per element: a million texts would cost a redraw more than their elements do.
    std::vector<char> kinds;
    int count = 0;
};

}  // namespace tolvex
