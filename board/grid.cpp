#include "board/grid.h"

namespace board {

namespace {
constexpr std::int32_t kLastOffsetTwips = 2295;  // 3 pitches plus a margin: four elements a row
}

std::vector<GridPlace> gridPlaces(std::int32_t left0, std::int32_t top0)
{
    std::vector<GridPlace> places;
    int index = 0;
    std::int32_t yEnd = 0;
    if (__builtin_add_overflow(top0, kLastOffsetTwips, &yEnd))
        return places;
    for (std::int32_t y = top0; y <= yEnd;) {
        std::int32_t xEnd = 0;
        if (__builtin_add_overflow(left0, kLastOffsetTwips, &xEnd))
            return places;
        for (std::int32_t x = left0; x <= xEnd;) {
            places.push_back({index, x, y});
            ++index;
            if (__builtin_add_overflow(x, kPitchTwips, &x))
                return places;
        }
        if (__builtin_add_overflow(y, kPitchTwips, &y))
            return places;
    }
    return places;
}

} // namespace board
