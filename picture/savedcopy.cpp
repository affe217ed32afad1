/*
 * Writes the picture as a bitmap into a QSaveFile while the caller does other work. The
 * constructor prepares the file and starts writeBitmap on a Beside; finish() joins it, reads the
 * result and commits, while the destructor cancels a copy that was not finished. The worker and
 * the owner share one Writer without a lock, so its result may be read only after the join.
 */
#include "picture/savedcopy.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <vector>
#include <optional>
#include <thread>

#include "picture/onethread.h"
#include "picture/sharedwork.h"

namespace picture {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kBitsPerPixel = 24;
constexpr int kRowsPerChunk = 64;
constexpr qint64 kMaxStripes = 4;
constexpr qint32 kPixelsPerMetre = 3780;  // 96 dpi

// Stores the value at `out` in little-endian order and moves `out` past it. The type named at each
// call sets the field's width, so it must match the header layout.
template <typename T>
void put(char*& out, T value)
{
    qToLittleEndian(value, out);
    out += sizeof(T);
}

// One picture row as a bitmap row: blue, green, red for every pixel.
void encodeRow(const QImage& picture, qint64 y, char* out)
{
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(static_cast<int>(y)));
    const int width = picture.width();
    for (int x = 0; x < width; ++x) {
        const QRgb c = line[x];
        *out++ = static_cast<char>(qBlue(c));
        *out++ = static_cast<char>(qGreen(c));
        *out++ = static_cast<char>(qRed(c));
    }
}

// Encodes a 24-bit bottom-up bitmap of an RGB32 picture into `file`, a band of rows at a time.
bool writeBitmap(const QImage& picture, QFileDevice& file)
{
    const qint64 width = picture.width();
    const qint64 height = picture.height();
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
    const qint64 rowBytes = (width * 3 + 3) & ~qint64(3);
    const qint64 pixelBytes = rowBytes * height;
    const qint64 fileBytes = kFileHeaderBytes + kInfoHeaderBytes + pixelBytes;
    // The header holds the file size in 32 bits, so a larger bitmap cannot be described.
    if (fileBytes > 0xffffffffLL)
        return false;

    std::array<char, kFileHeaderBytes + kInfoHeaderBytes> header{};
    char* out = header.data();
    *out++ = 'B';
    *out++ = 'M';
    put<quint32>(out, static_cast<quint32>(fileBytes));
    put<quint32>(out, 0);
    put<quint32>(out, kFileHeaderBytes + kInfoHeaderBytes);
    put<quint32>(out, kInfoHeaderBytes);
    put<qint32>(out, static_cast<qint32>(width));
    // A positive height means the bottom row comes first, which is why the rows below are read
    // from height - 1 downwards.
    put<qint32>(out, static_cast<qint32>(height));
    put<quint16>(out, 1);
    put<quint16>(out, kBitsPerPixel);
    put<quint32>(out, 0);  // no compression
    put<quint32>(out, static_cast<quint32>(pixelBytes));
    put<qint32>(out, kPixelsPerMetre);
    put<qint32>(out, kPixelsPerMetre);
    put<quint32>(out, 0);
    put<quint32>(out, 0);
    if (file.write(header.data(), header.size()) != qint64(header.size()))
        return false;

#ifdef Q_OS_UNIX
    // The rows are encoded in stripes on a few threads, each writing its stripe in place.
    if (!file.flush())
        return false;
    // pwrite bypasses the buffer of `file`, so the header had to be flushed first. It also takes
    // its own offset and leaves the file position alone, so the stripes can share one descriptor.
    const int fd = file.handle();
    const qint64 stripes = std::clamp<qint64>(std::thread::hardware_concurrency(), 1, kMaxStripes);
    // One char per stripe, not vector<bool>, whose packed bits could not be set from several
    // threads at once.
    std::vector<char> ok(static_cast<std::size_t>(stripes), 1);
    shareWork(static_cast<std::size_t>(stripes), static_cast<std::size_t>(stripes), [&](std::size_t stripe) {
        const auto s = static_cast<qint64>(stripe);
        {
            // Ten rows in 4 stripes split as 0-1, 2-4, 5-6 and 7-9: no gap, no overlap. With fewer
            // rows than stripes some ranges are empty.
            const qint64 first = height * s / stripes;  // file rows first .. last - 1
            const qint64 last = height * (s + 1) / stripes;
            // Zero-filled once; encodeRow writes only width * 3 bytes of each row, so the padding
            // stays zero when the band is reused.
            std::vector<char> band(static_cast<std::size_t>(rowBytes * kRowsPerChunk), 0);
            for (qint64 fileRow = first; fileRow < last;) {
                const qint64 rows = std::min<qint64>(kRowsPerChunk, last - fileRow);
                for (qint64 r = 0; r < rows; ++r)
                    encodeRow(picture, height - 1 - (fileRow + r), band.data() + r * rowBytes);
                const qint64 offset = kFileHeaderBytes + kInfoHeaderBytes + fileRow * rowBytes;
                // A short write counts as a failure too, and one failed band is enough to refuse
                // the whole copy.
                if (::pwrite(fd, band.data(), static_cast<std::size_t>(rows * rowBytes), offset) != rows * rowBytes)
                    ok[static_cast<std::size_t>(s)] = 0;
                fileRow += rows;
            }
        }
    });
    return std::all_of(ok.begin(), ok.end(), [](char v) { return v != 0; });
#else
    // Here the rows go through `file` in order on the one worker thread.
    std::vector<char> band(static_cast<std::size_t>(rowBytes * kRowsPerChunk), 0);
    for (qint64 fileRow = 0; fileRow < height;) {
        const qint64 rows = std::min<qint64>(kRowsPerChunk, height - fileRow);
        for (qint64 r = 0; r < rows; ++r)
            encodeRow(picture, height - 1 - (fileRow + r), band.data() + r * rowBytes);
        if (file.write(band.data(), rows * rowBytes) != rows * rowBytes)
            return false;
        fileRow += rows;
    }
#endif
    return true;
}

} // namespace

QString savedCopyPath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(QString::fromLatin1(kSavedCopyName));
}

struct BitmapCopy::Writer {
    QImage picture;  // shares the caller's pixels; read only
    QSaveFile file;
    bool written = false;
    // Declared last so that it is destroyed, and thereby joined, before the picture and file it
    // uses.
    std::optional<Beside> thread;

    Writer(const QImage& p, const QString& path) : picture(p), file(path) {}
};

BitmapCopy::BitmapCopy(const QImage& picture, const QString& path)
    : m_writer(std::make_unique<Writer>(picture.format() == QImage::Format_RGB32
                                            ? picture
                                            : convertedHere(picture, QImage::Format_RGB32),
                                        path))
{
    // The task keeps this pointer; the Writer is on the heap and stays put until the thread is
    // joined.
    Writer* w = m_writer.get();
    // A link in the copy's place is replaced by the copy, never written through: the copy
    // goes nowhere but the program's own file.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return;
    // Returning without a thread is how a failed start is recorded: finish() then gives false.
    if (!w->file.open(QIODevice::WriteOnly))
        return;
    w->thread.emplace([w] { w->written = writeBitmap(w->picture, w->file); });
}

BitmapCopy::~BitmapCopy()
{
    if (m_writer && m_writer->thread) {
        m_writer->thread.reset();
        m_writer->file.cancelWriting();
    }
}

// Works once: the first call empties `thread`, so a second gives false even after a successful
// commit.
bool BitmapCopy::finish()
{
    Writer* w = m_writer.get();
    if (!w->thread)
        return false;
    // Destroying the Beside waits for the task, which makes `written` final and the file free to
    // commit or cancel.
    w->thread.reset();
    if (!w->written) {
        w->file.cancelWriting();
        return false;
    }
    return w->file.commit();
}

} // namespace picture
