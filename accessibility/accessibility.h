#pragma once

#include <QString>

#include "board/moves.h"
#include "game/puzzle.h"

class QAccessibleEvent;
class QObject;
class QWidget;

namespace controls {
class Label;
class PictureBox;
} // namespace controls

// What a screen reader finds in the main window: the board as a table of 4 x 4 cells, each
// telling which tile stands on it, or that it is empty, and where ("Tile 5, row 2, column 1",
// "Empty, row 4, column 4"); the preview as one image ("Preview of the loaded picture", "No
// picture loaded"); the buttons and check boxes under their captions; and the two counters as
// labelled values, "Total Moves" and "Duration", with their values. The tiles are read as their
// cells are: each is named by what it shows and where it stands ("Tile 5, picture piece, row 2,
// column 1"), and a screen reader's focus may be on one, but a review of the screen reads each
// cell once, not the tile on it a second time. The window tells them of every move (the
// tiles' and cells' names, the move counter's value); while the board has the keyboard focus,
// what happened is said by moving a screen reader's focus to the cell it happened on, whose
// description tells it (a screen reader speaks a new focus, not a changed name); news said
// again on the empty cell comes as a notification, the reader's focus staying there. The
// clock's ticks are not announced.
namespace accessibility {

// What the accessible objects read of the main window, which gives it: its parts by pointer,
// and the model it shows.
class GameView {
public:
    virtual QWidget* viewWidget() = 0;               // the window itself
    virtual const game::Puzzle& model() const = 0;   // what the window shows
    virtual controls::PictureBox* tileBox(int tile) const = 0;
    virtual controls::PictureBox* cellBox(int cell) const = 0;
    virtual controls::PictureBox* previewBox(int cell) const = 0;
    virtual QObject* previewObject() const = 0;      // stands for the 16 preview cells, one image
    virtual QWidget* boardObject() const = 0;        // the board's focus, read as its table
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

// Tells assistive technology that the board changed from what `before` showed, and why
// (`cause`, as the window was told it): tiles and cells have new names and the move counter a
// new value. While the board has the keyboard focus, a screen reader's focus goes to the cell
// a move filled, which says what moved where
// and the count ("Tile 6 to row 2, column 1. 12 moves."; a move taken back: "Undone: tile 6
// back to row 2, column 2. 11 moves."; made again: "Redone: tile 6 to row 2, column 1. 12
// moves."; a new deal: "New game. Empty cell: row 2, column 1. 0 moves."; a stop: "Game
// stopped. No game in progress. Enter deals."). The first news after the board first takes
// the focus says the keys too.
void boardChanged(GameView* window, const game::Puzzle& before, game::Cause cause);
// The tiles' faces changed between numbers and picture pieces, or the preview its picture.
void facesChanged(GameView* window);

// The board took the keyboard focus: a screen reader's focus goes to a cell, the empty one at
// first ("Empty, row 2, column 1"), then the one the last move filled.
void boardFocused(GameView* window);
// The board lost the keyboard focus. When it went with the window's activation, to no window
// of the program's, right after news was said on the board, a screen reader may have dropped
// that news with the window: it is said again once the board has the focus again.
void boardLeft(GameView* window, Qt::FocusReason reason);
// An arrow key found no tile beyond the empty cell: said on the empty cell, while the board
// has the focus ("No tile to move from below.").
void keyRefused(GameView* window, board::KeyMove direction);
// Ctrl+Z or Ctrl+Y found nothing to take back or make again: said on the empty cell, while the
// board has the focus ("Nothing to undo.", "Nothing to redo.").
void nothingToTakeBack(GameView* window, bool undo);
// The hint marks `tile`: said on its cell, while the board has the focus ("Hint: move tile 9,
// row 3, column 2, to the left.").
void hintShown(GameView* window, int tile);

// A play key with no game to act on (idle, or the game is over): said on the empty cell, while
// the board has the focus ("No game in progress. Enter deals.").
void noGameSaid(GameView* window);
// T: the count and the time, while the board has the focus ("12 moves, 1 minute 7 seconds").
void stateSaid(GameView* window);
// News of something a sighted player sees elsewhere (a picture's load in the preview): said
// on the board's empty cell, at once while the board has the focus, else once it has it.
void sayOnBoard(GameView* window, const QString& news);
// The solved box closed: the result, said on the board's empty cell once the board has the
// focus ("Solved in 57 moves, 4 minutes 6 seconds.").
void solvedSaid(GameView* window);


// Sees every event the windows send to assistive technology, beside Qt's own delivery (which
// a platform without accessibility, such as the offscreen one, drops unseen). For tests.
void setEventObserver(void (*observer)(QAccessibleEvent* event));


} // namespace accessibility
