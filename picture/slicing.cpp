#include "picture/slicing.h"

#include <cmath>
#include <limits>

#include "board/rounding.h"

namespace picture {

namespace {

constexpr std::int64_t kHundredthsMmPerInch = 2540;
constexpr std::int64_t kPixelsPerInch = 96;
constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

std::optional<std::int32_t> roundToInt32(double value)
{
    if (!(value >= 0.0) || value > static_cast<double>(kMaxInt32))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A quarter side as the cut takes it: to the nearest whole number, a tie to the even one.
std::optional<std::int32_t> stepOf(double quarter) { return roundToInt32(board::roundHalfEven(quarter)); }

// The piece origins along one side: 0, step, 2 x step, ... while origin <= size - 15.
std::vector<std::int32_t> origins(std::int32_t size, std::int32_t step)
{
    std::vector<std::int32_t> out;
    const std::int64_t last = static_cast<std::int64_t>(size) - kSmallestPieceTwips;
    for (std::int64_t o = 0; o <= last && out.size() < kMaxPiecesPerSide; o += step) {
        out.push_back(static_cast<std::int32_t>(o));
        if (step <= 0)
            break;
    }
    return out;
}

} // namespace

std::optional<std::int32_t> hundredthsOfMm(std::int64_t pixels)
{
    if (pixels < 0 || pixels > kMaxInt32)
        return std::nullopt;
    // Nearest whole number, half up: floor((2 p 2540 + 96) / (2 x 96)).
    const std::int64_t value = (2 * pixels * kHundredthsMmPerInch + kPixelsPerInch) / (2 * kPixelsPerInch);
    if (value > kMaxInt32)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<Slicing> slicingFor(std::int64_t widthPixels, std::int64_t heightPixels)
{
    const auto widthMm = hundredthsOfMm(widthPixels);
    const auto heightMm = hundredthsOfMm(heightPixels);
    if (!widthMm || !heightMm)
        return std::nullopt;
    // The quotient is a whole number of sevenths, so it never lies halfway.
    const auto w = roundToInt32(std::round(*widthMm / kSlicingDivisor));
    const auto h = roundToInt32(std::round(*heightMm / kSlicingDivisor));
    if (!w || !h)
        return std::nullopt;
    const auto stepX = stepOf(*w / 4.0);
    const auto stepY = stepOf(*h / 4.0);
    if (!stepX || !stepY)
        return std::nullopt;

    Slicing s;
    s.widthUnits = *w;
    s.heightUnits = *h;
    s.stepX = *stepX;
    s.stepY = *stepY;
    s.pieceWidthUnits = *w / 4.0;
    s.pieceHeightUnits = *h / 4.0;
    s.rows = origins(s.heightUnits, s.stepY);
    s.columns = origins(s.widthUnits, s.stepX);
    return s;
}

std::vector<PieceSource> pieceSources(const Slicing& slicing)
{
    std::vector<PieceSource> pieces;
    int k = 0;
    for (const std::int32_t y : slicing.rows) {
        for (const std::int32_t x : slicing.columns) {
            pieces.push_back({k, x / kTwipsPerPicturePixel, y / kTwipsPerPicturePixel,
                              slicing.pieceWidthUnits / kTwipsPerPicturePixel,
                              slicing.pieceHeightUnits / kTwipsPerPicturePixel});
            ++k;
        }
    }
    return pieces;
}

} // namespace picture
