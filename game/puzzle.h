#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "board/generator.h"
#include "board/tags.h"
#include "game/clock.h"
#include "game/history.h"

namespace game {

// Idle: tiles at home and still, a picture may be loaded. Playing: dealt and movable, the
// clock runs. Solved: the solving move was made; the tiles stay, the clock stands.
enum class Phase { Idle, Playing, Solved };

// Everything one game is, as a value. The windows show it; the operations below give the
// next one. Nothing in it reads a clock or a control: the window passes readings in.
struct Puzzle {
    board::Tags tags;                                   // where each tile was placed last
    std::uint64_t moves = 0;                            // the move counter
    ClockReading startTime;                             // when the current or last game started
    std::int64_t elapsedSeconds = 0;                    // the span from the start to the last tick
    Phase phase = Phase::Idle;
    bool pictureLoaded = false;                         // some picture was cut into pieces; never reset
    bool usePicture = true;                             // tiles show pieces rather than numbers
    bool showPictureDuringPlay = false;                 // the preview stays in view in a game
    History history;                                    // this game's moves, some maybe taken back

    bool operator==(const Puzzle&) const = default;
};

// A new game from any phase: the tiles on the dealt cells (every record filled), both
// counters back at their start, the start reading taken, no moves to undo or redo. A dealt arrangement that happens to
// be solved is played like any other.
Puzzle deal(const Puzzle& puzzle, const board::Tags& dealt, const ClockReading& now);

// The same with the next deal of `generator`.
Puzzle deal(const Puzzle& puzzle, board::Generator& generator, const ClockReading& now);

// Back to idle: the records, the move count and the elapsed time stay as they were; the
// history goes.
Puzzle stop(const Puzzle& puzzle);

// The tile onto the cell, counted; the move that solves the board ends the game. Nothing when
// the rule refuses it: no game is being played, the cell is taken, or the tile's cell and
// the target do not differ by 1 or 4 (rows are not tested, so 3 and 4 are neighbours).
// The move can be undone; nothing taken back can be redone after it.
// 0 <= tile < 15, 0 <= cell < 16.
std::optional<Puzzle> move(const Puzzle& puzzle, int tile, int cell);

// One step along the game's history. Back takes back the last move in effect: its tile's
// record and the move counter exactly as they were before it (the clock runs on). Forward
// makes the move taken back last again, as it was made; the one that solves the board ends
// the game. Nothing when no game is being played (idle, or solved) or no step is left that way.
std::optional<Puzzle> go(const Puzzle& puzzle, Way way);
inline std::optional<Puzzle> undo(const Puzzle& puzzle) { return go(puzzle, Way::Back); }
inline std::optional<Puzzle> redo(const Puzzle& puzzle) { return go(puzzle, Way::Forward); }

// A tick of the clock: the elapsed time from the start to `now`, while a game is being played.
Puzzle tick(const Puzzle& puzzle, const ClockReading& now);

// Why the model changed, as whoever shows it is told with the change: which operation above
// made it (Option: one of the player's settings; Picture: a picture loaded; Start: the
// program's first value).
enum class Cause { Start, Deal, Move, Undo, Redo, Stop, Tick, Option, Picture };

// The counters as they are shown: the move count in decimal digits, the elapsed time as "h:mm:ss".
QString moveCountText(const Puzzle& puzzle);
QString elapsedText(const Puzzle& puzzle);

bool solved(const Puzzle& puzzle);

// The cell a tile stands on: its home in idle, where it was placed otherwise.
int shownCell(const Puzzle& puzzle, int tile);

} // namespace game
