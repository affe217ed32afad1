#pragma once

#include <QString>

namespace picture {

// A numbered face in the numeric print form: the sign's place (a space), the digits, a space.
// " 1 " for tile 0, " 15 " for tile 14; the digits of every face start one space from the left.
inline QString numberedFaceText(int tile)
{
    return QStringLiteral(" %1 ").arg(tile + 1);
}

} // namespace picture
