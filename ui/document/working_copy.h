#pragma once

#include <string>
#include <string_view>

#include "files/work_folder.h"

class QWidget;

namespace tolvex {

// The file that "更新" writes the editor's text to and loads back. It lives in a folder of its
// own that only the user can enter, made anew for each running program, so an installed
// program needs no write access to its own folder and two instances never share a copy.
// The folder and the copy go when this object does; a later start removes the folder a
// killed program left, once it holds no copy.
class WorkingCopy {
  public:
    WorkingCopy();

    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    const std::string& FileName() const { return fileName_; }
    // "" when no private folder could be made; every operation on it then fails.
    const std::string& Path() const { return path_; }

    // Creates the copy empty. On failure the "File Open Error" box is followed by the error
    // dialog that names the copy, placed beside `owner`.
    bool Create(QWidget* owner);
    // Writes the editor's text as UTF-8, which the loader reads back unchanged.
    bool Write(std::string_view text) const;
    // Deletes the copy; its absence is not an error.
    void Remove() const;

  private:
    WorkFolder folder_;
    std::string fileName_ = "TolvexTemp.txt";
    std::string path_;
};

}  // namespace tolvex
