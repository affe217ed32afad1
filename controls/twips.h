#pragma once

// Every position and size in the program is written in twips (1/1440 inch) and turned into
// logical pixels here, and only here: 15 twips make one logical pixel (96 dots per inch).
// High-density screens are handled by Qt's device pixel ratio on top of logical pixels.
namespace twips {

inline constexpr int kPerPixel = 15;

// Nearest logical pixel; an exact half goes up (7.5 px -> 8 px, -7.5 px -> -7 px).
constexpr int toPixels(int t)
{
    const long long doubled = 2LL * t + kPerPixel;
    const long long divisor = 2LL * kPerPixel;
    long long q = doubled / divisor;
    if (doubled % divisor != 0 && doubled < 0)
        --q;
    return static_cast<int>(q);
}

constexpr int fromPixels(int pixels) { return pixels * kPerPixel; }

} // namespace twips
