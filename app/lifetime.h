#pragma once

#include <QApplication>

// The program ends when its last window is closed. Qt does not count tool windows when it
// decides that the last window has closed, and both of the program's windows are tool
// windows, so the program watches for that itself.
void endWhenNoWindowIsLeft(QApplication& app);

// SIGTERM (a session's end, a service manager, kill) ends the program as its last window's
// close does: the event loops end, and what must not be cut short (a picture's copy being
// committed) finishes first. A second SIGTERM while that is under way ends it at once.
void quitOnTermination();

// Gives `window` the program's icon once it is up: reading its eight sizes, and turning them
// into the window system's icon property as the window is mapped, would hold up its first
// frame by a tenth of the program's start-up. Desktops take a window's icon when it comes.
void setProgramIconSoon(QWidget* window);

// What every start of the program sets before its first window: the names the desktop knows
// it by (X's WM_CLASS, the desktop entry's StartupWMClass, Wayland's app id, the per-user data
// folder), its font and its palette, and how its allocator gives memory back.
void setUpProgram();

// The program's application object: an error that reaches an event handler untrapped is shown
// in a message box naming it, then the program ends (exec() returns 1).
class PuzzleApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
