#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/tags.h"

namespace board {

// The move rule's neighbours: two cells are neighbours when their numbers differ by exactly
// 1 or 4. Rows are not tested, so 3-4, 7-8 and 11-12 are neighbours too; a move between them
// keeps the empty cell's chequerboard colour, which is what makes every dealt arrangement
// solvable. Every rule of the program that asks "next to" asks these steps.
inline constexpr std::array<int, 4> kNeighbourSteps{-1, 1, -kGridSide, kGridSide};

// True when both are cells (0..15) and neighbours under the rule.
constexpr bool areNeighbours(int a, int b)
{
    if (a < 0 || a >= kCellCount || b < 0 || b >= kCellCount)
        return false;
    for (const int step : kNeighbourSteps) {
        if (a == b + step)
            return true;
    }
    return false;
}

// A move across a row's end: the last cell of a row and the first of the next (3-4, 7-8,
// 11-12), neighbours under the rule but not side by side on the board.
constexpr bool isRowEndMove(int a, int b)
{
    return areNeighbours(a, b) && (a - b == 1 || b - a == 1) && a / kGridSide != b / kGridSide;
}

// The move rule on a tile's record: a tile on cell `fromCell` (the record's number, which
// need not be whole) may go onto cell `target` when `fromCell` is `target` plus one of the
// neighbour steps.
bool mayMoveOnto(double fromCell, std::int16_t target);

// Where each tile stands, as a board: board[cell] is the tile on the cell, or kNoTile for the
// empty one. Read from the tiles' records during a game, when every record names a cell.
inline constexpr int kNoTile = -1;
using Board = std::array<int, kCellCount>;
Board boardOf(const Tags& tags);
int emptyCellOf(const Board& board);  // kNoTile when no cell is empty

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

} // namespace board
