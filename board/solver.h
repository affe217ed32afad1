#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/grid.h"
#include "board/moves.h"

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
// the move rule, bounded by the pattern tables below: the tiles cut into three groups of
// five in three ways, by rows, by columns and by blocks, the largest cut's sum counts). When five eighths of
// `budget` have run out before it ends, the rest goes to the same search weighting its bound
// by 1.5, for a solution at most half again as long as the shortest (mostly within a tenth);
// past that a weighted search gives one at once. Without a budget the answer is always
// optimal. The budget's clock starts once the tables are there: a call that finds them
// unbuilt builds them first (see prepareSolver).
// The budget the hint gives a search: its answer is shown within a tenth of a second.
inline constexpr std::chrono::milliseconds kHintBudget{60};

Solution solve(const Board& start, std::optional<std::chrono::milliseconds> budget = std::nullopt);

// Builds the tables behind the bound (9 MB, one to two seconds of one core) unless they are
// built; a later call, or solve(), then finds them at once. Safe from any thread: concurrent
// callers wait for the one build. Setting `*stop` ends a build soon, keeping nothing.
void prepareSolver(const std::atomic<bool>* stop = nullptr);

// True once the tables behind the bound are built (solve() then starts at once).
bool solverReady();

// The board after playing `fromCells` on `start`, or none when a move is not legal.
std::optional<Board> play(const Board& start, const std::vector<int>& fromCells);

// A pattern table for a group of tiles (1 to 5 distinct tiles, 0..14). The entry at a
// placement of the group (the cells of tiles[0], tiles[1], ... four bits each, tiles[0] in the
// highest bits; entries of placements that put two tiles on one cell are unused) is the fewest
// moves of the group's own tiles that bring the group home, the empty cell starting anywhere
// the group leaves free, when every other tile may be moved at no cost.
std::vector<std::uint8_t> patternTable(std::span<const int> tiles);

// The bound the shortest search uses: never more than the fewest moves that solve `board`.
int lowerBound(const Board& board);

} // namespace board
