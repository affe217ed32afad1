#pragma once

#include <QString>

#include <optional>

namespace controls {

// Why the program could not open its display, as one line for standard error ("DISPLAY is
// not set", "cannot open display ':7'", "cannot connect to the Wayland compositor at ..."):
// none when one of the platforms Qt will try (X, Wayland, in Qt's order) can be opened, or
// when another platform is chosen by QT_QPA_PLATFORM. Qt itself would abort.
std::optional<QString> displayProblem();

// Why the program could not start a thread, as one line ("no thread can be started: Resource
// temporarily unavailable"): Qt's connections to the window system and to the desktop's bus
// each wait for a thread of their own, and would wait for ever for one that was refused.
// None when a thread starts.
std::optional<QString> threadProblem();

} // namespace controls
