/*
 * Reads the tiles' records into a board and answers the move rule's questions. boardOf supplies
 * what emptyCellOf searches, and that cell is what keyMoveSource expects.
 */
#include "board/moves.h"


namespace board {

bool mayMoveOnto(double fromCell, std::int16_t target)
{
    const int t = target;
    for (const int step : kNeighbourSteps) {
        if (fromCell == t + step)
            return true;
    }
    return false;
}

Board boardOf(const Tags& tags)
{
    Board board;
    board.fill(kNoTile);
    for (int t = 0; t < kTileCount; ++t) {
        const double cell = leadingNumber(tags[t]);
        // A record of 3.5 lands on cell 3; when two records name one cell, the later tile stays.
        if (!tags[t].empty() && cell >= 0 && cell < kCellCount)
            board[static_cast<int>(cell)] = t;
    }
    return board;
}

int emptyCellOf(const Board& board)
{
    for (int c = 0; c < kCellCount; ++c) {
        if (board[c] == kNoTile)
            return c;
    }
    return kNoTile;
}

std::optional<int> keyMoveSource(int emptyCell, KeyMove move)
{
    int from = emptyCell;
    switch (move) {
    case KeyMove::Left: from = emptyCell + 1; break;
    case KeyMove::Right: from = emptyCell - 1; break;
    case KeyMove::Up: from = emptyCell + kGridSide; break;
    case KeyMove::Down: from = emptyCell - kGridSide; break;
    }
    // Off-board sources drop out here: with cell 0 empty, Right gives -1 and Down -4, so neither
    // has a tile.
    if (!areNeighbours(from, emptyCell))
        return std::nullopt;
    return from;
}

bool IsSolved(const Tags& tags)
{
    for (int t = 0; t < kTileCount; ++t) {
        if (leadingNumber(tags[t]) != t)
            return false;
    }
    return true;
}

} // namespace board
