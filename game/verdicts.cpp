#include "game/verdicts.h"

#include <cstdint>

#include "board/moves.h"

namespace game {

namespace {

// True when the tile stands on a cell from which its move onto the empty cell crosses a
// row's end.
bool headsAcrossRowEnd(const Puzzle& puzzle, int tile)
{
    const double from = board::leadingNumber(puzzle.tags[static_cast<std::size_t>(tile)]);
    const int empty = board::emptyCellOf(board::boardOf(puzzle.tags));
    // The record must be a whole number before it is cast to a cell, and a negative empty cell is
    // ruled out before isRowEndMove sees it.
    return from == static_cast<int>(from) && empty >= 0 && board::isRowEndMove(static_cast<int>(from), empty);
}

} // namespace

DragVerdict dragVerdict(const Puzzle& puzzle, int tile, Under under, int index)
{
    if (under != Under::Surface && headsAcrossRowEnd(puzzle, tile))
        return DragVerdict::GoOn;
    switch (under) {
    case Under::Surface:
        return DragVerdict::Cancel;
    case Under::Tile:
        return index == tile ? DragVerdict::GoOn : DragVerdict::Cancel;
    case Under::Cell: {
        const double from = board::leadingNumber(puzzle.tags[static_cast<std::size_t>(tile)]);
        // Only the step from the tile's cell is tested; whether the target is taken is left to
        // move.
        return board::mayMoveOnto(from, static_cast<std::int16_t>(index)) ? DragVerdict::GoOn : DragVerdict::Cancel;
    }
    }
    return DragVerdict::Cancel;
}

bool playKeysApply(const Puzzle& puzzle, bool dragUnderWay)
{
    return puzzle.phase == Phase::Playing && !dragUnderWay;
}

bool picturesComeIn(const Puzzle& puzzle) { return puzzle.phase == Phase::Idle; }

} // namespace game
