#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "board/grid.h"
#include "board/moves.h"

// The hint's pattern tables: built once by the build (pattern-tables), packed into four bits
// an entry, carried by the program and given to the solver when read back. The packed form
// (namespace packed) is shared by the build, the check of tables read back and the search.
namespace board {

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

// A pattern table for a group of tiles (1 to 6 distinct tiles, 0..14). The entry at a
// placement of the group (the cells of tiles[0], tiles[1], ... four bits each, tiles[0] in the
// highest bits; entries of placements that put two tiles on one cell are unused) is the fewest
// moves of the group's own tiles that bring the group home, the empty cell starting anywhere
// the group leaves free, when every other tile may be moved at no cost.
std::vector<std::uint8_t> patternTable(std::span<const int> tiles);

namespace packed {

// Two ways of cutting the tiles into groups of six, six and three. A group's table holds, for
// every placement of its tiles, the fewest moves of its own tiles that bring them home when
// every other tile may be moved at no cost (patternTable).
//
// The bound is admissible: every solution, seen through one group, moves the group's tiles
// into the empty cell along the same neighbour relation (row ends included), the other
// tiles' moves free, so it is a path of the table's search and makes at least the table's
// count of moves of those tiles; each move moves one tile of one group, so a cut's three
// counts add up to at most the solution's length. The larger of the two cuts' sums counts.
constexpr int kCuts = 2;
constexpr int kGroups = 3;  // in each cut
constexpr int kMaxGroupSize = 6;
struct GroupTiles {
    int size;
    std::array<int, kMaxGroupSize> tiles;
};
constexpr std::array<std::array<GroupTiles, kGroups>, kCuts> kGroupTiles{{
    {{{6, {0, 1, 2, 3, 4, 5}}, {6, {6, 7, 8, 9, 10, 11}}, {3, {12, 13, 14}}}},
    {{{3, {0, 1, 2}}, {6, {3, 4, 5, 6, 7, 8}}, {6, {9, 10, 11, 12, 13, 14}}}},
}};

constexpr bool groupsOfSixOrThree()
{
    for (const auto& cut : kGroupTiles)
        for (const GroupTiles& g : cut)
            if (g.size != 6 && g.size != 3)
                return false;
    return true;
}
static_assert(groupsOfSixOrThree(), "rankOf is unrolled for groups of six and three");

// The placements of `size` tiles on distinct cells: 16 x 15 x ... (`size` factors).
constexpr std::size_t placementsOf(int size)
{
    std::size_t n = 1;
    for (int i = 0; i < size; ++i)
        n *= static_cast<std::size_t>(kCellCount - i);
    return n;
}

// Where each group's entries begin in the packed tables, cut by cut, group by group.
struct Layout {
    std::array<std::array<std::size_t, kGroups>, kCuts> offset{};
    std::size_t total = 0;
};
constexpr Layout packedLayout()
{
    Layout l;
    for (int c = 0; c < kCuts; ++c) {
        for (int g = 0; g < kGroups; ++g) {
            l.offset[c][g] = l.total;
            l.total += placementsOf(kGroupTiles[c][g].size);
        }
    }
    return l;
}
inline constexpr Layout kLayout = packedLayout();

// The packed tables keep an entry in four bits, two to a byte, the lower half first: the
// group's moves beyond the sum of its tiles' distances from home (none goes beyond it by
// more than 9, and a larger one would be kept as 15, still a bound). Every group starts on
// a byte of its own, so the groups' tables can be written side by side.
constexpr int kMostBeyond = 15;
constexpr bool groupsStartOnBytes()
{
    for (const auto& cut : kGroupTiles)
        for (const GroupTiles& g : cut)
            if (placementsOf(g.size) % 2 != 0)
                return false;
    return true;
}
static_assert(groupsStartOnBytes());
constexpr std::size_t kPackedBytes = (kLayout.total + 1) / 2;
// The entry of a group's placement by its rank, counted over all the packed tables, and the
// byte that holds an entry.
constexpr std::size_t entryOf(int cut, int group, std::int64_t rank)
{
    return kLayout.offset[cut][group] + static_cast<std::size_t>(rank);
}
constexpr std::size_t byteOf(std::size_t entry) { return entry / 2; }
inline int entryAt(std::span<const std::uint8_t> bytes, std::size_t entry)
{
    const std::uint8_t pair = bytes[byteOf(entry)];
    return entry % 2 != 0 ? pair >> 4 : pair & 0xF;
}

// A placement's entry in its packed table: the first tile's cell as one of 16, the second's
// as one of the 15 cells left, and so on, in mixed radix. (Counted by comparisons, unrolled
// for the group's size: a population count is a library call on the baseline instruction set.)
template <int Size>
std::size_t rankOf(const std::array<int, kMaxGroupSize>& cells)
{
    std::size_t rank = 0;
    for (int i = 0; i < Size; ++i) {
        const int c = cells[static_cast<std::size_t>(i)];
        int below = 0;
        for (int j = 0; j < i; ++j)
            below += cells[static_cast<std::size_t>(j)] < c;
        rank = rank * static_cast<std::size_t>(kCellCount - i) + static_cast<std::size_t>(c - below);
    }
    return rank;
}
inline std::size_t rankOf(const std::array<int, kMaxGroupSize>& cells, int size)
{
    return size == 6 ? rankOf<6>(cells) : rankOf<3>(cells);
}

// Moves from each cell to each other along the move rule: the bound while no tables are given,
// and what the tables' entries count beyond.
struct Distances {
    std::array<std::array<int, kCellCount>, kCellCount> between{};
    constexpr Distances()
    {
        for (int from = 0; from < kCellCount; ++from) {
            std::array<int, kCellCount>& d = between[from];
            d.fill(-1);
            d[from] = 0;
            std::array<int, kCellCount> queue{from};
            for (int head = 0, tail = 1; head < tail; ++head) {
                const int c = queue[head];
                for (const int step : kNeighbourSteps) {
                    if (areNeighbours(c, c + step) && d[c + step] < 0) {
                        d[c + step] = d[c] + 1;
                        queue[tail++] = c + step;
                    }
                }
            }
        }
    }
};
inline constexpr Distances kDistances;
constexpr const Distances& distances() { return kDistances; }

// The tables given, or none (empty) before they are.
std::span<const std::uint8_t> given();

} // namespace packed

} // namespace board
