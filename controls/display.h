#pragma once

#include <QString>

#include <optional>

namespace controls {

// Why the program could not open its display, as one line for standard error ("DISPLAY is
// not set", "cannot open display ':7'"); none when it can, or when it will not run on X at
// all (another platform chosen by QT_QPA_PLATFORM, or a Wayland session that may take it).
// Qt itself would abort on an X display it cannot open.
std::optional<QString> displayProblem();

} // namespace controls
