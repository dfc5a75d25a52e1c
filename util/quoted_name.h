#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// A file name as the command line prints it. A name that holds no control character (C0, DEL,
// C1) and no byte outside UTF-8 is printed as it is. Any other is quoted as GNU tools quote it,
// so that it can neither start a line of its own nor reach the terminal as a control sequence,
// and a shell reads it back as the same name: in single quotes, each run of such characters as
// $'...' with \n, \t and the like or three octal digits per byte, and a single quote as '\''.
// "x.nc" + line feed + "y.nc" is 'x.nc'$'\n''y.nc'.
std::string quotedName(std::string_view name);

// Text that came from a program or another file (a line, a comment, a finding that quotes
// it) as a report shows it: as it is, but that each control character (C0, DEL, C1) and each
// byte outside UTF-8 is written as an escape, \e for the escape character and \xHH for the
// others, so that it cannot reach the terminal as a control sequence. Tabs and line feeds, which
// a report's own lines hold and a program's line never does, are kept.
std::string escapedText(std::string_view text);

// `text` (a name, an argument) in a message, in single quotes: 'part.png'. A text quotedName
// must quote comes as quotedName writes it, its quotes being its own.
std::string inQuotes(std::string_view text);

}  // namespace tolvex
