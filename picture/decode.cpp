#include "picture/decode.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <memory>

namespace picture {

namespace {

// Qt's reader refuses allocations above this (in MiB): the largest picture admitted at the
// widest pixel a reader makes, 8 bytes (a 16-bit PNG is read at 16 bits a channel), so that
// the 100-megapixel rule, not the pixel format, decides.
constexpr qint64 kWidestPixelBytes = 8;
constexpr int kAllocationLimitMiB =
    static_cast<int>((kMaxPicturePixels * kWidestPixelBytes + (1 << 20) - 1) >> 20);

// The formats decoded, told from their first bytes: the bitmap, JPEG and GIF files the
// dialog offers, and PNG. Everything else Qt could read is refused unread; its text formats
// (XPM, XBM, the PBM family) take a whole file into memory before they know its size.
const char* formatOf(const QByteArray& head)
{
    if (head.startsWith("BM"))
        return "bmp";
    if (head.startsWith("\xFF\xD8"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    return nullptr;
}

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

bool withinLimit(QSize size) { return static_cast<qint64>(size.width()) * size.height() <= kMaxPicturePixels; }

// The reader for an admitted format, none for anything else.
std::unique_ptr<QImageReader> readerFor(QIODevice* device)
{
    if (device->size() > kMaxPictureFileBytes)
        return nullptr;
    const char* format = formatOf(device->peek(8));
    if (!format)
        return nullptr;
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    auto reader = std::make_unique<QImageReader>(device, format);
    reader->setDecideFormatFromContent(false);
    reader->setAutoTransform(false);
    return reader;
}

QImage decodeFrom(QIODevice* device)
{
    const std::unique_ptr<QImageReader> reader = readerFor(device);
    if (!reader)
        return {};
    const QSize claimed = reader->size();
    if (claimed.isValid() && !withinLimit(claimed))
        return {};

    // A bitmap's reader leaves what a damaged file never reaches (rows past its end, pixels
    // skipped by its run-length codes) as the memory held: it fills a picture prepared at its
    // size and format instead, all zero bits (black, or the palette's first colour), so every
    // decode of a file gives the same picture.
    QImage image;
    if (reader->format() == "bmp" && claimed.isValid()) {
        image = QImage(claimed, reader->imageFormat());
        if (!image.isNull())
            image.fill(0);
    }
    if (!reader->read(&image) || image.isNull() || !withinLimit(image.size()))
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

bool pictureSizeAdmitted(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<QImageReader> reader = readerFor(&buffer);
    return reader && reader->size().isValid() && withinLimit(reader->size());
}

QImage decodePicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeFrom(&buffer);
}

} // namespace picture
