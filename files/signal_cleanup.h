#pragma once

#include "files/save_file_ops.h"

namespace tolvex {

// The hidden file a write is making beside its target (kSaveTemporaryMark), removed when
// SIGINT, SIGTERM or SIGHUP ends the process half-way, for a process that has no event loop to
// end in order (the command line). The signal then ends the process as it would have.

// Installs the handlers; once, before the first write.
void removeTemporaryOnSignals();

// `ops` with the temporary file each write makes watched, from the moment it is made until it
// is renamed over its target or removed. One write at a time.
SaveFileOps withTemporaryWatched(SaveFileOps ops);

}  // namespace tolvex
