#pragma once

#include <cstdint>

namespace board {

// The deal's pseudo-random source: a 24-bit linear congruential generator that starts from
// the same fixed state at every program start and is never seeded, so every run deals the
// same sequence of games. next() returns k / 2^24 for the 24-bit state k: an exact float in
// [0, 1) that cannot round up to 1.
class Generator {
public:
    float next();

private:
    static constexpr std::uint32_t kModulusMask = (1u << 24) - 1;
    static constexpr std::uint32_t kMultiplier = 1664525u;     // = 1 mod 4: full period
    static constexpr std::uint32_t kIncrement = 10395331u;     // odd: full period
    static constexpr std::uint32_t kStartState = 0x51A7E3u;
    std::uint32_t m_state = kStartState;
};

} // namespace board
