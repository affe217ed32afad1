#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

#include "board/solver.h"

class QWidget;

// The hint: the tile whose move starts a solution of the board is marked for a moment, with
// a frame over it that leaves its face as it is. The solution is sought on a worker thread;
// a board that changed meanwhile (a move, a new deal, the game's end) makes its answer stale,
// and a stale answer is dropped.
class Hint : public QObject {
    Q_OBJECT
public:
    // `tileAt(cell)` gives the tile widget on a cell of the board the hint was asked for.
    Hint(QWidget* window, std::function<QWidget*(int cell)> tileAt);
    ~Hint() override;

    // Looks for the move that starts a solution of `board`, and marks its tile when found.
    void ask(const board::Board& board);
    // The board changed: an answer not yet shown is stale, a shown mark goes.
    void forget();

    bool isShown() const;
    QWidget* mark() const { return m_mark; }

    static constexpr int kShownMs = 1000;

signals:
    void shown(QWidget* tile);

private:
    void answered();

    QWidget* m_window;
    std::function<QWidget*(int)> m_tileAt;
    QWidget* m_mark;
    QTimer m_hide;
    QFutureWatcher<board::Solution> m_watcher;
    board::Board m_asked{};
    std::optional<board::Board> m_pending;
    unsigned m_generation = 0;  // bumped by forget(); an answer carries the one it was asked in
    unsigned m_askedIn = 0;
    QWidget* m_markedTile = nullptr;
};
