#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/frmpicturepuzzle.h"
#include "hangguard.h"

// The main window's controls, by type, as the window gives them.
using MainControls = FrmPicturePuzzle::Controls;

// A main window in a temporary program directory, with a clock the test sets, deals the test
// may choose, an exit that only records itself and a link opener that opens nothing.
struct PuzzleFixture {
    explicit PuzzleFixture(bool showWindow = true, const QString& programDirectory = {});
    ~PuzzleFixture();

    FrmPicturePuzzle& w() { return *window; }
    const game::Puzzle& model() const { return window->model(); }

    // Client coordinates of the middle of a cell and of a tile.
    QPoint cellCentre(int cell) const;
    QPoint tileCentre(int tile) const;

    // A drag with real mouse events: press on the tile, move through `path`, release at the
    // last point (at the press point when the path is empty).
    void drag(int tile, const QList<QPoint>& path, const std::function<void()>& whileHeld = {});

    // The next deal puts tile t on cells[t]; the ones after it come from the program's generator.
    void dealNext(const std::array<int, 15>& cells);
    // Starts a game with a click on Start, dealt as given.
    void startWith(const std::array<int, 15>& cells);
    int tileOnCell(int cell) const;
    int emptyCell() const;

    // Chooses a picture as a player does: Load Picture, the name typed into the dialog, Enter.
    void load(const QString& path);

    // Closes the modal message box that a solve shows, remembering its texts. A message box
    // that no test closes within a moment of its showing is closed by the fixture, and the
    // test fails: its box would otherwise wait for a player until the suite's time-out.
    void closeMessageBoxSoon(int attempts = 300);
    int boxesAwaited = 0;  // by closeMessageBoxSoon, which may wait longer
    QString lastBoxTitle;
    QString lastBoxText;
    int lastBoxIcon = -1;
    QString lastBoxMoves;

    QTemporaryDir dir;
    QString programDirectory;
    QDateTime now;
    int endCalls = 0;
    QList<QUrl> opened;
    bool linksOpen = true;  // whether a program takes the links opened
    bool linksFailLater = false;  // whether that program answers, a moment later, that it could not
    std::optional<board::Tags> nextDeal;
    bool readerListening = false;  // whether the window takes a screen reader to be running
    // How the window decodes a chosen file; empty: as the program does.
    std::function<QImage(const QString& path, picture::LoadWatch& watch)> decode;
    std::unique_ptr<FrmPicturePuzzle> window;
    std::unique_ptr<MainControls> ui;

private:
    void closeUnexpectedBox();
    std::unique_ptr<QTimer> boxGuard;
    QPointer<QWidget> unexpectedBox;
    QElapsedTimer unexpectedFor;
};

// Put first in a callback that runs while a modal window is open (a timer's, inside the
// window's own event loop): if a check in it fails, every modal window is closed as the
// callback ends, so that the test fails at once instead of waiting on a window no one closes.
class ModalsClosedOnFailure {
public:
    ModalsClosedOnFailure() = default;
    ~ModalsClosedOnFailure();
    ModalsClosedOnFailure(const ModalsClosedOnFailure&) = delete;
    ModalsClosedOnFailure& operator=(const ModalsClosedOnFailure&) = delete;
};

// Gives `path` to the open dialog once it shows, as its name, and takes it as OK does. Set
// when the dialog answered with a message box of its own (which is then closed).
void chooseSoon(FrmPicturePuzzle& w, const QString& path, int attempts = 500);
extern bool dialogComplained;

// Tile t on the t-th cell other than `empty`.
std::array<int, 15> boardWithEmptyCell(int empty);

// The program's fonts, as the program sets them at start.
void useProgramFonts();
