// Build tool: draws the application icon at every size the executable carries and writes the
// images (their pixels as premultiplied ARGB32 in this machine's byte order, which the host reads
// without decoding) with the resource file that lists them.
//   make_app_icons <output folder>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {
const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

QImage Draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0); // drawn on a 256 grid

    // Tile: a rounded square from deep teal to ink blue.
    QLinearGradient tile(0, 0, 256, 256);
    tile.setColorAt(0, QColor(0x0f, 0x76, 0x6e));
    tile.setColorAt(1, QColor(0x1e, 0x3a, 0x8a));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 52, 52);

    // Ledger lines behind the letter.
    p.setBrush(QColor(255, 255, 255, 40));
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(132, 70 + i * 44, 84, 14), 7, 7);

    // The letter K in three strokes.
    QPen stroke(Qt::white, 34, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(stroke);
    p.drawLine(QPointF(78, 58), QPointF(78, 198));
    p.drawLine(QPointF(82, 132), QPointF(170, 58));
    p.drawLine(QPointF(108, 112), QPointF(176, 198));

    // A gold coin at the lower right.
    p.setPen(QPen(QColor(0x92, 0x40, 0x0e), 6));
    p.setBrush(QColor(0xf5, 0xb3, 0x2e));
    p.drawEllipse(QPointF(198, 196), 30, 30);
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_app_icons <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/kestrova_app/icons\">\n";
    for (int size : kSizes) {
        const QString name = QStringLiteral("app_%1.argb32").arg(size);
        const QImage image = Draw(size);
        QFile pixels(out.filePath(name));
        const qint64 length = qint64(image.width()) * image.height() * 4;
        if (image.bytesPerLine() != image.width() * 4 || !pixels.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || pixels.write(reinterpret_cast<const char*>(image.constBits()), length) != length) {
            std::fprintf(stderr, "make_app_icons: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        qrc += "    <file>" + name.toUtf8() + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    QFile f(out.filePath(QStringLiteral("app_icons.qrc")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(qrc) != qrc.size())
        return 1;
    return 0;
}
