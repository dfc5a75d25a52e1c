#include "ui/views/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <string_view>

#include "util/paths.h"

namespace tolvex {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

}  // namespace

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
    // The file finally written must be a picture already, or new: a link named .png to notes
    // leaves the notes as they are.
    const SaveResult result = replaceCarefully(
        ops, path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), style,
        ReplacedKind{kPngSignature, "a PNG picture"});
    return result.saved ? std::string() : result.failure;
}

}  // namespace tolvex
