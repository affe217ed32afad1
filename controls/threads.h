#pragma once

#include <QString>

#include <optional>

namespace controls {

// Qt waits for threads of its own: its connections to the window system and to the desktop's
// bus each run on one, the file dialog reads folders on one, and its drawing splits large
// fills over the threads of the global pool and waits for them. A thread refused to any of
// them (a process, user or address-space limit) would leave the program waiting for ever,
// with no window or with one never painted, and deaf to every key.
//
// Called before the application object is made: makes sure that all the threads the program
// needs can run at once, then starts the drawing pool's threads and keeps them for the
// program's life (small stacks, never retired), so that a limit reached later never stops the
// drawing. None when all is well; else why, as one line for standard error ("only 3 of the 7
// threads the program needs can run: Resource temporarily unavailable").
std::optional<QString> keepThreadsQtWaitsFor();

// The threads counted: the program's two (its main thread and the hint's search), Qt's three and
// the drawing pool's. The picture load's helpers are not counted: refused, their work is done
// on the main thread.
constexpr int kDrawingThreads = 2;
constexpr int kThreadsNeeded = 2 + 3 + kDrawingThreads;

} // namespace controls
