#pragma once

class QApplication;

// The program ends when its last window is closed. Qt does not count tool windows when it
// decides that the last window has closed, and both of the program's windows are tool
// windows, so the program watches for that itself.
void endWhenNoWindowIsLeft(QApplication& app);

// An error that reaches an event handler untrapped is shown in a message box naming it; then
// the program ends.
bool reportUntrappedError(const char* what);
