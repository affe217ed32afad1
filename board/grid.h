#pragma once

#include <cstdint>
#include <vector>

// Geometry of the 4 x 4 board and of the preview grid beside it, in twips.
namespace board {

inline constexpr int kCellCount = 16;  // cells 0..15, row by row from the top-left
inline constexpr int kTileCount = 15;  // tiles 0..14; tile t's home is cell t
inline constexpr int kGridSide = 4;
inline constexpr int kPitchTwips = 750;    // distance between neighbouring cells
inline constexpr int kElementTwips = 765;  // every cell, tile and preview cell: neighbours overlap by 15
inline constexpr int kBoardLeftTwips = 75;
inline constexpr int kBoardTopTwips = 75;
inline constexpr int kPreviewLeftTwips = 3375;
inline constexpr int kPreviewTopTwips = 75;

// Which control array a grid call lays out.
enum class GridKind { Cells, Tiles, Preview };

struct GridPlace {
    int index;               // running element number, 0..15
    std::int32_t leftTwips;  // Left of that element
    std::int32_t topTwips;   // Top of that element
};

// The places a grid layout visits from element 0 at (left0, top0), row by row, four to a row.
// The loop bounds and steps are 32-bit: the list stops at the first addition that would
// leave that range, so an origin near the limit gives a shorter list (possibly empty).
std::vector<GridPlace> gridPlaces(std::int32_t left0, std::int32_t top0);

} // namespace board
