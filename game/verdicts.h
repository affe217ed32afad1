#pragma once

#include "game/puzzle.h"

// The verdicts on the player's input, beside the model: the window hit-tests, asks here, and
// carries out what it is told.
namespace game {

// What lies under the pointer while a tile is dragged, as the window finds it.
enum class Under {
    Surface,  // the window's own surface (a shape painted on it included)
    Tile,     // a tile
    Cell,     // a board cell
};

enum class DragVerdict { GoOn, Cancel };

// The drag of `tile` over `under` (`index`: which tile or cell): over the surface or another
// tile it is cancelled; over its own tile it goes on; over a cell it goes on only where the
// tile may move (the empty cell's neighbours, row ends included), as the drop will check.
// A tile whose move onto the empty cell crosses a row's end (the last cell of a row and the
// first of the next) can only get there across the board, over the tiles and cells between:
// its drag is cancelled by the surface alone, and the drop still applies the whole rule.
DragVerdict dragVerdict(const Puzzle& puzzle, int tile, Under under, int index);

// The keys of play (the arrows, H, undo and redo) apply only while a game is being played
// and no drag is under way.
bool playKeysApply(const Puzzle& puzzle, bool dragUnderWay);

// A picture comes in (Load Picture, a drop, a paste) only while no game is being played.
bool picturesComeIn(const Puzzle& puzzle);

} // namespace game
