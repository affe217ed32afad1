#include "picture/decode.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <memory>

#include "picture/onethread.h"

#ifdef PUZZLE_WITH_LIBPNG
#include <png.h>

#include <algorithm>
#include <csetjmp>
#endif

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
        image = convertedHere(image, QImage::Format_RGB32);
        return;
    }
    image = convertedHere(image, QImage::Format_ARGB32);
    if (image.isNull())
        return;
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

#ifdef PUZZLE_WITH_LIBPNG
// A 16-bit PNG read by Qt is held at 8 bytes a pixel and then converted: a 100-megapixel one
// would peak above a gigabyte. libpng reads it a row at a time, scaled to 8 bits a channel,
// straight into the picture the program keeps (4 bytes a pixel); an interlaced one pass by
// pass into the same picture.
bool isDeepPng(QIODevice* device)
{
    constexpr int kBitDepthOffset = 24;  // signature 8, chunk length 4, "IHDR" 4, width 4, height 4
    const QByteArray head = device->peek(kBitDepthOffset + 1);
    return head.size() == kBitDepthOffset + 1 && head.startsWith("\x89PNG\r\n\x1A\n")
        && head.mid(12, 4) == "IHDR" && static_cast<quint8>(head[kBitDepthOffset]) == 16;
}

void readFromDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length))
        png_error(png, "the file ends early");
}

void quietly(png_structp, png_const_charp) {}

// libpng leaves by longjmp on an error: nothing here owns anything between the jump's set-up
// and its landing but what png_destroy_read_struct frees (the picture belongs to the
// caller, and `rowsRead` is kept in memory, never in a register, across the jump).
bool readDeepPng(QIODevice* device, QImage& image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietly, quietly);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    volatile int rowsRead = 0;
    // NOLINTNEXTLINE(cert-err52-cpp): libpng reports errors only this way
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (image.isNull())
            return false;
        // A cut picture is a picture, as Qt's readers give it: white where the file ends.
        for (int y = rowsRead; y < image.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), qRgba(255, 255, 255, 255));
        return true;
    }
    png_set_read_fn(png, device, readFromDevice);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    // The checksums of hundreds of megabytes cost a fifth of the read; a damaged file gives a
    // damaged picture at worst, as Qt's readers give one.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<qint64>(width) * height > kMaxPicturePixels)
        png_error(png, "too large");
    // libpng converts each row as it reads it, straight into the picture's own row: each
    // channel's 16 bits scaled to 8 (rounded as Qt rounds them, v / 257), grey spread to
    // three channels, the channels in QRgb's byte order, an opaque one's alpha filled in.
    // (A tRNS colour at 16 bits is not kept: the picture is taken as opaque.)
    const bool alpha = png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA;
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);  // B, G, R, A in memory
    if (!alpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    png_set_swap_alpha(png);  // A, R, G, B in memory
    if (!alpha)
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row size");
    image = QImage(static_cast<int>(width), static_cast<int>(height),
                   alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        png_error(png, "no memory");
    if (passes > 1) {
        // Each pass fills in more of every row: where the file ends, what no pass reached is
        // white, as where a plain file ends.
        image.fill(qRgba(255, 255, 255, 255));
        rowsRead = image.height();
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < image.height(); ++y) {
            png_read_row(png, image.scanLine(y), nullptr);
            if (passes == 1)
                rowsRead = y + 1;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
#endif

QImage decodeFrom(QIODevice* device)
{
    const std::unique_ptr<QImageReader> reader = readerFor(device);
    if (!reader)
        return {};
#ifdef PUZZLE_WITH_LIBPNG
    if (isDeepPng(device)) {
        QImage deep;
        if (!readDeepPng(device, deep) || deep.isNull())
            return {};
        flattenOntoWhite(deep);
        return deep;
    }
#endif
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

// A file read through a watch: each read counts how far the file has been read, and fails
// once the watch is cancelled.
class WatchedFile : public QIODevice {
public:
    WatchedFile(const QString& path, LoadWatch& watch) : m_file(path), m_watch(watch) {}

    bool open(OpenMode mode) override
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        m_watch.fileBytes = m_file.size();
        return QIODevice::open(mode | QIODevice::Unbuffered);
    }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_watch.cancelled.load())
            return -1;
        const qint64 read = m_file.read(data, maxSize);
        if (read > 0 && m_file.pos() > m_watch.bytesRead.load())  // this thread alone writes it
            m_watch.bytesRead = m_file.pos();
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    LoadWatch& m_watch;
};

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

QImage decodePicture(const QString& path, LoadWatch& watch)
{
    if (!QFileInfo(path).isFile())
        return {};
    WatchedFile file(path, watch);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage image = decodeFrom(&file);
    return watch.cancelled.load() ? QImage() : image;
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
