#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// How a picture is cut into at most 4 x 4 pieces. The unit of the cut is the picture's twip,
// 15 to a pixel at 96 dpi, but the picture's size in that unit is taken from its size in
// 0.01 mm divided by 1.75 (not 2540/1440), so the pieces come out 0.79 % larger than the
// picture: the last column and row reach a little beyond its right and bottom edges.
namespace picture {

inline constexpr int kMaxPiecesPerSide = 4;
inline constexpr std::int32_t kSmallestPieceTwips = 15;  // a side shorter than this gives no piece
inline constexpr double kSlicingDivisor = 1.75;
inline constexpr double kTwipsPerPicturePixel = 15.0;

// A picture side of `pixels` at 96 dpi in 0.01 mm: pixels x 2540 / 96, to the nearest whole
// number, an exact half rounded up. Empty when it does not fit 32 bits.
std::optional<std::int32_t> hundredthsOfMm(std::int64_t pixels);

struct Slicing {
    std::int32_t widthUnits = 0;   // W
    std::int32_t heightUnits = 0;  // H
    std::int32_t stepX = 0;        // W / 4, an exact half to even
    std::int32_t stepY = 0;
    double pieceWidthUnits = 0;    // W / 4 exactly
    double pieceHeightUnits = 0;
    std::vector<std::int32_t> columns;  // left of each piece column, in slicing units
    std::vector<std::int32_t> rows;     // top of each piece row
};

// The cut of a picture of the given pixel size; empty when the arithmetic leaves its range.
std::optional<Slicing> slicingFor(std::int64_t widthPixels, std::int64_t heightPixels);

// One piece's source rectangle in picture pixels: (x / 15, y / 15, W / 60, H / 60).
struct PieceSource {
    int piece;  // running number: row by row, each row left to right; also the preview cell
    double x;
    double y;
    double width;
    double height;
};

std::vector<PieceSource> pieceSources(const Slicing& slicing);

} // namespace picture
