#pragma once

#include <QString>

#include <string>

#include "ui/file_chooser.h"

namespace tolvex {

// The questions of the file menu's dialogs. `program` is the file in view ("" when none),
// `lastFolder` the folder a dialog last chose a file in ("" when none yet).
FileQuestion openProgramQuestion(const std::string& program, const QString& lastFolder);
FileQuestion saveProgramQuestion(const std::string& program, const QString& lastFolder);
FileQuestion savePictureQuestion(const std::string& program, const QString& lastFolder);

}  // namespace tolvex
