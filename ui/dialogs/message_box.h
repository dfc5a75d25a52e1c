#pragma once

#include <string>

namespace tolvex {

// A modal box with the text, the caption "Message" and one OK button; returns when closed.
void showMessage(const std::string& text);

// The box that reports a file that could not be opened: "No Open " and the path, then the
// reason on a line of its own ("No such file or directory"), caption "File Open Error", one OK
// button.
void showOpenFailure(const std::string& path, const std::string& reason = {});

}  // namespace tolvex
