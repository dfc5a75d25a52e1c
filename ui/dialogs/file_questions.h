#pragma once

#include <QString>

#include <string>

#include "ui/dialogs/file_chooser.h"

namespace tolvex {

// The questions of the file menu's dialogs. `program` is the file in view ("" when none),
// `lastFolder` the folder a dialog last chose a file in ("" when none yet). Each dialog starts in
// the folder of the program in view, else in `lastFolder`.
FileQuestion openProgramQuestion(const std::string& program, const QString& lastFolder);
// Save As: NC programs first, all files second, as Open lists them; the program in view filled in.
FileQuestion saveProgramQuestion(const std::string& program, const QString& lastFolder);
// Another version of the program to compare the program in view with, chosen as Open chooses.
FileQuestion compareProgramQuestion(const std::string& program, const QString& lastFolder);
// A PNG picture, PART.png beside the program PART.NC filled in.
FileQuestion savePictureQuestion(const std::string& program, const QString& lastFolder);

}  // namespace tolvex
