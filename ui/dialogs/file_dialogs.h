#pragma once

#include <optional>
#include <string>

class QImage;
class QWidget;

namespace tolvex {

// "Open...": the program chosen in the file dialog over `parent`; none when cancelled. The folder
// it was chosen in is where the next dialog starts.
std::optional<std::string> chooseProgramToOpen(QWidget* parent);

// "Save Picture...": `picture` as a PNG under the name chosen in the save dialog over `parent`,
// never over the program `programPath`; a picture that cannot be written is reported.
void savePictureAs(QWidget* parent, const QImage& picture, const std::string& programPath);

}  // namespace tolvex
