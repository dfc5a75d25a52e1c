/*
 * Splits POSIX paths into folder, name and extension, derives from that split the backup name a
 * file moves to before it is overwritten, and tells whether two paths reach one file. splitPath is
 * the one place the pieces are cut; the other helpers rejoin its parts, and backupPathFor asks the
 * caller's predicate which names are taken.
 */
#include "util/paths.h"

#include <filesystem>
#include <system_error>

namespace tolvex {

namespace {

// Bounds backupPathFor to 10000 names: "_old" and then "_old-01" to "_old-9999".
constexpr int kMaxBackupNumber = 9999;

// Pads to at least two digits: 7 gives "07", 123 stays "123".
std::string twoDigits(int n) {
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

PathParts splitPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view fileName = path.substr(nameStart);

    std::size_t dot = fileName.rfind('.');
    // A dot at position 0, as in ".profile" or ".", starts no extension, and ".." has none either.
    if (dot == 0 || fileName == "..") {
        dot = std::string_view::npos;
    }

    PathParts parts;
    parts.dir = std::string(path.substr(0, nameStart));
    parts.name = std::string(fileName.substr(0, dot));
    if (dot != std::string_view::npos) {
        parts.ext = std::string(fileName.substr(dot));
    }
    return parts;
}

std::string pathWithoutExtension(std::string_view path) {
    PathParts parts = splitPath(path);
    return parts.dir + parts.name;
}

std::string fileNameOf(std::string_view path) {
    PathParts parts = splitPath(path);
    return parts.name + parts.ext;
}

std::string extensionOf(std::string_view path) {
    return splitPath(path).ext;
}

std::optional<std::string> backupPathFor(std::string_view path, const FileExistsFn& exists) {
    const std::string base = pathWithoutExtension(path) + "_old";
    const std::string ext = extensionOf(path);

    std::string candidate = base + ext;
    for (int n = 1; exists(candidate); ++n) {
        if (n > kMaxBackupNumber) {
            return std::nullopt;
        }
        candidate = base + "-" + twoDigits(n) + ext;
    }
    return candidate;
}

bool isSameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    // equivalent reports an error and yields false when either path is missing; weakly_canonical
    // then resolves the parts that do exist before the two paths are compared.
    if (fs::equivalent(fs::path(a), fs::path(b), error)) {
        return true;
    }
    std::error_code errorA;
    std::error_code errorB;
    const fs::path resolvedA = fs::weakly_canonical(fs::path(a), errorA);
    const fs::path resolvedB = fs::weakly_canonical(fs::path(b), errorB);
    return !errorA && !errorB && resolvedA == resolvedB;
}

}  // namespace tolvex
