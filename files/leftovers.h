#pragma once

#include <string>

#include "files/save_file_ops.h"

namespace tolvex {

// What a Tolvex that was killed may leave behind, removed at a later start. Nothing is lost
// by then (a save replaces the program only by a rename), but the leftovers would pile up.
// Only what this user owns and no running Tolvex holds a lock on is removed.

// The folders that killed runs left empty in `tempFolder`: named as WorkFolder names them,
// owned by this user, entered by no one else, not locked and empty. Returns how many went.
int removeLeftoverWorkFolders(const SaveFileOps& ops, const std::string& tempFolder);

// The hidden files that saves killed half-way left beside `program` (beside the file its links
// lead to): named from the program's name and kSaveTemporaryMark, regular, owned by this user
// and not locked by a save that is still running. Returns how many went.
int removeLeftoverSaveFiles(const SaveFileOps& ops, const std::string& program);

}  // namespace tolvex
