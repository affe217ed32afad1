#include "game/puzzle.h"

#include <QtGlobal>

#include "board/moves.h"
#include "board/shuffle.h"

namespace game {

Puzzle deal(const Puzzle& puzzle, const board::Tags& dealt, const ClockReading& now)
{
    const Puzzle fresh;
    Puzzle next = puzzle;
    next.tags = dealt;
    next.moveCount = fresh.moveCount;
    next.elapsed = fresh.elapsed;
    next.startTime = now;
    next.phase = Phase::Playing;
    next.undoable = {};
    next.redoable = {};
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
    next.undoable = {};
    next.redoable = {};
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
    next.moveCount = board::nextMoveCount(puzzle.moveCount);
    next.undoable = puzzle.undoable.pushed({tile, puzzle.tags[tile], next.tags[tile], puzzle.moveCount, next.moveCount});
    next.redoable = {};
    if (board::IsSolved(next.tags))
        next.phase = Phase::Solved;
    return next;
}

std::optional<Puzzle> undo(const Puzzle& puzzle)
{
    if (puzzle.phase != Phase::Playing || puzzle.undoable.empty())
        return std::nullopt;
    const Step& step = puzzle.undoable.top();
    Puzzle next = puzzle;
    next.tags[step.tile] = step.tagBefore;
    next.moveCount = step.countBefore;
    next.redoable = puzzle.redoable.pushed(step);
    next.undoable = puzzle.undoable.popped();
    return next;
}

std::optional<Puzzle> redo(const Puzzle& puzzle)
{
    if (puzzle.phase != Phase::Playing || puzzle.redoable.empty())
        return std::nullopt;
    const Step& step = puzzle.redoable.top();
    Puzzle next = puzzle;
    next.tags[step.tile] = step.tagAfter;
    next.moveCount = step.countAfter;
    next.undoable = puzzle.undoable.pushed(step);
    next.redoable = puzzle.redoable.popped();
    if (board::IsSolved(next.tags))
        next.phase = Phase::Solved;
    return next;
}

Puzzle tick(const Puzzle& puzzle, const ClockReading& now)
{
    if (puzzle.phase != Phase::Playing)
        return puzzle;
    Puzzle next = puzzle;
    next.elapsed = elapsed(puzzle, now);
    return next;
}

QString elapsed(const Puzzle& puzzle, const ClockReading& now)
{
    return elapsedText(spanSeconds(puzzle.startTime, now));
}

bool solved(const Puzzle& puzzle) { return board::IsSolved(puzzle.tags); }

int shownCell(const Puzzle& puzzle, int tile)
{
    Q_ASSERT(tile >= 0 && tile < board::kTileCount);
    if (puzzle.phase == Phase::Idle)
        return tile;
    return static_cast<int>(board::leadingNumber(puzzle.tags[tile]));
}

} // namespace game
