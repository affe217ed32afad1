/*
 * Moves a game from state to state by copying the puzzle, changing the copy and returning it, so
 * the caller's value stays intact. deal starts play, move and go carry it on until the board is
 * solved, and stop returns to idle. move and go answer with nothing when refused, and they keep
 * records, move counter and history in step.
 */
#include "game/puzzle.h"

#include <QtGlobal>

#include "board/moves.h"
#include "board/shuffle.h"

namespace game {

Puzzle deal(const Puzzle& puzzle, const board::Tags& dealt, const ClockReading& now)
{
    // Supplies the starting counters from the defaults in Puzzle; picture settings are not reset
    // and come over from the old game.
    const Puzzle fresh;
    Puzzle next = puzzle;
    next.tags = dealt;
    next.moves = fresh.moves;
    next.elapsedSeconds = fresh.elapsedSeconds;
    next.startTime = now;
    next.phase = Phase::Playing;
    next.history = {};
    return next;
}

Puzzle deal(const Puzzle& puzzle, board::Generator& generator, const ClockReading& now)
{
    board::Tags dealt;
    board::ShuffleTiles(dealt, generator);
    return deal(puzzle, dealt, now);
}

Puzzle stop(const Puzzle& puzzle)
{
    Puzzle next = puzzle;
    next.phase = Phase::Idle;
    next.history = {};
    return next;
}

std::optional<Puzzle> move(const Puzzle& puzzle, int tile, int cell)
{
    Q_ASSERT(tile >= 0 && tile < board::kTileCount);
    Q_ASSERT(cell >= 0 && cell < board::kCellCount);
    if (puzzle.phase != Phase::Playing)
        return std::nullopt;
    const double from = board::leadingNumber(puzzle.tags[tile]);
    if (!board::mayMoveOnto(from, static_cast<std::int16_t>(cell)))
        return std::nullopt;
    if (board::boardOf(puzzle.tags)[cell] != board::kNoTile)
        return std::nullopt;
    Puzzle next = puzzle;
    next.tags[tile] = board::cellText(cell);
    next.moves = puzzle.moves + 1;
    // The old record is taken from `puzzle`, because the one in `next` is already overwritten.
    next.history = puzzle.history.made({tile, puzzle.tags[tile], next.tags[tile]});
    if (board::IsSolved(next.tags))
        next.phase = Phase::Solved;
    return next;
}

std::optional<Puzzle> go(const Puzzle& puzzle, Way way)
{
    if (puzzle.phase != Phase::Playing || !puzzle.history.canGo(way))
        return std::nullopt;
    // Refers into a step that `puzzle` keeps alive, so it stays valid while `next` gets its new
    // history.
    const Step& step = puzzle.history.next(way);
    const bool forward = way == Way::Forward;
    Puzzle next = puzzle;
    next.tags[step.tile] = forward ? step.tagAfter : step.tagBefore;
    // The unsigned counter does not wrap below zero: deal clears it with the history, and a step
    // that can be taken back was counted when made. After three moves and two undos it is 1.
    next.moves = forward ? puzzle.moves + 1 : puzzle.moves - 1;
    next.history = puzzle.history.went(way);
    // Made again, the move that solves the board ends the game as it did the first time. (A
    // move taken back never comes to a solved board but a deal's.)
    if (forward && board::IsSolved(next.tags))
        next.phase = Phase::Solved;
    return next;
}

Puzzle tick(const Puzzle& puzzle, const ClockReading& now)
{
    if (puzzle.phase != Phase::Playing)
        return puzzle;
    Puzzle next = puzzle;
    // Measured afresh from the start, not added up, so late or missed ticks lose no time.
    next.elapsedSeconds = spanSeconds(puzzle.startTime, now);
    return next;
}

QString moveCountText(const Puzzle& puzzle) { return QString::number(puzzle.moves); }

QString elapsedText(const Puzzle& puzzle) { return elapsedText(puzzle.elapsedSeconds); }

bool solved(const Puzzle& puzzle) { return board::IsSolved(puzzle.tags); }

int shownCell(const Puzzle& puzzle, int tile)
{
    Q_ASSERT(tile >= 0 && tile < board::kTileCount);
    // The records outlive stop, so idle must not read them: tile 5 with record 9 shows on 5 in
    // idle, on 9 otherwise.
    if (puzzle.phase == Phase::Idle)
        return tile;
    return static_cast<int>(board::leadingNumber(puzzle.tags[tile]));
}

} // namespace game
