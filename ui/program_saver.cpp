#include "ui/program_saver.h"

#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <filesystem>
#include <optional>
#include <system_error>

#include "ui/message_box.h"
#include "ui/message_dialog.h"
#include "util/paths.h"

namespace tolvex {

namespace {

constexpr int kSavedTextWidth = 480;

QString qtPath(const std::string& path) {
    return QString::fromStdString(path);
}

const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
        case TextEncoding::Utf8WithBom:
            return "UTF-8";
        case TextEncoding::ShiftJis:
            return "Shift-JIS";
        case TextEncoding::Latin1:
            return "Latin-1";
    }
    return "?";
}

std::string writeWithSaveFile(const std::string& path, const std::string& bytes) {
    QSaveFile file(qtPath(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString().toStdString();
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        const std::string error = file.errorString().toStdString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return file.errorString().toStdString();
    }
    return {};
}

}  // namespace

SaveFileOps SaveFileOps::system() {
    SaveFileOps ops;
    ops.exists = [](const std::string& path) {
        std::error_code error;
        // A dangling link still occupies the name.
        return std::filesystem::exists(
            std::filesystem::symlink_status(std::u8string(path.begin(), path.end()), error));
    };
    ops.rename = [](const std::string& from, const std::string& to) {
        return QFile::rename(qtPath(from), qtPath(to));
    };
    ops.writeReplacing = writeWithSaveFile;
    return ops;
}

ProgramSaver::ProgramSaver(SaveFileOps ops) : ops_(std::move(ops)) {}

SaveResult ProgramSaver::SaveOver(const std::string& target, std::string_view text,
                                  const TextFormat& format) const {
    SaveResult result;
    const EncodedText encoded = encodeText(text, format);
    if (encoded.unencodable > 0) {
        result.failure = std::to_string(encoded.unencodable) +
                         " character(s) of the text cannot be written in the file's encoding (" +
                         encodingName(format.encoding) + "). Nothing was saved.";
        return result;
    }

    // A file that has gone since it was opened leaves nothing to keep.
    std::string backupPath;
    if (ops_.exists(target)) {
        const std::optional<std::string> backup = backupPathFor(target, ops_.exists);
        if (!backup) {
            result.failure = "No free backup name was found for " + target + ". Nothing was saved.";
            return result;
        }
        if (!ops_.rename(target, *backup)) {
            result.failure = "The file could not be renamed to " + *backup +
                             ", so the old file could not be kept. Nothing was saved.";
            return result;
        }
        backupPath = *backup;
    }
    return Write(target, encoded.bytes, backupPath);
}

SaveResult ProgramSaver::SaveNew(const std::string& target, std::string_view text) const {
    return Write(target, std::string(text), {});
}

SaveResult ProgramSaver::Write(const std::string& target, const std::string& bytes,
                               const std::string& backupPath) const {
    SaveResult result;
    const std::string error = ops_.writeReplacing(target, bytes);
    if (error.empty()) {
        if (!backupPath.empty()) {
            // The new file is a fresh one; give it the old file's permissions.
            QFile::setPermissions(qtPath(target), QFile::permissions(qtPath(backupPath)));
        }
        result.saved = true;
        result.backupPath = backupPath;
        return result;
    }

    result.failure = "The file " + target + " could not be written (" + error + ").";
    if (backupPath.empty()) {
        result.failure += " Nothing was saved.";
    } else if (ops_.rename(backupPath, target)) {
        result.failure += " The original file is unchanged.";
    } else {
        result.failure += " The original file is kept as " + backupPath + ".";
    }
    return result;
}

void showSaveResult(QWidget* owner, const SaveResult& result) {
    if (!result.saved) {
        showMessage(result.failure);
        return;
    }
    showMessageLines(
        owner, kSavedTextWidth,
        {"File saved successfully.", "The original file was saved with \"old\" added."});
}

std::string saveEditorText(QWidget* owner, const std::string& ncFilePath, std::string_view text,
                           const TextFormat& format, const ProgramSaver& saver) {
    if (!ncFilePath.empty()) {
        showSaveResult(owner, saver.SaveOver(ncFilePath, text, format));
        return ncFilePath;
    }
    QFileDialog SaveDialog1(owner);
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty()) {
        return ncFilePath;
    }
    const std::string chosen = SaveDialog1.selectedFiles().constFirst().toStdString();
    showSaveResult(owner, saver.SaveNew(chosen, text));
    return chosen;
}

}  // namespace tolvex
