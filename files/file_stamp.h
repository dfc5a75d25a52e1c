#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

// What a file held when it was read, so that a later save can tell whether another program
// has changed it since. Take it before reading the file: a change during the read then shows
// as a change, never the other way round.
struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;  // modification time, nanoseconds since the epoch
    std::uint64_t hash = 0;    // ContentHash of the bytes; 0 when they could not be read

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The file `path` names, through any link (the contents a load reads). Nothing at the name,
// or a link to nothing, gives a stamp that does not exist. A file that cannot be read still
// exists, with its size and time but no hash.
FileStamp stampFile(const std::string& path);

// Existence, size and time only (hash 0), for a reader that hashes the bytes it reads itself.
FileStamp statFile(const std::string& path);

// 64-bit FNV-1a, fed in pieces. Only to notice a change, not to resist one made on purpose.
class ContentHash {
  public:
    void add(std::string_view bytes);
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace tolvex
