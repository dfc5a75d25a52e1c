/*
 * Turns failures into the short reasons shown to the user: an errno value becomes the system's
 * wording, and a path becomes the reason it is not a regular file, or is empty when it is one.
 */
#include "util/file_errors.h"

#include <system_error>

namespace tolvex {

std::string errnoText(int errorNumber, std::string_view fallback) {
    // Zero means no errno was set, so the caller's wording is used.
    if (errorNumber == 0) {
        return std::string(fallback);
    }
    return std::generic_category().message(errorNumber);
}

std::string notRegularFileReason(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code overload reports failure instead of throwing. A directory is checked before
    // the error, so it always gets "Is a directory".
    const fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status)) {
        return {};
    }
    if (fs::is_directory(status)) {
        return std::make_error_code(std::errc::is_a_directory).message();
    }
    if (error) {
        return error.message();
    }
    return "Not a regular file";
}

}  // namespace tolvex
