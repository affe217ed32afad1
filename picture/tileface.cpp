#include "picture/tileface.h"

namespace picture {

void keepPieces(Pieces& kept, std::span<const Piece> cut)
{
    for (const Piece& piece : cut) {
        if (piece.number >= 0 && piece.number < static_cast<int>(kept.size()))
            kept[static_cast<std::size_t>(piece.number)] = piece.drawing;
    }
}

TileFace tileFace(const Pieces& pieces, int tile, bool pictureFaces)
{
    if (!pictureFaces)
        return {false, {}, numberedFaceText(tile)};
    return {true, pieces[static_cast<std::size_t>(tile)], {}};
}

} // namespace picture
