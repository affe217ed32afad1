#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace picture {

// The saved copy of the last picture loaded: "Image.pic" in the program's directory.
inline constexpr auto kSavedCopyName = "Image.pic";

QString savedCopyPath(const QString& programDirectory);

// Writing `picture` whole as a 24-bit Windows bitmap at `path`. The bitmap goes to a
// temporary file beside it, encoded on a worker thread while the caller goes on (painting the
// pieces); finish() waits for it and only then puts it in place of the old copy. A failed
// write (folder not writable, disk full) leaves the old copy as it was and finishes false; a
// copy never finished is discarded. The picture must stay unchanged until finish().
class BitmapCopy {
public:
    BitmapCopy(const QImage& picture, const QString& path);
    ~BitmapCopy();
    BitmapCopy(const BitmapCopy&) = delete;
    BitmapCopy& operator=(const BitmapCopy&) = delete;

    bool finish();

private:
    struct Writer;
    std::unique_ptr<Writer> m_writer;
};

} // namespace picture
