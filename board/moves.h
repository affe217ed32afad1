#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/tags.h"

namespace board {

// The move rule: a tile on cell `fromCell` may go onto cell `target` when the two numbers
// differ by exactly 1 or 4. Rows are not tested, so 3<->4, 7<->8 and 11<->12 are moves too;
// such a move keeps the empty cell's chequerboard colour, which is what makes every dealt
// arrangement solvable.
bool mayMoveOnto(double fromCell, std::int16_t target);

// True when every tile's record names its home cell.
bool IsSolved(const Tags& tags);

// The move counter after one more move: the caption's leading number plus one, written back
// as plain digits. Counted in double precision, so it never overflows.
std::string nextMoveCount(std::string_view caption);

} // namespace board
