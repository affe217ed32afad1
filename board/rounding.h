#pragma once

#include <cmath>

namespace board {

// The nearest whole number, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4),
// whatever the floating-point rounding mode. The deal's draw and the picture's cut round so.
inline double roundHalfEven(double x)
{
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

} // namespace board
