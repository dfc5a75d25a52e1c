/*
 * Checks LineIndex on a small text mixing a CRLF ending, an LF ending and an empty line. Rows are
 * numbered from 1, a row outside the text or asked of another text comes back empty, and a Build
 * whose cancel flag is already set returns false and leaves a single row.
 */
#include "files/line_index.h"

#include <atomic>
#include <string>

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(LineIndexTest, FindsEveryRowAndTheLongest) {
    // Four rows: the \r of the CRLF is not part of row 1, and the longest is BBB, 3 characters,
    // row 2.
    const std::string text = "A\r\nBBB\n\nCC";
    std::atomic<bool> cancel{false};
    LineIndex lines;
    ASSERT_TRUE(lines.Build(text, cancel));
    EXPECT_EQ(lines.RowCount(), 4);
    EXPECT_EQ(lines.LineCount(), 4);
    EXPECT_EQ(lines.Row(text, 1), "A");
    EXPECT_EQ(lines.Row(text, 2), "BBB");
    EXPECT_EQ(lines.Row(text, 3), "");
    EXPECT_EQ(lines.Row(text, 4), "CC");
    EXPECT_EQ(lines.Row(text, 0), "");
    EXPECT_EQ(lines.Row(text, 5), "");
    EXPECT_EQ(lines.LongestRow(), 3u);
    EXPECT_EQ(lines.LongestRowNumber(), 2);
    // Asked about another text, it gives nothing rather than a piece of it.
    EXPECT_EQ(lines.Row("A\r\nBBB", 2), "");

    cancel = true;
    EXPECT_FALSE(lines.Build(std::string(10u << 20, '\n'), cancel));
    EXPECT_EQ(lines.RowCount(), 1);
}

}  // namespace
}  // namespace tolvex
