#pragma once

#include <QColor>
#include <QPalette>

// What both windows share of the program's look: its name in their captions and the colours
// of its text and drop shadows.
namespace controls {

inline constexpr auto kProgramName = "Quorvel Picture Puzzle";

inline const QColor kDarkBlue(0, 0, 192);      // tile numbers, counter captions, the web link
inline const QColor kBlue(0, 0, 255);          // the About window's mail link
inline const QColor kLightYellow(255, 255, 192);
inline const QColor kLightGrey(224, 224, 224);
inline const QColor kShadowGrey(128, 128, 128);

// The colours of every role the program's controls draw with (text included), the same on
// every desktop: the toolkit's own light palette, which is what the windows show on a desktop
// that sets none, so a dark or high-contrast theme gives the same windows.
QPalette programPalette();

// The platform's colours for window backgrounds and window text (white and black in the
// standard scheme): in Qt's palette those are Base and Text.
QColor windowBackground();
QColor windowText();

} // namespace controls
