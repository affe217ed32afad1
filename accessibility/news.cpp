#include "accessibility/news.h"

#include <QStringList>

#include "board/moves.h"

namespace accessibility {

board::Board screenBoard(const game::Puzzle& model)
{
    board::Board b;
    b.fill(board::kNoTile);
    for (int t = 0; t < board::kTileCount; ++t)
        b[game::shownCell(model, t)] = t;
    return b;
}

QString movesInWords(std::uint64_t moves)
{
    return moves == 1 ? QStringLiteral("1 move") : QStringLiteral("%1 moves").arg(moves);
}

QString noGameNews() { return QStringLiteral("No game in progress. Enter deals."); }

QString place(int cell)
{
    return QStringLiteral("row %1, column %2").arg(cell / board::kGridSide + 1).arg(cell % board::kGridSide + 1);
}

QString tileName(const game::Puzzle& model, int tile)
{
    QString name = QStringLiteral("Tile %1").arg(tile + 1);
    if (model.usePicture && model.pictureLoaded)
        name += QStringLiteral(", picture piece");
    return name + QStringLiteral(", ") + place(game::shownCell(model, tile));
}

QString cellName(const game::Puzzle& model, int cell)
{
    const int tile = screenBoard(model)[static_cast<std::size_t>(cell)];
    const QString what = tile == board::kNoTile ? QStringLiteral("Empty") : QStringLiteral("Tile %1").arg(tile + 1);
    return what + QStringLiteral(", ") + place(cell);
}

QString previewName(const game::Puzzle& model)
{
    return model.pictureLoaded ? QStringLiteral("Preview of the loaded picture")
                                          : QStringLiteral("No picture loaded");
}

QString stateNews(const game::Puzzle& puzzle)
{
    if (puzzle.phase == game::Phase::Idle)
        return noGameNews();
    const QString state = QStringLiteral("%1, %2").arg(movesInWords(puzzle.moves), spanInWords(puzzle.elapsedSeconds));
    return puzzle.phase == game::Phase::Solved ? QStringLiteral("Solved in %1.").arg(state) : state;
}

QString spanInWords(std::int64_t seconds)
{
    const game::ClockFace face = game::clockFace(seconds);  // as the clock reads
    const int h = face.hours;
    const int m = face.minutes;
    const int s = face.seconds;
    QStringList words;
    if (h > 0)
        words << (h == 1 ? QStringLiteral("1 hour") : QStringLiteral("%1 hours").arg(h));
    if (m > 0)
        words << (m == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(m));
    if (s > 0 || words.isEmpty())
        words << (s == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(s));
    return words.join(QLatin1Char(' '));
}

QString moveNews(const game::Puzzle& model, int cell, MoveKind kind)
{
    const int tile = screenBoard(model)[static_cast<std::size_t>(cell)];
    const QString count = game::moveCountText(model);
    QString what = QStringLiteral("Tile %1 to %2");
    if (kind == MoveKind::Undone)
        what = QStringLiteral("Undone: tile %1 back to %2");
    else if (kind == MoveKind::Redone)
        what = QStringLiteral("Redone: tile %1 to %2");
    return what.arg(tile + 1).arg(place(cell))
        + QStringLiteral(". %1 %2.").arg(count, count == QLatin1String("1") ? QStringLiteral("move") : QStringLiteral("moves"));
}

QString refusalNews(board::KeyMove direction)
{
    switch (direction) {
    case board::KeyMove::Left:
        return QStringLiteral("No tile to move from the right.");
    case board::KeyMove::Right:
        return QStringLiteral("No tile to move from the left.");
    case board::KeyMove::Up:
        return QStringLiteral("No tile to move from below.");
    case board::KeyMove::Down:
        break;
    }
    return QStringLiteral("No tile to move from above.");
}

QString hintNews(const game::Puzzle& model, int tile)
{
    const board::Board now = screenBoard(model);
    const int from = game::shownCell(model, tile);
    const int to = board::emptyCellOf(now);
    // Across a row's end the key says it best: the tile goes forward (Right) or back (Left)
    // in reading order, to a place in another row.
    if (board::isRowEndMove(from, to))
        return QStringLiteral("Hint: press %1: tile %2 from %3 to %4.")
            .arg(to > from ? QStringLiteral("Right") : QStringLiteral("Left"))
            .arg(tile + 1)
            .arg(place(from), place(to));
    QString way;
    if (to == from - 1)
        way = QStringLiteral("to the left");
    else if (to == from + 1)
        way = QStringLiteral("to the right");
    else if (to == from - board::kGridSide)
        way = QStringLiteral("up");
    else if (to == from + board::kGridSide)
        way = QStringLiteral("down");
    return QStringLiteral("Hint: move tile %1, %2, %3.").arg(tile + 1).arg(place(from), way);
}

QString loadNews(const LoadReport& load)
{
    if (load.cancelled)
        return QStringLiteral("Nothing loaded: the load was cancelled.");
    if (load.missing)
        return QStringLiteral("Nothing loaded: no file of that name.");
    if (!load.cut)
        return QStringLiteral("Nothing loaded: not a picture.");
    QString news = QStringLiteral("Picture loaded: %1, %2 \u00d7 %3.").arg(load.name).arg(load.size.width()).arg(load.size.height());
    if (!load.kept)
        news += QStringLiteral(" Its copy for the next start could not be saved.");
    if (!load.onTheTiles)
        news += QStringLiteral(" The tiles show numbers: tick Use Picture in Puzzle to play with the picture.");
    return news;
}

} // namespace accessibility
