#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

#include "machine/tool_table.h"
#include "tests/ui/window_test_support.h"
#include "toolpath/path_projection.h"
#include "ui/views/compensation_view.h"
#include "ui/views/view_choice.h"
#include "ui/window/main_window.h"

// `tolvex --render` must give exactly the picture the window shows after loading the same
// program into an image of the same size and clicking the same editor line, in every view.
namespace tolvex {
namespace {

using testing::waitFor;
using testing::WindowTest;

const std::string kDataDir = TOLVEX_TEST_DATA_DIR;

struct RenderCase {
    const char* program;  // relative to tests/data
    int line;             // the editor line clicked; 0 for the last line
    // The tool table, relative to tests/data: the window's table and --render's --tools.
    const char* tools = nullptr;
    // The view, as --view names it.
    const char* view = "top";
};

const RenderCase kCases[] = {
    {"cli/pens.nc", 5},
    {"cli/pens.nc", 0},
    {"cli/arcs.nc", 6},
    {"cli/clean.nc", 1},
    {"cli/cycles_g91.nc", 6},
    {"cli/cycles_fanuc.nc", 0},
    {"../../examples/sample.nc", 20},
    {"../../examples/sample.nc", 0},
    // Markers where the machine goes wrong, all of them and those through line 11.
    {"cli/machine.nc", 0},
    {"cli/machine.nc", 11},
    // The tool centre's path beside the contour, and the tool at the current block's end.
    {"cli/comp_square_outside.nc", 6, "cli/tools.tbl"},
    {"cli/comp_pocket.nc", 8, "cli/tools.tbl"},
    {"cli/comp_problems.nc", 0, "cli/tools.tbl"},
    // A table without the program's D: the picture as without one.
    {"cli/pens.nc", 5, "cli/tools.tbl"},
    // The other views, through the same drawing.
    {"cli/cycles_fanuc.nc", 0, nullptr, "right"},
    {"../../examples/sample.nc", 0, nullptr, "front"},
    {"cli/arcs.nc", 6, nullptr, "iso"},
    {"cli/arcs.nc", 0, nullptr, "front"},
    {"cli/cycles_g91.nc", 6, nullptr, "front"},
    {"cli/cycles_fanuc.nc", 0, nullptr, "iso"},
    {"../../examples/sample.nc", 20, nullptr, "right"},
    {"../../examples/sample.nc", 0, nullptr, "rot:30,20"},
    {"cli/machine.nc", 0, nullptr, "iso"},
    {"cli/comp_pocket.nc", 8, "cli/tools.tbl", "iso"},
    {"cli/comp_square_outside.nc", 6, "cli/tools.tbl", "rot:-60,45"},
};

int ColouredPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            count += pixel != 0xFFFFFF && pixel != 0 ? 1 : 0;
        }
    }
    return count;
}

class RenderMatchTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(view(), nullptr);
        ASSERT_TRUE(scratch.isValid());
    }

    void TearDown() override {
        WindowTest::TearDown();
        // The next program to open a window starts from the top view again.
        QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex")).clear();
    }

    // Waits for the end of the load, whatever line it leaves the caret on, and for its
    // findings, which the picture marks.
    void Open(const std::string& path) {
        window->OpenNcFile(path);
        waitFor([this] { return !window->IsLoading() && !window->IsAnalysing(); });
        QCoreApplication::processEvents();
    }

    QImage Render(const std::string& program, int line, QSize size, const std::string& tools,
                  const std::string& view) {
        const QString image = scratch.filePath(QStringLiteral("render.png"));
        QStringList args = {QStringLiteral("--render"), image, QStringLiteral("--size"),
                            QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
        if (line > 0) {
            args << QStringLiteral("--through") << QString::number(line);
        }
        if (!tools.empty()) {
            args << QStringLiteral("--tools") << QString::fromStdString(tools);
        }
        args << QStringLiteral("--view=%1").arg(QString::fromStdString(view));
        args << QString::fromStdString(program);
        QProcess process;
        process.start(QStringLiteral(TOLVEX_EXECUTABLE), args);
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QImage(image).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir scratch;
};

TEST_F(RenderMatchTest, RenderShowsTheWindowsPicture) {
    for (const RenderCase& c : kCases) {
        const std::string program = kDataDir + "/" + c.program;
        const std::string tools = c.tools != nullptr ? kDataDir + "/" + c.tools : "";
        SCOPED_TRACE(program + " line " + std::to_string(c.line) + " tools " + tools + " view " +
                     c.view);
        auto* views = window->findChild<ViewChoice*>();
        ASSERT_NE(views, nullptr);
        views->Choose(*ParseViewName(c.view));
        auto* compensation = window->findChild<CompensationView*>();
        ASSERT_NE(compensation, nullptr);
        compensation->SetEntries(tools.empty() ? std::vector<ToolTableEntry>()
                                               : ReadToolTableFile(tools).entries);
        Open(program);
        clickLine(c.line > 0 ? c.line : view()->RowCount());
        const QImage shown = window->Picture().convertToFormat(QImage::Format_RGB32);

        const QImage rendered = Render(program, c.line, shown.size(), tools, c.view);
        ASSERT_EQ(rendered.size(), shown.size());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != rendered.pixel(x, y)) {
                    if (differing++ == 0) {
                        first = QPoint(x, y);
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y();
        if (c.line != 1) {
            // More than white paper and black axes: the path was drawn.
            EXPECT_GT(ColouredPixels(shown), 0);
        }
    }
}

}  // namespace
}  // namespace tolvex
