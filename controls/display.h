#pragma once

#include <QString>

#include <optional>

namespace controls {

// Why the program could not open its display, as one line for standard error ("DISPLAY is
// not set", "cannot open display ':7'", "cannot connect to the Wayland compositor at ..."):
// none when one of the platforms Qt will try (X, Wayland, in Qt's order) can be opened, or
// when another platform is chosen by QT_QPA_PLATFORM. Qt itself would abort.
std::optional<QString> displayProblem();

// While it lives, Qt's fatal message (its window-system connection failed after all, once the
// check above had passed) ends the program with one line on standard error, "PROGRAM: the
// window system could not be opened: WHY", and status 1 instead of Qt's abort. What Qt says
// meanwhile is held back, and said when the guard goes.
class OneLineOnFatal {
public:
    explicit OneLineOnFatal(const char* program);
    ~OneLineOnFatal();
    OneLineOnFatal(const OneLineOnFatal&) = delete;
    OneLineOnFatal& operator=(const OneLineOnFatal&) = delete;
};

} // namespace controls
