#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <span>

#include "picture/load.h"

namespace picture {

// A numbered face in the numeric print form: the sign's place (a space), the digits, a space.
// " 1 " for tile 0, " 15 " for tile 14; the digits of every face start one space from the left.
inline QString numberedFaceText(int tile)
{
    return QStringLiteral(" %1 ").arg(tile + 1);
}

// The loaded pictures' pieces by preview cell, as the preview shows them: a load puts its
// pieces in their cells and leaves the others as they were (a very small picture gives fewer
// than 16); a cell no load reached has none (a null image).
using Pieces = std::array<QImage, 16>;
void keepPieces(Pieces& kept, std::span<const Piece> cut);

// What tile `tile` shows: its number, or while the tiles show the picture the piece of its
// home cell (a null piece: the blank of a preview cell no load reached).
struct TileFace {
    bool picture = false;
    QImage piece;  // when picture
    QString text;  // when not
};
TileFace tileFace(const Pieces& pieces, int tile, bool pictureFaces);

} // namespace picture
