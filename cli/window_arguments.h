#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// What the window is asked to open: a file (or folder) and the line whose block becomes the
// current one (0: the first line, as any load leaves it).
struct WindowTarget {
    std::string path;
    int line = 0;
    std::string error;  // a usage error when not empty
};

// The window's arguments (the program's name and Qt's own options left out): "FILE",
// "FILE:LINE" (the form --check prints), "--line N FILE" or "--line=N FILE". A FILE:LINE whose
// whole name is an existing file is that file; otherwise the part after the last ':' must be a
// line number (1 or more) and the part before it names the file. Anything after the file is
// ignored, as it always was.
WindowTarget ParseWindowArguments(const std::vector<std::string_view>& args);

// "FILE:LINE" read as --check prints it: a name that is an existing file is that file;
// otherwise the part after the last ':' must be a line number (1 or more) and the part before
// it names the file. `line` is 0 when the argument names no line.
struct FileAndLine {
    std::string path;
    int line = 0;
};
FileAndLine SplitFileAndLine(std::string_view arg);

// A line number as the options take it: digits only, 1 or more, no sign; 0 when it is none.
int LineNumberOf(std::string_view text);

// Whether `arg` is an option of the window rather than of the command line.
bool IsWindowOption(std::string_view arg);

}  // namespace tolvex
