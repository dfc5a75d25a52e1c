#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvex {

// The system's wording of an errno value ("Permission denied"); `fallback` when there is none
// to give, as after a failure that set no errno.
std::string errnoText(int errorNumber, std::string_view fallback);

// Why `path` is not a regular file that can be opened: the reason its status cannot be read
// ("No such file or directory", "Permission denied"), "Is a directory" or "Not a regular
// file" for a device, pipe or socket; "" for a regular file. Links are followed.
std::string notRegularFileReason(const std::filesystem::path& path);

}  // namespace tolvex
