#pragma once

#include <QFutureWatcher>
#include <QThreadPool>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "board/solver.h"
#include "game/puzzle.h"

class SearchAhead;

// The frame that marks a hinted tile, over it, leaving its face as it is; it takes no clicks.
class HintMark : public QWidget {
public:
    explicit HintMark(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Unpacks the solver's tables the program carries and gives them to the solver; false where
// they could not be (the memory refused). At once when they were given before.
bool installCarriedTables();

// The hint: the tile whose move starts a solution of the board is to be marked for a moment
// (shown, then cleared: the window draws the mark and tells assistive technology). The
// solver's tables are unpacked on a worker thread as the window comes up; a hint asked for
// before they are there is sought at once with the bound the solver has without them.
// The solution is sought on a worker thread;
// a board that changed meanwhile (a move, a new deal, the game's end) makes its answer stale,
// and a stale answer is dropped. The whole solution is kept: asked again on a board that its
// moves have reached (the player followed the hints), the next of them is shown at once;
// any other board is solved anew.
// Ahead of the questions, a deal starts a search for a proven shortest way (SearchAhead, at
// the lowest priority); once a hint has been asked for in a game, every move off the way
// found starts the next one. A proven way found is kept as an answer's is, so that H then
// shows its next move at once.
class Hint : public QObject {
    Q_OBJECT
public:
    // `tileAt(cell)` gives the tile widget on a cell of the board the hint was asked for.
    Hint(QWidget* window, std::function<QWidget*(int cell)> tileAt);
    ~Hint() override;

    // Unpacks the solver's tables on a worker thread, once (the hint does so itself as the
    // window comes up).
    void prepare();
    // Looks for the move that starts a solution of `board`, and marks its tile when found.
    void ask(const board::Board& board);
    // The board changed: an answer not yet shown is stale, a shown mark goes.
    void forget();
    // The game's model changed, and why: the search ahead follows its board.
    void follow(const game::Puzzle& now, game::Cause cause);

    bool isShown() const { return m_shown; }
    // Whether a search for the game's shortest way is under way ahead of the questions.
    bool isSearchingAhead() const;

    static constexpr int kShownMs = 1000;

signals:
    void shown(QWidget* tile);  // mark this tile (a mark shown before is cleared first)
    void cleared();             // the mark goes

private:
    void answered();
    void show(int fromCell);
    // The cell the kept way moves from next on `board`, if its moves reach it (a proven way's only).
    std::optional<int> keptNextFrom(const board::Board& board, bool provenOnly) const;
    void keep(const board::Board& from, const board::Solution& way);
    void searchAheadFrom(const board::Board& board);
    void clearMark();

    std::function<QWidget*(int)> m_tileAt;
    bool m_shown = false;
    QTimer m_hide;
    QFutureWatcher<board::Solution> m_watcher;
    board::Board m_asked{};
    std::optional<board::Board> m_pending;
    unsigned m_generation = 0;  // bumped by forget(); an answer carries the one it was asked in
    unsigned m_askedIn = 0;
    // The last solution found, from the board it was found for.
    board::Board m_solvedBoard{};
    std::vector<int> m_solution;
    bool m_solutionProven = false;
    SearchAhead* m_ahead = nullptr;
    bool m_inGame = false;       // a game is being played on m_board
    board::Board m_board{};      // the game's board, as last followed
    bool m_askedInGame = false;  // H has been pressed in this game
    bool m_aheadWaits = false;   // for the tables, to search m_board
    QFutureWatcher<void> m_prepareWatcher;
    bool m_prepareStarted = false;
    QFuture<void> m_preparing;  // the tables' unpacking
    // The hint's own workers: what has not started is dropped at the end, and what runs (the
    // tables' unpacking, a search within its budget) is waited for briefly, then left to the
    // process's end (where no thread could be made, say).
    std::unique_ptr<QThreadPool> m_pool = std::make_unique<QThreadPool>();
};
