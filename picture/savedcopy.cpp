#include "picture/savedcopy.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

namespace picture {

QString savedCopyPath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(QString::fromLatin1(kSavedCopyName));
}

bool saveBitmapCopy(const QImage& picture, const QString& path)
{
    // Qt writes 32-bit images as 24-bit bitmaps; an indexed image would stay indexed.
    const QImage opaque = picture.format() == QImage::Format_RGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "bmp");
    if (!writer.write(opaque)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace picture
