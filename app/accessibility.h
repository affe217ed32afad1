#pragma once

#include <QString>

class FrmPicturePuzzle;
class QAccessibleEvent;
class QObject;

// What a screen reader finds in the main window: the board as a table of 4 x 4 cells, each
// telling which tile stands on it or that it is empty; every tile named by what it shows and
// where it stands ("Tile 5, row 2, column 1", "Tile 5, picture piece, …"); the preview cells;
// the buttons and check boxes under their captions; and the two counters as labelled values,
// "Total Moves" and "Duration". The window tells them of every move (the tiles' and cells'
// names, the move counter's value); the clock's ticks are not announced.
namespace accessibility {

// Makes the program's own accessible objects: once, before the first window is shown.
void install();

// Tells assistive technology that the board changed: tiles and cells have new names and the
// move counter a new value.
void boardChanged(FrmPicturePuzzle* window);
// The tiles' faces changed between numbers and picture pieces.
void facesChanged(FrmPicturePuzzle* window);

// Calls the attention of assistive technology to a control (the tile a hint marks): its
// description says why.
void announce(QObject* control);

// Sees every event the windows send to assistive technology, beside Qt's own delivery (which
// a platform without accessibility, such as the offscreen one, drops unseen). For tests.
void setEventObserver(void (*observer)(QAccessibleEvent* event));

// The names, as they are read out.
QString tileName(const FrmPicturePuzzle* window, int tile);
QString cellName(const FrmPicturePuzzle* window, int cell);

} // namespace accessibility
