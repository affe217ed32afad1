#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "board/grid.h"
#include "board/moves.h"

namespace board {

// An arrangement for the solver: arrangement[cell] is the tile on the cell (0..14), or
// kNoTile for the empty cell (as boardOf gives it). Exactly one cell is empty and every tile
// stands on one cell.
inline constexpr int kNoTile = -1;
using Arrangement = Board;

Arrangement solvedArrangement();

// A solution: the cells to take the tile from, one move each, in order; each move takes the
// tile on that cell into the empty cell, which must be its neighbour under the move rule
// (numbers differing by 1 or 4, so 3-4, 7-8 and 11-12 too). Under that rule every
// arrangement can be solved.
struct Solution {
    std::vector<int> fromCells;
    bool optimal = false;  // no shorter solution exists
};

// Solves the arrangement. First a search for a shortest solution (IDA* over the 16-cell
// graph of the move rule, bounded by additive pattern databases: the tiles cut into three
// groups of five, by rows and again by columns, each group counting the moves its own tiles
// need, which is admissible because every move moves one tile; the larger cut's sum counts). When five eighths of `budget` have run out before it ends, the rest goes to the
// same search weighting its bound by 1.5, for a solution at most half again as long as the
// shortest (mostly within a tenth); past that a weighted search gives one at once. Without a budget the answer is always optimal.
// The tables behind the bound (6 MB) are built on first use (a few hundred milliseconds),
// from any thread.
Solution solve(const Arrangement& start, std::optional<std::chrono::milliseconds> budget = std::nullopt);

// The arrangement after playing `fromCells` on `start`, or none when a move is not legal.
std::optional<Arrangement> play(const Arrangement& start, const std::vector<int>& fromCells);

} // namespace board
