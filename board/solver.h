#pragma once

#include <atomic>
#include <memory>
#include <chrono>
#include <cstdint>
#include <functional>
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

// How long a search may go on: the searching thread's own CPU time (so that a busy machine
// does not cut it short), the wall clock as a backstop, and a flag that ends it from outside.
struct SearchLimits {
    std::optional<std::chrono::nanoseconds> cpu;                    // of the thread that searches
    std::optional<std::chrono::steady_clock::time_point> wallEnd;  // whatever the CPU it had
    const std::atomic<bool>* stop = nullptr;                        // set: the search ends at once
};

// Solves the board. First a search for a shortest solution (IDA* over the 16-cell graph of
// the move rule, bounded by the pattern tables of patterntables.h, the larger of their two
// cuts' sums; by the tiles' plain distances from home while no tables were given). When a
// quarter of `budget` (CPU time of the searching threads) has gone on a search weighting its
// bound by 1.5 (a solution at most half again as long as the shortest, mostly within a
// tenth), the rest goes to the shortest search; past that a greedier search gives one at once.
// However busy the machine, a budgeted answer takes at most kHintWallLimit of wall time.
// Without a budget the answer is always optimal.
// The budget the hint gives a search: its answer is shown within a tenth of a second.
inline constexpr std::chrono::milliseconds kHintBudget{60};
inline constexpr std::chrono::milliseconds kHintWallLimit{250};

Solution solve(const Board& start, std::optional<std::chrono::milliseconds> budget = std::nullopt);

// Looks for a shortest solution until one is proven, or `limits` end the search first (then
// none). The first solution found on the way (at most half again as long as the shortest,
// not proven) is handed to `found` as soon as it is there, on the searching thread.
std::optional<Solution> searchAhead(const Board& start, const SearchLimits& limits,
                                    const std::function<void(const Solution&)>& found = {});

// The CPU time the calling thread has used (the wall clock where the system cannot tell).
std::chrono::nanoseconds threadCpuTime();

// The board after playing `fromCells` on `start`, or none when a move is not legal.
std::optional<Board> play(const Board& start, const std::vector<int>& fromCells);

// The bound the shortest search uses: never more than the fewest moves that solve `board`.
int lowerBound(const Board& board);

} // namespace board
