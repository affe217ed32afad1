#pragma once

#include <cstdint>
#include <functional>

#include "board/generator.h"
#include "board/tags.h"

namespace board {

// r x 15 in double precision, rounded to the nearest integer with an exact half going to the
// even neighbour. Cells 0 and 15 therefore come half as often as the others (1/30 against 1/15).
int drawCell(float r);

// True when some tile whose record is not empty names `cell`. An empty record reads as 0,
// so the empty-text test keeps unplaced tiles from holding cell 0.
bool IsCellOccupied(const Tags& tags, std::int16_t cell);

// Places tile t on cell c and records c in tags[t].
using MoveTileFn = std::function<void(int tile, int cell)>;

// Deals the 15 tiles: every record is emptied first, then tiles 0..14 in turn draw cells from
// `generator` until one is free and are placed through `moveTileToCell`, which must write the
// record. No solvability test is made: with the row-wrap moves every arrangement is solvable.
void ShuffleTiles(Tags& tags, Generator& generator, const MoveTileFn& moveTileToCell);

// The same deal when only the records matter.
void ShuffleTiles(Tags& tags, Generator& generator);

} // namespace board
