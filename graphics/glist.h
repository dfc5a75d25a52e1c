#pragma once

#include <string>
#include <vector>

#include "graphics/gcircle.h"
#include "graphics/gline.h"
#include "graphics/gpen.h"

namespace tolvex {

// Copies of lines and circles in order of addition, drawn with the list's pen. Kind(i) tells
// which sequence holds the i-th element: "L" lines, "C" circles.
class GList : public GPen {
  public:
    GList() = default;

    // Return the number of lines (circles) after the addition.
    int AddLine(const GLine& line);
    int AddCircle(const GCircle& circle);
    // Makes room for that many lines and circles in all, so that a long list is filled without
    // moving its elements.
    void Reserve(int lineCount, int circleCount);
    // Drops the element added last, so that a list filled in order can be cut back; nothing on
    // an empty list.
    void RemoveLast();

    int LineCount() const { return static_cast<int>(lines.size()); }
    int CircleCount() const { return static_cast<int>(circles.size()); }
    int Count() const { return count; }
    // 0-based; an index out of range throws std::out_of_range.
    GLine& Line(int i) { return lines.at(static_cast<std::size_t>(i)); }
    const GLine& Line(int i) const { return lines.at(static_cast<std::size_t>(i)); }
    GCircle& Circle(int i) { return circles.at(static_cast<std::size_t>(i)); }
    const GCircle& Circle(int i) const { return circles.at(static_cast<std::size_t>(i)); }
    const std::string& Kind(int i) const;
    // Kind(i) as its letter, 'L' or 'C', for walks over many elements.
    char KindLetter(int i) const { return kinds.at(static_cast<std::size_t>(i)); }

    // Empties the sequences; the pen and visible stay.
    void Clear();

    bool visible = false;

  private:
    std::vector<GLine> lines;
    std::vector<GCircle> circles;
    // A letter per element: a million texts would cost a redraw more than their elements do.
    std::vector<char> kinds;
    int count = 0;
};

}  // namespace tolvex
