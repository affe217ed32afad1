#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

#include "board/moves.h"
#include "game/puzzle.h"

// What a screen reader hears of the game, in words, from the model alone: the names of the
// tiles, cells and preview, and the news of what happened.
namespace accessibility {

// Where the tiles stand on the screen: as the deal and the moves put them during a game; on
// their home cells in idle, whatever the records of a stopped game still say.
board::Board screenBoard(const game::Puzzle& model);

// "row 2, column 1"
QString place(int cell);
// "1 move", "12 moves"
QString movesInWords(std::uint64_t moves);
QString noGameNews();

// The names, as they are read out: "Tile 5, picture piece, row 2, column 1", "Empty, row 4,
// column 4", "Preview of the loaded picture".
QString tileName(const game::Puzzle& model, int tile);
QString cellName(const game::Puzzle& model, int cell);
QString previewName(const game::Puzzle& model);

// The news, as it is said.
enum class MoveKind { Made, Undone, Redone };
// "12 moves, 1 minute 7 seconds"; "Solved in …"; idle: "No game in progress. Enter deals."
QString stateNews(const game::Puzzle& puzzle);
// A span as the clock shows it, in words: "1 hour 3 minutes 5 seconds", "0 seconds".
QString spanInWords(std::int64_t seconds);
// "Tile 6 to row 2, column 1. 12 moves." (undone: "Undone: tile 6 back to …")
QString moveNews(const game::Puzzle& model, int cell, MoveKind kind = MoveKind::Made);
// "No tile to move from below."
QString refusalNews(board::KeyMove direction);
// "Hint: move tile 9, row 3, column 2, to the left."; across a row's end, the key to press.
QString hintNews(const game::Puzzle& model, int tile);

// The end of a picture's load, as the preview shows it: "Picture loaded: sunset.jpg, 400 ×
// 300." (and whether its copy was saved and the tiles show it), or why nothing was loaded.
struct LoadReport {
    QString name;          // the file's name, or what picture data is called
    QSize size;            // the picture's, once decoded
    bool cut = false;      // the pieces are in the preview
    bool kept = true;      // its copy for the next start saved, where one was asked for
    bool missing = false;  // no file of that name
    bool onTheTiles = false;  // Use Picture in Puzzle is ticked
    bool cancelled = false;   // the player ended the load before it was done
};
QString loadNews(const LoadReport& load);

} // namespace accessibility
