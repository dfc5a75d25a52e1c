#include "ui/views/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <string_view>

#include "util/paths.h"

namespace tolvex {

std::string writePicturePng(const QImage& picture, const std::string& path,
                            const std::string& programPath, const SaveFileOps& ops,
                            NameStyle style) {
    if (!QString::fromStdString(path).endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        return "The picture's file name must end in .png.";
    }
    if (!programPath.empty() && isSameFile(path, programPath)) {
        return "That is the program file itself; the picture must not replace it.";
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        return "The picture could not be encoded as PNG.";
    }
    const SaveResult result = replaceCarefully(
        ops, path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), style);
    return result.saved ? std::string() : result.failure;
}

}  // namespace tolvex
