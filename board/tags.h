#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board/grid.h"

namespace board {

// A tile's position record: the decimal text of the cell it was last placed on ("0".."15"),
// or "" while the current deal has not placed it yet.
using Tag = std::string;
using Tags = std::array<Tag, kTileCount>;

// The leading decimal number of a text, as a double: leading blanks are skipped, then an
// optional sign, digits, an optional fraction and exponent; anything after that is ignored.
// A text with no leading number reads as 0 ("" -> 0, "7abc" -> 7, "abc" -> 0).
double leadingNumber(std::string_view text);

// The record written for a cell: digits only, no sign, no padding.
std::string cellText(int cell);

} // namespace board
