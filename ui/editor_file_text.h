#pragma once

#include <string>

class QPlainTextEdit;

namespace tolvex {

// The editor's text as it goes into a file, character for character as the user sees it:
// unlike toPlainText() a no-break space stays one, every line break becomes "\n", and the
// symbol shown for a lone carriage return becomes that carriage return again. So a program
// that was not edited is written back as it was read.
std::string editorFileText(const QPlainTextEdit& edit);

}  // namespace tolvex
