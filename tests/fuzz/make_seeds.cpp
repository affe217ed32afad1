// Writes the fuzzer's seed corpus: small pictures in each format the loader takes.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "../pictures.h"

// Creates the folder named by the first argument, then draws a block picture at each size and
// saves it in five encodings, 25 files in all. The grid shrinks with the picture so that no block
// is empty: 3x3 gets 3x3 blocks, 17x9 gets 4x4. In the GIFs block 0 is transparent.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const struct { int w, h; } sizes[] = {{1, 1}, {3, 3}, {4, 4}, {17, 9}, {64, 48}};
    for (const auto& s : sizes) {
        const QImage image = pictures::blocks(s.w, s.h, qMin(4, s.w), qMin(4, s.h));
        const QString base = QStringLiteral("%1x%2").arg(s.w).arg(s.h);
        image.save(out.filePath(base + ".bmp"), "BMP");
        image.save(out.filePath(base + ".jpg"), "JPEG", 80);
        image.save(out.filePath(base + ".png"), "PNG");
        image.convertToFormat(QImage::Format_Indexed8).save(out.filePath(base + "-8bit.bmp"), "BMP");
        pictures::writeFile(out.filePath(base + ".gif"), pictures::gif(image, pictures::pieceColour(0)));
    }
    return 0;
}
