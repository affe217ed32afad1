#include "board/grid.h"

#include <limits>

namespace board {

namespace {

constexpr std::int32_t kLastOffsetTwips = 2295;  // 3 pitches plus a margin: four elements a row

// a + b into `sum`; false when the sum leaves the 32-bit range.
bool checkedAdd(std::int32_t a, std::int32_t b, std::int32_t& sum)
{
    const std::int64_t wide = std::int64_t(a) + b;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        return false;
    sum = static_cast<std::int32_t>(wide);
    return true;
}

} // namespace

std::vector<GridPlace> gridPlaces(std::int32_t left0, std::int32_t top0)
{
    std::vector<GridPlace> places;
    int index = 0;
    std::int32_t yEnd = 0;
    if (!checkedAdd(top0, kLastOffsetTwips, yEnd))
        return places;
    for (std::int32_t y = top0; y <= yEnd;) {
        std::int32_t xEnd = 0;
        if (!checkedAdd(left0, kLastOffsetTwips, xEnd))
            return places;
        for (std::int32_t x = left0; x <= xEnd;) {
            places.push_back({index, x, y});
            ++index;
            if (!checkedAdd(x, kPitchTwips, x))
                return places;
        }
        if (!checkedAdd(y, kPitchTwips, y))
            return places;
    }
    return places;
}

} // namespace board
