#pragma once

#include <QImage>

#include <vector>

#include "picture/slicing.h"

namespace picture {

// A preview cell's drawing area is 49 x 49 logical pixels inside its one-pixel border; a piece
// is stretched into 51 x 51 from the area's top-left corner, so its right and bottom two
// pixels fall outside the area and are cut off.
inline constexpr int kDrawingAreaPixels = 49;
inline constexpr int kPieceTargetPixels = 51;

// Renders one piece of `picture` as it shows in a preview cell's drawing area: an image of
// 49 x 49 logical pixels at `devicePixelRatio`, drawn from the picture at device resolution.
// Where the source rectangle runs past the picture's right or bottom edge, the part inside
// the picture keeps its scale and the strip beyond it is white.
QImage renderPiece(const QImage& picture, const PieceSource& source, qreal devicePixelRatio);

// All the pieces at once, spread over a few threads; in the order of `sources`.
std::vector<QImage> renderPieces(const QImage& picture, const std::vector<PieceSource>& sources,
                                 qreal devicePixelRatio);

} // namespace picture
