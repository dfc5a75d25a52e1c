#include "ui/views/pen_layers.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "tests/nc/interpreter_fixture.h"
#include "toolpath/view_fit.h"
#include "ui/views/qpainter_surface.h"

namespace tolvex {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A program whose pens cross one another everywhere, so that a pen drawn out of its turn would
// show: rapids, feeds, arcs large and small, fast feeds, compensated moves and failed arcs.
std::vector<std::string> CrossingProgram() {
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        const int x = (i * 37) % 90;
        const int y = (i * 53) % 70;
        std::string to = std::string("X").append(std::to_string(x));
        to.append(". Y").append(std::to_string(y)).append(".");
        switch (i % 7) {
            case 0:
                lines.push_back("G00 " + to + "\n");
                break;
            case 1:
                lines.push_back("G01 " + to + " F100.\n");
                break;
            case 2:
                // A half circle back to where the block before ended: centre 2 + i % 9 to the
                // right, radius the same.
                lines.push_back("G02 X" + std::to_string((i - 1) * 37 % 90) + ". Y" +
                                std::to_string((i - 1) * 53 % 70) + ". I" +
                                std::to_string(2 + i % 9) + ". J0.\n");
                break;
            case 3:
                lines.push_back("G01 " + to + " F$FAST_FEED\n");
                break;
            case 4:
                lines.push_back("G41 D1 G01 " + to + " F100.\n");
                break;
            case 5:
                lines.push_back("G40 G03 " + to + " I3. J0.\n");  // radius off: a failed arc
                break;
            default:
                lines.push_back("G01 " + to + " F100.\n");
                break;
        }
    }
    return lines;
}

class PenLayersTest : public testing::Test {
  protected:
    PenLayersTest() {
        for (const std::string& line : CrossingProgram()) {
            geometry.InterpretBlock(line);
        }
        drawing.Prepare(geometry);
        view = FitExtents(geometry, kWidth, kHeight);
    }

    // The picture through `bound` as the full redraw draws it, or through the layers.
    QImage Picture(int bound, PenLayers* layers) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        QPainterSurface surface(image);
        kCanvas canvas;
        BeginPathView(canvas, surface, kWidth, kHeight, view);
        if (layers != nullptr) {
            layers->Draw(canvas, surface, bound, drawing, StandardPathPens());
        } else {
            DrawBlocksByPen(canvas, bound, drawing.graphics, drawing.blockPenKinds,
                            StandardPathPens());
        }
        return image;
    }

    kNcGeometry geometry = LoadedGeometry();
    PathDrawing drawing;
    PathView view;
};

TEST_F(PenLayersTest, APictureFromTheLayersIsTheFullRedraw) {
    ASSERT_EQ(drawing.graphics.Count(), 201);
    PenLayers layers;
    layers.SetInterval(16);
    // Forward, back, from nothing, past the end and again: each from the layers kept so far.
    for (const int bound : {120, 40, 3, 0, 500, 201, 97, 120, 17, 16}) {
        EXPECT_EQ(Picture(bound, &layers), Picture(bound, nullptr)) << "through " << bound;
    }
    // Every sixteenth block and the program's end.
    EXPECT_EQ(layers.Count(), 201 / 16 + 1);
}

TEST_F(PenLayersTest, AnotherScaleOrProgramStartsAfresh) {
    PenLayers layers;
    layers.SetInterval(10);
    Picture(201, &layers);
    view.scale *= 1.5;
    EXPECT_EQ(Picture(150, &layers), Picture(150, nullptr));
    EXPECT_EQ(layers.Count(), 15);  // of the new scale alone

    // Elements built anew (another program of the same length) are not drawn from old layers.
    drawing.Invalidate();
    geometry = LoadedGeometry();
    for (const std::string& line : CrossingProgram()) {
        geometry.InterpretBlock("G00 " + line.substr(line.find('X')));
    }
    drawing.Prepare(geometry);
    EXPECT_EQ(Picture(150, &layers), Picture(150, nullptr));
}

}  // namespace
}  // namespace tolvex
