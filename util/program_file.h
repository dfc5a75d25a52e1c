#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// The program file a folder stands for.
inline constexpr std::string_view kProgramFileName = "NcFile.NC";

// The file a path given by the user means. A path that names a folder (through links too)
// means the file "NcFile.NC" in it: the folder's trailing '/'s are dropped and "/NcFile.NC"
// appended ("/data/job//" -> "/data/job/NcFile.NC", "/" -> "/NcFile.NC"). Any other path,
// a missing one or one whose status cannot be read included, is the file itself, unchanged.
std::string programFileOf(const std::string& path);

}  // namespace tolvex
