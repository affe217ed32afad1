#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>

namespace picture {

// The largest picture the program cuts: 100 megapixels. Larger ones, and files that merely
// claim to be larger (decompression bombs), are refused from their header before any pixel
// memory is allocated.
inline constexpr qint64 kMaxPicturePixels = 100'000'000;

// The largest picture file read: what the largest admitted picture could need at 8 bytes a
// pixel (a 16-bit PNG stored without compression) and room for what a file carries beside
// its pixels. A larger file is refused unread.
inline constexpr qint64 kMaxPictureFileBytes = kMaxPicturePixels * 8 + (64LL << 20);

// Decodes the picture file at `path`, recognising its format from the content, never from
// the name (the saved copy is named "Image.pic"): a Windows bitmap, JPEG, GIF or PNG file;
// any other content is refused before it is read. An animated picture gives its first frame.
// Transparent pixels are flattened onto white, so the result is opaque RGB32 and a bitmap
// copy of it decodes to the same pixels. A file that is missing, not a regular file, not a
// picture, damaged beyond reading or too large gives a null image.
QImage decodePicture(const QString& path);

// What a decode under way shares with whoever waits for it: how much of the file has been
// read, and a request to give up, after which the decode fails as a damaged file does. A
// decoder that reads its file as it goes (JPEG, PNG, bitmap) stops at its next read.
struct LoadWatch {
    std::atomic<qint64> bytesRead{0};  // the farthest point of the file read
    std::atomic<qint64> fileBytes{0};  // the file's size, once it is open
    std::atomic<bool> cancelled{false};
};

// The same, watched.
QImage decodePicture(const QString& path, LoadWatch& watch);

// The same for a picture already in memory.
QImage decodePicture(const QByteArray& bytes);

// True when the picture's header, read alone, claims a size within the limit, in a format
// that is decoded.
bool pictureSizeAdmitted(const QByteArray& bytes);

} // namespace picture
