#include "board/moves.h"

#include <cstdio>

namespace board {

bool mayMoveOnto(double fromCell, std::int16_t target)
{
    const int t = target;
    return fromCell == t - 1 || fromCell == t + 1 || fromCell == t - kGridSide
        || fromCell == t + kGridSide;
}

bool IsSolved(const Tags& tags)
{
    for (int t = 0; t < kTileCount; ++t) {
        if (leadingNumber(tags[t]) != t)
            return false;
    }
    return true;
}

std::string nextMoveCount(std::string_view caption)
{
    const double count = leadingNumber(caption) + 1.0;
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", count);
    return text;
}

} // namespace board
