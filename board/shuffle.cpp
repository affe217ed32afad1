/*
 * Deals tiles by rejection: a scaled random draw is repeated until no record names that cell, so
 * the records serve as both result and occupancy test.
 */
#include "board/shuffle.h"

#include "board/rounding.h"

namespace board {

namespace {
constexpr double kDrawScale = 15.0;
} // namespace

int drawCell(float r)
{
    // For r = 0.5 the product is 7.5, which goes to 8.
    return static_cast<int>(roundHalfEven(static_cast<double>(r) * kDrawScale));
}

bool IsCellOccupied(const Tags& tags, std::int16_t cell)
{
    for (const Tag& tag : tags) {
        if (!tag.empty() && leadingNumber(tag) == cell)
            return true;
    }
    return false;
}

void ShuffleTiles(Tags& tags, Generator& generator, const MoveTileFn& moveTileToCell)
{
    // Records left from an earlier deal would block their cells.
    for (Tag& tag : tags)
        tag.clear();
    for (int t = 0; t < kTileCount; ++t) {
        int cell = 0;
        do {
            cell = drawCell(generator.next());
        } while (IsCellOccupied(tags, static_cast<std::int16_t>(cell)));
        moveTileToCell(t, cell);
    }
}

void ShuffleTiles(Tags& tags, Generator& generator)
{
    // Captured by reference, so the next tile's occupancy test sees this cell.
    ShuffleTiles(tags, generator, [&tags](int tile, int cell) { tags[tile] = cellText(cell); });
}

} // namespace board
