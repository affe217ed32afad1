/*
 * Multiplies in 64 bits because the product can exceed 32, then masks and scales it.
 */
#include "board/generator.h"

namespace board {

float Generator::next()
{
    m_state = static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(m_state) * kMultiplier + kIncrement) & kModulusMask);
    return static_cast<float>(m_state) / static_cast<float>(1u << 24);
}

} // namespace board
