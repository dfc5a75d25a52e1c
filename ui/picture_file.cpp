/*
 * Checks the name and the program path, then writes the PNG through QSaveFile, so the old contents
 * at `path` are replaced only when commit succeeds.
 */
#include "ui/picture_file.h"

#include <QImage>
#include <QSaveFile>
#include <QString>

#include "util/paths.h"

namespace tolvex {

std::string writePicturePng(const QImage& picture, const std::string& path,
                            const std::string& programPath) {
    // The test ignores case, so "shot.PNG" is accepted as well as "shot.png".
    if (!QString::fromStdString(path).endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        return "The picture's file name must end in .png.";
    }
    if (!programPath.empty() && isSameFile(path, programPath)) {
        return "That is the program file itself; the picture must not replace it.";
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString().toStdString();
    }
    if (!picture.save(&file, "PNG")) {
        // After cancelWriting the function returns before commit, so whatever was already at
        // `path` is left as it was.
        file.cancelWriting();
        return "The picture could not be written.";
    }
    if (!file.commit()) {
        return file.errorString().toStdString();
    }
    return {};
}

}  // namespace tolvex
