#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

#include "picture/savedcopy.h"

namespace picture {

// One piece of a loaded picture as its preview cell shows it.
struct Piece {
    int number;      // 0..15: row by row, each row left to right; also the preview cell
    QImage drawing;  // the preview cell's drawing area at the device pixel ratio asked for
};

struct PictureLoad {
    bool cut = false;           // the file gave a picture and it was cut
    std::vector<Piece> pieces;  // a very small picture gives fewer than 16, or none
    bool copySaved = false;     // the copy asked for was written in place of the old one
    QSize size;                 // the picture's, in pixels, once decoded
};

// Loading a picture file: decoded (by content, see decodePicture), cut (slicingFor), its
// pieces rendered, and, when `copyPath` is not empty, the whole picture saved there as a
// bitmap, encoded while the pieces are rendered. A file that gives no picture leaves
// everything as it was; a copy that cannot be written leaves the old one. While no new
// thread can be made (a process, cgroup or address-space limit) the same work is done in
// sequence on the calling thread.
PictureLoad loadPicture(const QString& path, qreal devicePixelRatio, const QString& copyPath);
// The same for a picture decoded already (decodePicture): a null image gives no picture.
PictureLoad loadPicture(const QImage& decoded, qreal devicePixelRatio, const QString& copyPath);

// A picture cut, its copy perhaps still being written: the pieces are there at once, the copy
// (encoded on a thread of its own meanwhile) is put in place of the old one by its finish(),
// and discarded if it is never finished. `load.copySaved` is false until then.
struct PictureCut {
    PictureLoad load;
    std::unique_ptr<BitmapCopy> copy;  // none: no copy asked for, or no picture
};
PictureCut cutPicture(const QImage& decoded, qreal devicePixelRatio, const QString& copyPath);

} // namespace picture
