#pragma once

#include <QImage>
#include <QString>

namespace picture {

// The saved copy of the last picture loaded: "Image.pic" in the program's directory.
inline constexpr auto kSavedCopyName = "Image.pic";

QString savedCopyPath(const QString& programDirectory);

// Writes `picture` whole as a 24-bit Windows bitmap at `path`. The bitmap goes to a temporary
// file beside it that replaces the old copy only once it is complete, so a failed write
// (folder not writable, disk full) leaves the old copy as it was and returns false.
bool saveBitmapCopy(const QImage& picture, const QString& path);

} // namespace picture
