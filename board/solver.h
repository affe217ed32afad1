#pragma once

#include <atomic>
#include <memory>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/grid.h"
#include "board/moves.h"
#include "board/patterntables.h"

namespace board {

// The solver works on boards as boardOf gives them: board[cell] is the tile on the cell
// (0..14), or kNoTile for the empty cell. Exactly one cell is empty and every tile stands on
// one cell.
Board solvedBoard();

// A solution: the cells to take the tile from, one move each, in order; each move takes the
// tile on that cell into the empty cell, which must be its neighbour under the move rule
// (areNeighbours: numbers differing by 1 or 4, so 3-4, 7-8 and 11-12 too). Under that rule
// every arrangement can be solved.
struct Solution {
    std::vector<int> fromCells;
    bool optimal = false;  // no shorter solution exists
};

// Solves the board. First a search for a shortest solution (IDA* over the 16-cell graph of
// the move rule, bounded by the pattern tables of patterntables.h, the larger of their two
// cuts' sums; by the tiles' plain distances from home while no tables were given). When a quarter of
// `budget` has gone on a search weighting its bound by 1.5 (a solution at most half again as
// long as the shortest, mostly within a tenth), the rest goes to the shortest search; past
// that a greedier search gives one at once. Without a budget the answer is always optimal.
// The budget the hint gives a search: its answer is shown within a tenth of a second.
inline constexpr std::chrono::milliseconds kHintBudget{60};

Solution solve(const Board& start, std::optional<std::chrono::milliseconds> budget = std::nullopt);

// The board after playing `fromCells` on `start`, or none when a move is not legal.
std::optional<Board> play(const Board& start, const std::vector<int>& fromCells);

// The bound the shortest search uses: never more than the fewest moves that solve `board`.
int lowerBound(const Board& board);

} // namespace board
