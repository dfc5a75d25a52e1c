#pragma once

#include <string>

class QImage;

namespace tolvex {

// Writes `picture` as a PNG at `path`: beside its name and renamed over it, so the name never
// holds half an image. A name that does not end in ".png", or that reaches the program file
// `programPath` itself, is refused and nothing is written. Returns "" when written, else why not.
std::string writePicturePng(const QImage& picture, const std::string& path,
                            const std::string& programPath);

}  // namespace tolvex
