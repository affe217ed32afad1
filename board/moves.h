#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/tags.h"

namespace board {

// The move rule: a tile on cell `fromCell` may go onto cell `target` when the two numbers
// differ by exactly 1 or 4. Rows are not tested, so 3<->4, 7<->8 and 11<->12 are moves too;
// such a move keeps the empty cell's chequerboard colour, which is what makes every dealt
// arrangement solvable.
bool mayMoveOnto(double fromCell, std::int16_t target);

// Where each tile stands, as a board: board[cell] is the tile on the cell, or -1 for the
// empty one. Read from the tiles' records during a game, when every record names a cell.
using Board = std::array<int, kCellCount>;
Board boardOf(const Tags& tags);
int emptyCellOf(const Board& board);

// The direction of a key move: the tile moves that way into the empty cell.
enum class KeyMove { Left, Right, Up, Down };

// The cell whose tile a key move takes: the one on the far side of the empty cell from the
// direction of travel (Left takes the cell after the empty one in reading order, Right the
// one before it, Up the one below, Down the one above). So the row-end moves are Left and
// Right too: with cell 4 empty, Right takes the tile on cell 3. None where no cell is.
// 0 <= emptyCell < 16.
std::optional<int> keyMoveSource(int emptyCell, KeyMove move);

// True when every tile's record names its home cell.
bool IsSolved(const Tags& tags);

// The move counter after one more move: the caption's leading number plus one, written back
// as plain digits. Counted in double precision, so it never overflows.
std::string nextMoveCount(std::string_view caption);

} // namespace board
