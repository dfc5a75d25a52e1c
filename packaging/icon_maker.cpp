// Draws the application icon at the sizes named on the command line and writes each one as
// DIR/NxN/apps/tolvex.png, the layout of the hicolor icon theme. Drawn, not scaled from one
// picture, so the small sizes stay sharp.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The drawing is laid out on a 256 by 256 grid and scaled to each size.
constexpr double kGrid = 256.0;

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = size / kGrid;
    painter.scale(scale, scale);
    // Strokes never get thinner than one pixel, or the small sizes lose their lines.
    const auto stroke = [scale](double width) { return std::max(width, 1.0 / scale); };

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6f, 0xb5));
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(30, 30, 196, 196), 26, 26);
    painter.setBrush(Qt::NoBrush);

    // A rapid move to the start, drawn dashed like the window's rapid pen.
    QPen rapid(QColor(0x1f, 0x3f, 0xe0), stroke(8), Qt::SolidLine, Qt::FlatCap);
    if (size >= 32) {
        rapid.setDashPattern({2.0, 1.5});
    }
    painter.setPen(rapid);
    painter.drawLine(QPointF(54, 206), QPointF(74, 72));

    // The cut: straight feeds in black and a half circle in green.
    QPen feed(Qt::black, stroke(14), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(feed);
    QPainterPath straight;
    straight.moveTo(150, 72);
    straight.lineTo(74, 72);
    straight.lineTo(74, 152);
    straight.lineTo(150, 152);
    painter.drawPath(straight);
    QPen arc(QColor(0x00, 0x8a, 0x00), stroke(14), Qt::SolidLine, Qt::FlatCap);
    painter.setPen(arc);
    painter.drawArc(QRectF(110, 72, 80, 80), 90 * 16, -180 * 16);

    // The initial of the name, in the red of the current block.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc8, 0x1e, 0x1e));
    painter.drawRect(QRectF(154, 174, 68, 17));
    painter.drawRect(QRectF(179.5, 174, 17, 50));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const QString name = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral("/tolvex.png");
        if (!QDir(folder).mkpath(name) || !drawIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
