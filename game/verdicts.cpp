#include "game/verdicts.h"

#include <cstdint>

#include "board/moves.h"

namespace game {

DragVerdict dragVerdict(const Puzzle& puzzle, int tile, Under under, int index)
{
    switch (under) {
    case Under::Surface:
        return DragVerdict::Cancel;
    case Under::Tile:
        return index == tile ? DragVerdict::GoOn : DragVerdict::Cancel;
    case Under::Cell: {
        const double from = board::leadingNumber(puzzle.tags[static_cast<std::size_t>(tile)]);
        return board::mayMoveOnto(from, static_cast<std::int16_t>(index)) ? DragVerdict::GoOn : DragVerdict::Cancel;
    }
    }
    return DragVerdict::Cancel;
}

bool playKeysApply(const Puzzle& puzzle, bool dragUnderWay)
{
    return puzzle.phase == Phase::Playing && !dragUnderWay;
}

} // namespace game
