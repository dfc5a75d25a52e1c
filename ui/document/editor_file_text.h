#pragma once

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace tolvex {

// The editor's text as it goes into a file, character for character as the user sees it:
// unlike toPlainText() a no-break space stays one, every line break becomes "\n", and the
// symbol shown for a lone carriage return becomes that carriage return again. So a program
// that was not edited is written back as it was read.
std::string editorFileText(const QPlainTextEdit& edit);

// The same for a text shown as loaded (decoded, UTF-8): what the editor would give back had it
// been filled with it. A carriage return before a line feed was never shown, so it goes.
std::string loadedFileText(std::string_view loaded);

}  // namespace tolvex
