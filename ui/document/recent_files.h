#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace tolvex {

// The files opened last, newest first, at most AppSettings::kRecentFileCount and each once. They
// are kept as absolute paths, so that an entry names the same file whatever folder Tolvex is
// started from.
QStringList recentFiles();

// Puts `path` (made absolute against the working folder) at the front.
void addRecentFile(const std::string& path);

// Opens `file`, an entry of the list, through `open` when it is still there; otherwise tells the
// user and takes it off the list.
void openRecentFile(const QString& file, const std::function<void(const std::string&)>& open);

}  // namespace tolvex
