#pragma once

#include <QApplication>

// The program ends when its last window is closed. Qt does not count tool windows when it
// decides that the last window has closed, and both of the program's windows are tool
// windows, so the program watches for that itself.
void endWhenNoWindowIsLeft(QApplication& app);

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
