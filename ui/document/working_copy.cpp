/*
 * Owns the working copy's file inside a private folder made from TMPDIR. The constructor works out
 * the file's path once, and Create, Write and Remove all act on that path.
 */
#include "ui/document/working_copy.h"

#include <cstdlib>
#include <fstream>

#include "ui/dialogs/message_box.h"
#include "ui/dialogs/message_dialog.h"
#include "util/file_helpers.h"

namespace tolvex {

namespace {

constexpr int kErrorTextWidth = 300;

}  // namespace

WorkingCopy::WorkingCopy() : folder_(tempFolderOf(std::getenv("TMPDIR"))) {
    // path_ is set only when the folder was made, so an empty path_ marks the copy as unusable.
    // Write checks for this before opening anything.
    if (!folder_.path().empty()) {
        path_ = folder_.path() + "/" + fileName_;
    }
}

bool WorkingCopy::Create(QWidget* owner) {
    const FileResult created = createEmptyFile(path_);
    if (created) {
        return true;
    }
    showOpenFailure(path_, created.reason);
    showMessageLines(
        owner, kErrorTextWidth,
        {"Error!", "[ " + fileName_ + " ]", "The template file could not be created."});
    return false;
}

bool WorkingCopy::Write(std::string_view text) const {
    if (path_.empty()) {
        return false;
    }
    // trunc discards any earlier text. binary writes the bytes as given, with no line-end
    // translation.
    std::ofstream file(path_, std::ios::out | std::ios::trunc | std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    // close() flushes the stream, so checking fail() after it also catches a write that failed
    // during the flush.
    return !file.fail();
}

void WorkingCopy::Remove() const {
    deleteFile(path_);
}

}  // namespace tolvex
