#pragma once

#include <QObject>

#include <chrono>
#include <memory>
#include <vector>

#include "board/solver.h"

// A search for a proven shortest way from a board, on a thread of its own at the lowest
// priority, while the player plays: neither the game nor other programs feel it. One search
// at a time: a new one ends the one before. A search ends when it has proven its way (it
// reports it), when it is stopped (the board it worked on is no longer the board), after
// kCpuLimit of its own CPU time, and as its owner goes (waited for at most kEndWaitMs, then
// left to the end of the process). Where no thread can be made there is no search.
class SearchAhead : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kCpuLimit{60};
    static constexpr int kEndWaitMs = 100;

    explicit SearchAhead(QObject* parent);
    ~SearchAhead() override;

    // Searches from `board`, unless that is the board being searched already.
    void start(const board::Board& board);
    // Ends the search under way, if any.
    void stop();
    // Whether a search from `board` is under way; whether any is.
    bool isSearching(const board::Board& board) const;
    bool isSearching() const { return m_current != nullptr; }

signals:
    // A shortest way from `board`, proven.
    void proven(const board::Board& board, const board::Solution& way);

private:
    struct Run;
    void finished(const std::shared_ptr<Run>& run, const board::Solution& way);

    std::shared_ptr<Run> m_current;
    std::vector<std::shared_ptr<Run>> m_runs;  // every search whose thread may still run
};
