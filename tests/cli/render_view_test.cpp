#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "toolpath/path_pens.h"

// Runs the real executable's --render in the views of depth and reads the pixels of the PNG it
// writes.
namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Plunges and retracts under compensation, whose pen (green, two pixels wide) no axis has; the
// program never leaves X 0 Y 0.
constexpr char kPlunges[] = "G00 Z5.\nG41 D07 G01 Z-20. F100.\nG00 Z5.\nG01 Z-10.\nG00 Z5.\nG40\n";

class RenderViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() /
                  ("tolvex_render_view_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        testing::writeBytes(scratch / "plunges.nc", kPlunges);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // The picture of plunges.nc in `view`, 200 x 150.
    QImage Render(const std::string& view) {
        const fs::path image = scratch / (view + ".png");
        const std::string command = std::string("'") + TOLVEX_EXECUTABLE + "' --render '" +
                                    image.string() + "' --size=200x150 --view=" + view + " '" +
                                    (scratch / "plunges.nc").string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return QImage(QString::fromStdString(image.string()));
    }

    // The pixels in the compensation pen's colour.
    static std::vector<QPoint> CompPixels(const QImage& image) {
        const Color pen = StandardPathPens()[IndexOf(PenKind::Comp)].color;
        // 0x00BBGGRR
        const QColor wanted(static_cast<int>(pen & 0xFF), static_cast<int>((pen >> 8) & 0xFF),
                            static_cast<int>((pen >> 16) & 0xFF));
        std::vector<QPoint> pixels;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == wanted) {
                    pixels.emplace_back(x, y);
                }
            }
        }
        return pixels;
    }

    fs::path scratch;
};

TEST_F(RenderViewTest, PlungesAreVerticalStrokesFromTheFrontAndTheRight) {
    for (const std::string view : {"front", "right"}) {
        const QImage image = Render(view);
        ASSERT_FALSE(image.isNull()) << view;
        const std::vector<QPoint> pixels = CompPixels(image);
        std::set<int> columns;
        std::set<int> rows;
        for (const QPoint& p : pixels) {
            columns.insert(p.x());
            rows.insert(p.y());
        }
        // A pen two pixels wide, down 25 units: at 1.4 pixels a unit, as the fit counts the
        // width of a path that never moves across as 100 units.
        EXPECT_LE(columns.size(), 2u) << view;
        EXPECT_GE(rows.size(), 30u) << view;
    }
}

TEST_F(RenderViewTest, PlungesAreAtMostAPointFromTheTop) {
    const QImage image = Render("top");
    ASSERT_FALSE(image.isNull());
    // The XY picture draws no element for a move that stays in place: at most a point.
    const std::vector<QPoint> pixels = CompPixels(image);
    for (const QPoint& p : pixels) {
        EXPECT_LE(std::abs(p.x() - pixels.front().x()), 2);
        EXPECT_LE(std::abs(p.y() - pixels.front().y()), 2);
    }
}

TEST_F(RenderViewTest, IsoAndTurnedViewsDrawThePlungesUpright) {
    for (const std::string view : {"iso", "rot:200,10"}) {
        const QImage image = Render(view);
        ASSERT_FALSE(image.isNull()) << view;
        std::set<int> columns;
        std::set<int> rows;
        for (const QPoint& p : CompPixels(image)) {
            columns.insert(p.x());
            rows.insert(p.y());
        }
        // Z stays upright in every view that turns about it.
        EXPECT_LE(columns.size(), 2u) << view;
        EXPECT_GE(rows.size(), 20u) << view;
    }
}

}  // namespace
}  // namespace tolvex
