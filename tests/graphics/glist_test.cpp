/*
 * Tests GList, which keeps copies of lines and circles in the order they are added and numbers
 * each kind on its own. AddLine and AddCircle return the new count of their kind. Kind(i) names
 * the kind at overall position i, while Line(i) counts lines only. Clear and RemoveLast drop
 * entries but leave the pen fields and visibility as they were.
 */
#include "graphics/glist.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "graphics/gpoint.h"

namespace tolvex {
namespace {

TEST(GListTest, AddsCopiesInOrderWithTheirKinds) {
    GList list;
    EXPECT_FALSE(list.visible);
    GLine line(GPoint(0, 0), GPoint(1, 0));
    // The returned number counts only the added kind, so the first circle is 1 even though it is
    // the second entry.
    EXPECT_EQ(list.AddLine(line), 1);
    EXPECT_EQ(list.AddCircle(GCircle(0, 0, 5)), 1);
    EXPECT_EQ(list.AddLine(GLine()), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.LineCount(), 2);
    EXPECT_EQ(list.CircleCount(), 1);
    EXPECT_EQ(list.Kind(0), "L");
    EXPECT_EQ(list.Kind(1), "C");
    EXPECT_EQ(list.Kind(2), "L");
    // Line(1) is the second line, the default GLine, which is not valid.
    EXPECT_FALSE(list.Line(1).valid);

    line.Assign(GPoint(0, 0), GPoint(0, 7));
    EXPECT_EQ(list.Line(0).kind, 3);
    EXPECT_EQ(list.Line(0).angle, 0);
    // Line counts lines only, so with two lines stored, index 2 throws.
    EXPECT_THROW(list.Line(2), std::out_of_range);
}

TEST(GListTest, ClearKeepsPenAndVisibility) {
    GList list;
    // The test expects the last three Set arguments to read back as color, style and width.
    list.Set(0xFFFFFF, 255, 1, 2);
    list.visible = true;
    list.AddLine(GLine(0, 0, 30));
    list.AddCircle(GCircle(0, 0, 1));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.LineCount(), 0);
    EXPECT_EQ(list.CircleCount(), 0);
    EXPECT_THROW(list.Kind(0), std::out_of_range);
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(list.color, 255u);
    EXPECT_EQ(list.style, 1);
    EXPECT_EQ(list.width, 2);
    // Clear restarts the line count, so the next line is numbered 1 again.
    EXPECT_EQ(list.AddLine(GLine(0, 0, 30)), 1);
}

TEST(GListTest, RemoveLastTakesBackTheLastAddition) {
    GList list;
    list.visible = true;
    list.AddLine(GLine(GPoint(0, 0), GPoint(1, 0)));
    list.AddCircle(GCircle(0, 0, 5));
    list.AddLine(GLine(GPoint(0, 0), GPoint(0, 2)));

    // RemoveLast drops the newest entry whatever its kind, and that kind's count goes down with
    // it.
    list.RemoveLast();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.LineCount(), 1);
    EXPECT_EQ(list.Kind(1), "C");
    EXPECT_EQ(list.Line(0).kind, 3);  // the horizontal line stays, the vertical one went
    list.RemoveLast();
    EXPECT_EQ(list.CircleCount(), 0);
    // Removing the circle freed its number and its position, so the new circle is circle 1 at
    // position 1.
    EXPECT_EQ(list.AddCircle(GCircle(0, 0, 3)), 1);
    EXPECT_EQ(list.Kind(1), "C");

    list.RemoveLast();
    list.RemoveLast();
    // The third removal finds the list empty and must neither throw nor change anything.
    list.RemoveLast();  // on an empty list: nothing
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.LineCount() + list.CircleCount(), 0);
    EXPECT_TRUE(list.visible);
}

}  // namespace
}  // namespace tolvex
