#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// Pieces of a POSIX path. Concatenating dir, name and ext gives the path back.
struct PathParts {
    std::string dir;   // everything up to and including the last '/', "" when there is none
    std::string name;  // the file name without its extension
    std::string ext;   // from the name's last '.' on, dot included; "" when it has none
};

PathParts splitPath(std::string_view path);

// The folder and the file name without its extension: "/data/part.old.nc" -> "/data/part.old".
std::string pathWithoutExtension(std::string_view path);

// The part after the last '/'.
std::string fileNameOf(std::string_view path);

// The file name's extension with its dot. A name whose only dot leads (".profile"), "." and
// ".." have none, and dots in folder names never count.
std::string extensionOf(std::string_view path);

// Whether two names reach the same file: the same file system object when both exist (symbolic
// links, hard links, "x/../" forms), else the same path once the links and dots that exist are
// resolved. A writer uses it so that it never writes over its own input.
bool isSameFile(const std::string& a, const std::string& b);

using FileExistsFn = std::function<bool(const std::string& path)>;

// The name a file is kept under before it is overwritten: base + "_old" + ext, else
// base + "_old-NN" + ext with the first free NN from 01 on. nullopt when every candidate up
// to a generous bound is taken, so a broken predicate cannot spin forever.
std::optional<std::string> backupPathFor(std::string_view path, const FileExistsFn& exists);

}  // namespace tolvex
