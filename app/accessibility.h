#pragma once

#include <QString>

#include "game/puzzle.h"

class QAccessibleEvent;
class QObject;
class QWidget;

namespace controls {
class Label;
class PictureBox;
} // namespace controls

// What a screen reader finds in the main window: the board as a table of 4 x 4 cells, each
// telling which tile stands on it or that it is empty; every tile named by what it shows and
// where it stands ("Tile 5, row 2, column 1", "Tile 5, picture piece, …"); the preview cells;
// the buttons and check boxes under their captions; and the two counters as labelled values,
// "Total Moves" and "Duration". The window tells them of every move (the tiles' and cells'
// names, the move counter's value); the clock's ticks are not announced.
namespace accessibility {

// What the accessible objects read of the main window, which gives it: its parts by pointer,
// and the model it shows.
class GameView {
public:
    virtual QWidget* viewWidget() = 0;               // the window itself
    virtual const game::Puzzle& model() const = 0;   // what the window shows
    virtual controls::PictureBox* tileBox(int tile) const = 0;
    virtual controls::PictureBox* cellBox(int cell) const = 0;
    virtual QObject* boardObject() const = 0;        // stands for the board's table
    virtual QObject* moveCounterObject() const = 0;  // stand for the counters, which
    virtual QObject* durationCounterObject() const = 0;  // have no widgets of their own
    virtual const controls::Label* counterLabel(const QObject* counter) const = 0;
    // Children left out of the tree (the drag's image, the hint's mark).
    virtual bool keptFromReaders(const QObject* child) const = 0;

protected:
    ~GameView() = default;
};

// The game view a main window is, if `object` is one.
GameView* gameViewOf(QObject* object);

// Makes the program's own accessible objects: once, before the first window is shown.
void install();

// Tells assistive technology that the board changed: tiles and cells have new names and the
// move counter a new value.
void boardChanged(GameView* window);
// The tiles' faces changed between numbers and picture pieces.
void facesChanged(GameView* window);

// Calls the attention of assistive technology to a control (the tile a hint marks): its
// description says why.
void announce(QObject* control);

// Sees every event the windows send to assistive technology, beside Qt's own delivery (which
// a platform without accessibility, such as the offscreen one, drops unseen). For tests.
void setEventObserver(void (*observer)(QAccessibleEvent* event));

// The names, as they are read out.
QString tileName(const GameView* window, int tile);
QString cellName(const GameView* window, int cell);

} // namespace accessibility
