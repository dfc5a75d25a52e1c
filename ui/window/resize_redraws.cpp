/*
 * Decides, for each resize event of the form, whether the picture is redrawn, using a running
 * count of events and the size of the program file. It also reports whether the size differs from
 * the previous event's. The constructor takes the starting size, and each call to `Resized`
 * compares against and then replaces it.
 */
#include "ui/window/resize_redraws.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tolvex {

namespace {

// The size of the program file in kB; 1 when there is no such file.
long long kilobytesOf(const std::string& path) {
    // The `error_code` overloads turn a missing or unreadable file into 1 rather than an
    // exception.
    std::error_code error;
    const std::filesystem::path file = std::filesystem::u8path(path);
    if (!std::filesystem::is_regular_file(file, error)) {
        return 1;
    }
    const auto size = std::filesystem::file_size(file, error);
    return error ? 1 : static_cast<long long>(size / 1000);
}

}  // namespace

ResizeRedraws::ResizeRedraws(QSize outer) : lastWidth(outer.width()), lastHeight(outer.height()) {}

ResizeRedraws::Outcome ResizeRedraws::Resized(QSize outer, const std::string& programPath) {
    ++resizeCount;
    Outcome outcome;
    outcome.sizeChanged =
        std::abs((outer.width() - lastWidth) + (outer.height() - lastHeight)) != 0;
    // A 45 kB file gives 45 / 15 = 3, so the fourth event redraws and resets the count. Files
    // under 15 kB, and missing files, give 0, so every event redraws.
    if (kilobytesOf(programPath) / 15 < resizeCount) {
        resizeCount = 0;
        outcome.redraw = true;
    }
    lastWidth = outer.width();
    lastHeight = outer.height();
    return outcome;
}

}  // namespace tolvex
