#pragma once

#include <QPoint>

#include <functional>

#include "app/keys.h"

class QWidget;

// The menu of the main window's commands (the right button, the Menu key, Shift+F10): New
// Game (Restart Game during one), Hint, Undo, Redo, Paste Picture, Load Picture and How to
// Play, each with its key beside it, greyed out where `applies` says the window would refuse
// it. The keys are shown, never bound: the window's shortcuts and the buttons' mnemonics
// answer them. A command chosen is run once the menu has gone.
void openCommandsMenu(QWidget* window, QPoint globalPos, bool idle, const std::function<bool(keys::Command)>& applies,
                      const std::function<void(keys::Command)>& run);
