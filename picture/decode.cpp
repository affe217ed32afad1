#include "picture/decode.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace picture {

namespace {

// Qt's reader refuses allocations above this (in MiB). Set once, deliberately: 100 MP at
// 4 bytes a pixel, which is how Qt counts every format.
constexpr int kAllocationLimitMiB = static_cast<int>((kMaxPicturePixels * 4 + (1 << 20) - 1) >> 20);

void flattenOntoWhite(QImage& image)
{
    if (!image.hasAlphaChannel()) {
        if (image.format() != QImage::Format_RGB32)
            image.convertTo(QImage::Format_RGB32);
        return;
    }
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a == 255)
                continue;
            const auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            line[x] = qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p)));
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage decodeFrom(QIODevice* device)
{
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize claimed = reader.size();
    if (claimed.isValid()
        && static_cast<qint64>(claimed.width()) * claimed.height() > kMaxPicturePixels)
        return {};

    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    if (static_cast<qint64>(image.width()) * image.height() > kMaxPicturePixels)
        return {};
    flattenOntoWhite(image);
    return image;
}

} // namespace

QImage decodePicture(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeFrom(&file);
}

QImage decodePicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeFrom(&buffer);
}

} // namespace picture
