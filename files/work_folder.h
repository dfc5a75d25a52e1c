#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// A private folder of one running Tolvex in the temporary folder: "tolvex-" and six characters,
// only its user may enter it, and it is locked for as long as this object lives, so that a
// later start can tell it from a folder a killed Tolvex left. The folder goes, with what it
// holds, when this object does.
class WorkFolder {
  public:
    // In `tempFolder`; path() is "" when no folder could be made there.
    explicit WorkFolder(const std::string& tempFolder);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int lock_ = -1;  // the open folder, which holds the lock
};

// Whether `name` (without its folder) is one WorkFolder gives its folders.
bool isWorkFolderName(std::string_view name);

// The temporary folder as the environment names it: TMPDIR, or "/tmp" when it is unset or
// empty.
std::string tempFolderOf(const char* tmpdir);

}  // namespace tolvex
