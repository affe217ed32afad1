#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <vector>

// Synthetic pictures for the loader's tests.
namespace pictures {

// A distinct, saturated colour for piece k (0..15); far apart, so that JPEG keeps them apart.
QColor pieceColour(int k);

// A picture of w x h pixels cut into a cols x rows grid of solid blocks, block k (row by row)
// in pieceColour(k).
QImage blocks(int w, int h, int cols = 4, int rows = 4);

// Writes `image` as a GIF (8-bit, the colours must number 255 or fewer); pixels equal to
// `transparent` (if valid) get the GIF's transparent index.
QByteArray gif(const QImage& image, const QColor& transparent = QColor());

// The colour in the middle of a drawing (a preview cell's, a tile's).
QColor middleOf(const QPixmap& drawing);

bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

} // namespace pictures
