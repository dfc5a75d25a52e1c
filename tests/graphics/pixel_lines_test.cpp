/*
 * Tests drawing into a PixelBuffer. DrawPixelLine inks the pixels of a straight line, clips it to
 * the picture and can follow a dot pattern. DrawPixelArc inks the swept part of a circle and
 * returns its end pixel. PixelMask records which pixels hold one colour and paints them back. Each
 * test draws on a fresh Picture of paper pixels and compares the set of inked coordinates with the
 * expected set, so the order of drawing does not matter.
 */
#include "graphics/pixel_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/pixel_mask.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// Only the difference between the two matters: Inked looks for kInk and nothing else.
constexpr std::uint32_t kPaper = 0;
constexpr std::uint32_t kInk = 7;

// A small picture of paper to draw on.
struct Picture {
    Picture(int w, int h) : pixels(static_cast<std::size_t>(w * h), kPaper) {
        // The buffer points into the storage of pixels, and Inked reads its rows buffer.width
        // pixels apart.
        buffer = {pixels.data(), w, w, h};
    }
    // Collects every pixel equal to kInk as an (x, y) pair.
    std::set<std::pair<int, int>> Inked() const {
        std::set<std::pair<int, int>> inked;
        for (int y = 0; y < buffer.height; ++y) {
            for (int x = 0; x < buffer.width; ++x) {
                if (pixels[static_cast<std::size_t>(y * buffer.width + x)] == kInk) {
                    inked.insert({x, y});
                }
            }
        }
        return inked;
    }
    std::vector<std::uint32_t> pixels;
    PixelBuffer buffer;
};

struct LineCase {
    std::string name;
    PixelPoint from;
    PixelPoint to;
    std::set<std::pair<int, int>> inked;
};

class PixelLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PixelLineTest, InksThePixelsOfTheLine) {
    Picture picture(8, 6);
    DrawPixelLine(picture.buffer, GetParam().from, GetParam().to, kInk);
    EXPECT_EQ(picture.Inked(), GetParam().inked);
}

// Shallow, traced: y rises by 0.5 for each step in x and rounds half up, so x = 1 gives 0.5, which
// becomes 1, and x = 3 gives 1.5, which becomes 2. PassingACorner keeps only the points with x + y
// = 2 that lie inside the 8 x 6 picture.
INSTANTIATE_TEST_SUITE_P(
    Lines, PixelLineTest,
    testing::Values(LineCase{"Point", {2, 3}, {2, 3}, {{2, 3}}},
                    LineCase{"Across", {1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
                    LineCase{"Down", {5, 4}, {5, 1}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
                    LineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                    LineCase{"Shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
                    LineCase{"Steep", {1, 0}, {2, 4}, {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}}},
                    LineCase{"ClippedAtBothEnds",
                             {-5, 3},
                             {20, 3},
                             {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
                    LineCase{"WhollyOutside", {-5, -1}, {20, -3}, {}},
                    LineCase{"PassingACorner", {-2, 4}, {4, -2}, {{0, 2}, {1, 1}, {2, 0}}}),
    CaseName());

TEST(PixelLineTest, TheVisiblePartIsTheSameHoweverFarTheEndsLie) {
    // The line from (-1000, -300) to (1000, 350) and the same line cut near the picture
    // ink the same pixels inside it.
    Picture far(40, 30);
    DrawPixelLine(far.buffer, {-1000, -300}, {1000, 350}, kInk);
    Picture near(40, 30);
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < 40; ++x) {
        // y = -300 + (x + 1000) * 650 / 2000, halves up, as the walk rounds it.
        const int y = static_cast<int>(std::floor(-300 + (x + 1000) * 650.0 / 2000 + 0.5));
        if (y >= 0 && y < 30) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(far.Inked(), expected);
}

TEST(PixelLineTest, ADottedLineLeavesGapsOfTwo) {
    Picture picture(13, 1);
    // Style 2 inks one pixel and then skips two, a period of 3.
    DrawPixelLine(picture.buffer, {0, 0}, {12, 0}, kInk, PatternOfStyle(2));
    // Short of its end point, which the next line starts on.
    EXPECT_EQ(picture.Inked(), (std::set<std::pair<int, int>>{{0, 0}, {3, 0}, {6, 0}, {9, 0}}));
    // The pattern runs from the line's start whichever way it goes.
    Picture back(12, 1);
    // Counting from 11 gives 11, 8, 5, 2. Counting from 0 would have given 0, 3, 6, 9, so the set
    // shows where the pattern starts.
    DrawPixelLine(back.buffer, {11, 0}, {0, 0}, kInk, PatternOfStyle(2));
    EXPECT_EQ(back.Inked(), (std::set<std::pair<int, int>>{{11, 0}, {8, 0}, {5, 0}, {2, 0}}));
}

TEST(PixelArcTest, InksTheSweptPartOfTheCircleOnly) {
    Picture picture(41, 41);
    // A quarter from 0 to 90 degrees: to the right, then up the screen.
    const PixelPoint last = DrawPixelArc(picture.buffer, {20, 20}, 10, 0, 90, kInk);
    EXPECT_EQ(last.x, 20);
    EXPECT_EQ(last.y, 10);
    const std::set<std::pair<int, int>> inked = picture.Inked();
    for (const auto& [x, y] : inked) {
        // Each inked pixel lies within 0.75 of the radius and inside the upper-right quadrant,
        // where y is at most the centre's because y grows downward.
        EXPECT_NEAR(std::hypot(x - 20, y - 20), 10, 0.75) << x << "," << y;
        EXPECT_GE(x, 20) << x << "," << y;
        EXPECT_LE(y, 20) << x << "," << y;
    }
    EXPECT_TRUE(inked.contains({30, 20}));
    EXPECT_TRUE(inked.contains({20, 10}));
    // 20 + 10 cos 45 is about 27.07 and 20 - 7.07 is about 12.93, which give (27, 13).
    EXPECT_TRUE(inked.contains({27, 13}));  // 45 degrees
    // Clockwise is the same quarter the other way round.
    Picture clockwise(41, 41);
    // A negative sweep runs clockwise, from the top back down to the right.
    DrawPixelArc(clockwise.buffer, {20, 20}, 10, 90, -90, kInk);
    EXPECT_EQ(clockwise.Inked(), inked);
}

TEST(PixelArcTest, ALongSweepLeavesOutOnlyWhatItDoesNotSweep) {
    Picture picture(41, 41);
    DrawPixelArc(picture.buffer, {20, 20}, 10, 90, 270, kInk);  // all but the upper right
    const std::set<std::pair<int, int>> inked = picture.Inked();
    EXPECT_TRUE(inked.contains({10, 20}));
    EXPECT_TRUE(inked.contains({20, 30}));
    // At 315 degrees the point is 7.07 right of the centre and 7.07 below it on screen.
    EXPECT_TRUE(inked.contains({27, 27}));   // 315 degrees
    EXPECT_FALSE(inked.contains({27, 13}));  // 45 degrees
}

TEST(PixelArcTest, AHugeArcAwayFromThePictureCostsNothingAndInksNothing) {
    Picture picture(20, 20);
    DrawPixelArc(picture.buffer, {5000, 5000}, 100, 0, 360, kInk);
    // This circle encloses the picture. Its 80 to 100 degree sweep passes near y = 1048576 -
    // 4194304 = -3145728, far above the picture.
    DrawPixelArc(picture.buffer, {10, 1 << 20}, 1u << 22, 80, 20, kInk);
    EXPECT_TRUE(picture.Inked().empty());
}

TEST(PixelMaskTest, PaintsBackTheColoursPixels) {
    Picture picture(70, 3);  // rows wider than one word
    DrawPixelLine(picture.buffer, {0, 1}, {69, 1}, kInk);
    DrawPixelLine(picture.buffer, {65, 0}, {65, 2}, kInk);
    // The ink is row 1 across the full width plus column 65 in all three rows, so painting the
    // mask onto fresh paper must rebuild the picture pixel for pixel.
    const PixelMask mask = PixelMask::Of(picture.buffer, kInk);
    EXPECT_FALSE(mask.Empty());
    Picture copy(70, 3);
    mask.PaintInto(copy.buffer, kInk);
    EXPECT_EQ(copy.pixels, picture.pixels);

    // A blank picture gives an empty mask. Add merges the other mask's pixels into it, so painting
    // the sum gives the same picture.
    PixelMask sum = PixelMask::Of(Picture(70, 3).buffer, kInk);
    EXPECT_TRUE(sum.Empty());
    sum.Add(mask);
    Picture again(70, 3);
    sum.PaintInto(again.buffer, kInk);
    EXPECT_EQ(again.pixels, picture.pixels);
}

}  // namespace
}  // namespace tolvex
