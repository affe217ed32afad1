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
// the move rule, bounded by the pattern tables below, the larger of their two cuts' sums; by
// the tiles' plain distances from home while no tables were given). When a quarter of
// `budget` has gone on a search weighting its bound by 1.5 (a solution at most half again as
// long as the shortest, mostly within a tenth), the rest goes to the shortest search; past
// that a greedier search gives one at once. Without a budget the answer is always optimal.
// The budget the hint gives a search: its answer is shown within a tenth of a second.
inline constexpr std::chrono::milliseconds kHintBudget{60};

Solution solve(const Board& start, std::optional<std::chrono::milliseconds> budget = std::nullopt);

// The bound's tables: the tiles cut in two ways into groups of six, six and three
// ({0-5}{6-11}{12-14} and {0-2}{3-8}{9-14}); for every placement of a group's tiles on
// distinct cells, four bits: the fewest moves of the group's own tiles that bring it home
// (patternTable) beyond the sum of those tiles' distances from home, packed group after
// group. patternTablesSize() bytes in all (11 MB).
std::size_t patternTablesSize();

// Builds them: 10 to 20 s of one core, shared out over `threads` where threads can be made.
// The program carries them built (its build runs this once).
std::vector<std::uint8_t> buildPatternTables(unsigned threads = 1);

// Gives the solver its tables, for the rest of the run (`owner` keeps the bytes alive); a
// search that starts afterwards uses them. False, and nothing given, when the bytes are not
// such tables. Safe from any thread; tables given once stay.
bool installPatternTables(std::span<const std::uint8_t> tables, std::shared_ptr<const void> owner);

// True once the tables were given.
bool solverReady();

// The tables given, or nothing.
std::span<const std::uint8_t> installedPatternTables();

// The board after playing `fromCells` on `start`, or none when a move is not legal.
std::optional<Board> play(const Board& start, const std::vector<int>& fromCells);

// A pattern table for a group of tiles (1 to 6 distinct tiles, 0..14). The entry at a
// placement of the group (the cells of tiles[0], tiles[1], ... four bits each, tiles[0] in the
// highest bits; entries of placements that put two tiles on one cell are unused) is the fewest
// moves of the group's own tiles that bring the group home, the empty cell starting anywhere
// the group leaves free, when every other tile may be moved at no cost.
std::vector<std::uint8_t> patternTable(std::span<const int> tiles);

// The bound the shortest search uses: never more than the fewest moves that solve `board`.
int lowerBound(const Board& board);

} // namespace board
