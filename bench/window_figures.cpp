// The window's figures for one program size, measured in a process of their own so that the
// peak memory is that size's alone:
//   open_s      file to fitted picture: from the open to the end of the load and its redraw
//               (wall clock, and the CPU time of the process, which a busy machine moves less)
//   gap_ms      the longest time the event queue waited during the open and the analysis
//               that follows it
//   results_s   from the open until the results window has the findings and statistics
//   layers_s    from the open until the top view's layers are made (on a thread of their own,
//               beside the results): from then on a click draws from them
//   load_B      peak memory after the load, per block, above the window's own before the open
//   click_s     a click on the last line: the full redraw through it (best of three; "first"
//               is the first of them)
//   click_B     peak memory after that click, per block, likewise
//   step_ms     one Down arrow in the middle of the program, key handling and drawing
//   painted_step_ms  one Up arrow with the event loop turned after it, painting included
//   view_switch_ms   through the last line, from the top view to the isometric: fit and the
//                    rough picture shown first
//   view_switch_full_ms  the same until the full picture is drawn
//   orbit_frame_ms   one redraw of the isometric view after dragging it by a few pixels (the
//                    rough picture a drag draws)
//   orbit_end_ms     the full picture when the drag ends
// Usage: window_figures BLOCKS [PROGRAM]; without PROGRAM a program of BLOCKS blocks (lines,
// arcs, rapids, compensation) is generated into the temporary folder and removed afterwards.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/program_generator.h"
#include "toolpath/path_projection.h"
#include "ui/views/program_text_view.h"
#include "ui/views/view_choice.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

// The load benchmark's program: moves that wander over a 400 x 300 area; each arc is a quarter
// circle counter-clockwise from the left of its centre to below it.
bench::GeneratedMove MoveOfBlock(int i) {
    if (i % 10 == 3) {
        const int before = i - 1;
        return {static_cast<double>((before * 37) % 400 + 5),
                static_cast<double>((before * 53) % 300 - 5), 5};
    }
    return {static_cast<double>((i * 37) % 400), static_cast<double>((i * 53) % 300), 0};
}

// Written a piece at a time, so that the generator adds nothing to the peak memory measured.
void WriteProgram(const std::string& path, int blocks) {
    std::ofstream out(path, std::ios::binary);
    constexpr int kPiece = 10000;
    for (int first = 0; first < blocks; first += kPiece) {
        const int count = std::min(kPiece, blocks - first);
        out << bench::CycledProgram(count, 3, true,
                                    [first](int i) { return MoveOfBlock(first + i); });
    }
}

// Kilobytes of a line of /proc/self/status ("VmHWM", "VmRSS").
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::atol(line.c_str() + prefix.size());
        }
    }
    return 0;
}

// CPU seconds of the process (the reading thread included): on a machine shared with other
// work this moves less than the wall clock.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double BytesPerBlock(long kib, long baseKiB, int blocks) {
    return static_cast<double>(kib - baseKiB) * 1024.0 / blocks;
}

ProgramTextView& TextView(TTolvex_Form1& window) {
    return *window.findChild<ProgramTextView*>(QStringLiteral("reditNcFile"));
}

// The caret on `line`, as a click there leaves it.
void CaretTo(TTolvex_Form1& window, int line) {
    TextView(window).SetCaret(line);
}

QWidget& KeyTarget(TTolvex_Form1& window) {
    return TextView(window);
}

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
    using namespace tolvex;
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_figures BLOCKS [PROGRAM]\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    const int blocks = std::atoi(argv[1]);
    std::string path;
    bool generated = false;
    if (argc > 2) {
        path = argv[2];
    } else {
        path = (std::filesystem::temp_directory_path() /
                ("tolvex_window_figures_" + std::to_string(::getpid()) + ".nc"))
                   .string();
        WriteProgram(path, blocks);
        generated = true;
    }
    const double megabytes =
        static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);

    auto window = std::make_unique<TTolvex_Form1>();
    window->show();
    QApplication::processEvents();
    const long baseKiB = StatusKiB("VmHWM");

    // A timer that should fire every 5 ms tells how long the queue was left waiting.
    QElapsedTimer sinceTick;
    double gapMs = 0;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        gapMs = std::max(gapMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    QElapsedTimer clock;
    clock.start();
    double cpu = CpuSeconds();
    sinceTick.start();
    probe.start();
    window->OpenNcFile(path);
    while (window->IsLoading()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double openS = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double openCpuS = CpuSeconds() - cpu;
    while (window->IsAnalysing()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    probe.stop();
    gapMs = std::max(gapMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
    const double resultsS = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    // The layers of the top view, made on the other core meanwhile.
    while (window->Drawing().IsPreparingLayers()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double layersS = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const long loadKiB = StatusKiB("VmHWM");

    // The best of a few clicks, from the first line each time (TOLVEX_FIGURES_CLICKS sets how
    // many, for a profile of the click alone).
    const char* clicksSetting = std::getenv("TOLVEX_FIGURES_CLICKS");
    const int clicks = std::max(1, clicksSetting != nullptr ? std::atoi(clicksSetting) : 3);
    double clickS = 1e9;
    double clickCpuS = 1e9;
    double firstClickS = 0;
    for (int i = 0; i < clicks; ++i) {
        CaretTo(*window, 1);
        window->reditNcFileMouseDown();
        clock.restart();
        cpu = CpuSeconds();
        CaretTo(*window, blocks);
        window->reditNcFileMouseDown();
        if (i == 0) {
            firstClickS = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        }
        clickS = std::min(clickS, static_cast<double>(clock.nsecsElapsed()) / 1e9);
        clickCpuS = std::min(clickCpuS, CpuSeconds() - cpu);
    }
    const long clickKiB = StatusKiB("VmHWM");

    CaretTo(*window, blocks / 2);
    window->reditNcFileMouseDown();
    constexpr int kSteps = 1000;
    clock.restart();
    cpu = CpuSeconds();
    for (int i = 0; i < kSteps; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&KeyTarget(*window), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&KeyTarget(*window), &release);
    }
    const double stepMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 / kSteps;
    const double stepCpuMs = (CpuSeconds() - cpu) * 1e3 / kSteps;
    // The same with the event loop turned after each step, so that the view and the picture
    // are painted as a user sees them.
    clock.restart();
    for (int i = 0; i < kSteps; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&KeyTarget(*window), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&KeyTarget(*window), &release);
        QApplication::processEvents();
    }
    const double paintedStepMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 / kSteps;

    // The views of depth over the whole path: the top view first, as a load leaves it.
    ViewChoice& views = *window->findChild<ViewChoice*>();
    views.Choose(PathProjection());
    CaretTo(*window, blocks);
    window->reditNcFileMouseDown();
    clock.restart();
    views.Choose(PathProjection(ViewKind::Iso));
    const double switchMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QApplication::processEvents();
    const double switchFullMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    constexpr int kFrames = 50;
    clock.restart();
    for (int i = 0; i < kFrames; ++i) {
        views.Drag(QPoint(4, i % 2 == 0 ? 2 : -2));
    }
    const double orbitMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 / kFrames;
    clock.restart();
    views.EndDrag();
    const double orbitEndMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // The next window starts with the top view again.
    views.Choose(PathProjection());

    std::printf(
        "blocks=%d MB=%.1f open_s=%.2f (cpu %.2f) gap_ms=%.0f results_s=%.2f layers_s=%.2f "
        "load_MB=%.0f "
        "load_B=%.0f click_s=%.3f (cpu %.3f, first %.3f) click_MB=%.0f click_B=%.0f step_ms=%.3f "
        "(cpu %.3f) "
        "painted_step_ms=%.3f view_switch_ms=%.1f view_switch_full_ms=%.1f orbit_frame_ms=%.1f "
        "orbit_end_ms=%.1f\n",
        blocks, megabytes, openS, openCpuS, gapMs, resultsS, layersS, loadKiB / 1024.0,
        BytesPerBlock(loadKiB, baseKiB, blocks), clickS, clickCpuS, firstClickS, clickKiB / 1024.0,
        BytesPerBlock(clickKiB, baseKiB, blocks), stepMs, stepCpuMs, paintedStepMs, switchMs,
        switchFullMs, orbitMs, orbitEndMs);
    window.reset();
    if (generated) {
        std::filesystem::remove(path);
    }
    return 0;
}
