#pragma once

#include <string>

#include "files/careful_save.h"
#include "files/save_file_ops.h"

class QImage;

namespace tolvex {

// Writes `picture` as a PNG at `path`, encoded in memory first and then written as a program is
// saved (replaceCarefully): the name never holds half an image, only a regular file holding a
// PNG picture (or nothing) is written over, and a FIFO, a device, a folder, a read-only file or
// any other file is refused untouched, as is one that only a write in place could keep. A name that
// does not end in ".png", or that reaches the program file `programPath` itself, is refused and
// nothing is written. Returns "" when written, else why not, naming files in `style`.
std::string writePicturePng(const QImage& picture, const std::string& path,
                            const std::string& programPath,
                            const SaveFileOps& ops = SaveFileOps::system(),
                            NameStyle style = nullptr);

}  // namespace tolvex
