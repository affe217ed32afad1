#include "pictures.h"

#include <QFile>

#include <map>

namespace pictures {

QColor pieceColour(int k)
{
    static const QColor colours[16] = {
        {255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},   {255, 0, 255}, {0, 255, 255},
        {128, 0, 0},   {0, 128, 0},   {0, 0, 128},     {128, 128, 0},   {128, 0, 128}, {0, 128, 128},
        {255, 128, 0}, {128, 255, 0}, {255, 255, 255}, {0, 0, 0}};
    // Wraps from 16 up, so 17 is green like 1; k must not be negative.
    return colours[k % 16];
}

QColor middleOf(const QPixmap& drawing)
{
    const QImage image = drawing.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QImage blocks(int w, int h, int cols, int rows)
{
    QImage image(w, h, QImage::Format_RGB32);
    // Integer division spreads the remainder: 17 pixels in 4 columns come out 5, 4, 4 and 4 wide.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, pieceColour((y * rows / h) * cols + x * cols / w));
    return image;
}

namespace {

// LZW with 9-bit codes throughout: a clear code every 254 pixels keeps the table from growing.
QByteArray lzw(const std::vector<quint8>& indices)
{
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        // Codes fill from the low bit up, and at most 7 bits wait between calls. A lone index 0 is
        // sent as 256, 0, 257 and becomes bytes 00 01 04 04.
        bits |= static_cast<quint32>(code) << count;
        count += 9;
        while (count >= 8) {
            out.append(static_cast<char>(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    constexpr int clear = 256, end = 257;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // A decoder adds an entry for each index after the first: 254 indices fill 258 to 510,
        // short of the 512 that would widen codes to 10 bits.
        if (i % 254 == 0)
            put(clear);
        put(indices[i]);
    }
    put(end);
    if (count > 0)
        out.append(static_cast<char>(bits & 0xff));
    return out;
}

void put16(QByteArray& b, int v)
{
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}

} // namespace

QByteArray gif(const QImage& image, const QColor& transparent)
{
    std::map<QRgb, int> palette;
    std::vector<quint8> indices;
    std::vector<QRgb> colours;
    int transparentIndex = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque, so pixels differing only in alpha share an entry.
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            auto [it, added] = palette.emplace(c, static_cast<int>(colours.size()));
            if (added)
                colours.push_back(c);
            if (transparent.isValid() && c == (transparent.rgb() | 0xff000000u))
                transparentIndex = it->second;
            indices.push_back(static_cast<quint8>(it->second));
        }
    }
    QByteArray b("GIF89a");
    put16(b, image.width());
    put16(b, image.height());
    b.append(static_cast<char>(0xf7));  // global table of 256 entries
    b.append('\0');
    b.append('\0');
    for (int i = 0; i < 256; ++i) {
        // Unused entries are padded with black, since the header promises all 256.
        const QRgb c = i < static_cast<int>(colours.size()) ? colours[i] : 0;
        b.append(static_cast<char>(qRed(c)));
        b.append(static_cast<char>(qGreen(c)));
        b.append(static_cast<char>(qBlue(c)));
    }
    if (transparentIndex >= 0) {
        // The explicit length is needed because the bytes include zeros.
        b.append("\x21\xf9\x04\x01\x00\x00", 6);
        b.append(static_cast<char>(transparentIndex));
        b.append('\0');
    }
    b.append(',');
    put16(b, 0);
    put16(b, 0);
    put16(b, image.width());
    put16(b, image.height());
    b.append('\0');
    // Eight-bit indices: this is what makes 256 the clear code and 257 the end.
    b.append('\x08');
    const QByteArray data = lzw(indices);
    // A chunk's length must fit one byte: 600 bytes go as 255, 255 and 90, and a zero length ends
    // them.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray chunk = data.mid(i, 255);
        b.append(static_cast<char>(chunk.size()));
        b.append(chunk);
    }
    b.append('\0');
    b.append(';');
    return b;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace pictures
