// The puzzle model's rules, with no window: moves, deals, counting, the clock and the phases.
#include <QRandomGenerator>
#include <QTest>

#include <set>

#include "board/moves.h"
#include "game/puzzle.h"
#include "game/verdicts.h"

namespace {

const QDate kDay(2026, 12, 18);

game::ClockReading at(int hour, int minute, int second, int days = 0)
{
    return game::wallClock(kDay.addDays(days), QTime(hour, minute, second));
}

// Tile t on the t-th cell other than `empty`.
board::Tags withEmptyCell(int empty)
{
    board::Tags tags;
    int t = 0;
    for (int c = 0; c < 16; ++c) {
        if (c != empty)
            tags[t++] = board::cellText(c);
    }
    return tags;
}

board::Tags solvedTags() { return withEmptyCell(15); }

// A game being played on the given records.
game::Puzzle playing(const board::Tags& tags)
{
    return game::deal(game::Puzzle{}, tags, at(10, 0, 0));
}

int tileOn(const game::Puzzle& p, int cell) { return board::boardOf(p.tags)[cell]; }

// A walk of moves from the deal with cell 10 empty: the n-th move (from 1) takes the tile on
// kWalk[n - 1] into the empty cell. The board after n moves is boardAfter(n).
constexpr int kWalk[] = {11, 7, 6, 2, 3, 4};
const board::Tags kWalkDeal = withEmptyCell(10);
board::Board boardAfter(int moves)
{
    board::Board b = board::boardOf(kWalkDeal);
    for (int m = 0; m < moves; ++m) {
        const int empty = board::emptyCellOf(b);
        std::swap(b[empty], b[kWalk[m]]);
    }
    return b;
}

} // namespace

Q_DECLARE_METATYPE(game::Phase)

class TestPuzzle : public QObject {
    Q_OBJECT
private slots:
    void moves_data()
    {
        QTest::addColumn<int>("empty");
        QTest::addColumn<int>("from");
        QTest::addColumn<game::Phase>("phase");
        QTest::addColumn<bool>("taken");
        using game::Phase;
        for (int from : {1, 4, 6, 9})
            QTest::addRow("%d onto 5", from) << 5 << from << Phase::Playing << true;
        for (int from : {0, 2, 8, 10, 13, 15})
            QTest::addRow("%d onto 5 is refused", from) << 5 << from << Phase::Playing << false;
        const int wraps[][2] = {{3, 4}, {4, 3}, {7, 8}, {8, 7}, {11, 12}, {12, 11}};
        for (const auto& pair : wraps)
            QTest::addRow("row wrap %d onto %d", pair[0], pair[1]) << pair[1] << pair[0] << Phase::Playing << true;
        QTest::newRow("0 onto 15 across the board") << 15 << 0 << Phase::Playing << false;
        QTest::newRow("in idle") << 5 << 4 << Phase::Idle << false;
        QTest::newRow("after the solve") << 14 << 15 << Phase::Solved << false;
    }
    void moves()
    {
        QFETCH(int, empty);
        QFETCH(int, from);
        QFETCH(game::Phase, phase);
        QFETCH(bool, taken);
        game::Puzzle p = playing(withEmptyCell(empty));
        p.phase = phase;
        const int tile = tileOn(p, from);
        QVERIFY(tile >= 0);
        const std::optional<game::Puzzle> next = game::move(p, tile, empty);
        QCOMPARE(next.has_value(), taken);
        if (!next)
            return;
        QCOMPARE(next->tags[tile], board::cellText(empty));
        QCOMPARE(tileOn(*next, from), -1);
        QCOMPARE(next->moves, 1u);
        QCOMPARE(next->phase, game::Phase::Playing);
    }

    void aMoveOntoATakenCellIsRefused()
    {
        const game::Puzzle p = playing(withEmptyCell(15));
        QVERIFY(!game::move(p, tileOn(p, 4), 5));
        QVERIFY(!game::move(p, tileOn(p, 4), 4));  // its own cell
    }

    void theSolvingMoveEndsTheGame()
    {
        board::Tags tags = solvedTags();
        tags[14] = "15";  // cell 14 empty
        game::Puzzle p = playing(tags);
        p.moves = 41;
        QVERIFY(!game::solved(p));
        const auto next = game::move(p, 14, 14);
        QVERIFY(next);
        QVERIFY(game::solved(*next));
        QCOMPARE(next->phase, game::Phase::Solved);
        QCOMPARE(next->moves, 42u);  // counted with it
        QVERIFY(!game::move(*next, 14, 15));  // no move after it
    }

    void aSolvedDealIsPlayed()
    {
        const game::Puzzle p = playing(solvedTags());
        QCOMPARE(p.phase, game::Phase::Playing);
        QVERIFY(game::solved(p));
        const auto next = game::move(p, 14, 15);
        QVERIFY(next);
        QVERIFY(!game::solved(*next));
        QCOMPARE(next->phase, game::Phase::Playing);
    }

    // A script of operations on a game dealt with cell 10 empty: m makes the walk's next move
    // (the one after as many as the counter shows), u undoes, r redoes, s stops, d deals the
    // same tiles again. Expected: whether the last operation was taken, the moves the board
    // and the counter then show, and the phase.
    void undoAndRedo_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("lastTaken");
        QTest::addColumn<int>("shown");
        QTest::addColumn<game::Phase>("phase");
        using game::Phase;
        QTest::newRow("one move undone") << "mu" << true << 0 << Phase::Playing;
        QTest::newRow("the last of several undone") << "mmmu" << true << 2 << Phase::Playing;
        QTest::newRow("back to the deal") << "mmmmuuuu" << true << 0 << Phase::Playing;
        QTest::newRow("nothing before the deal") << "mmuuu" << false << 0 << Phase::Playing;
        QTest::newRow("nothing at the deal") << "u" << false << 0 << Phase::Playing;
        QTest::newRow("redo after undo") << "mmmuur" << true << 2 << Phase::Playing;
        QTest::newRow("redo all the way") << "mmmuuurrr" << true << 3 << Phase::Playing;
        QTest::newRow("nothing to redo past the last") << "mmurr" << false << 2 << Phase::Playing;
        QTest::newRow("nothing to redo after a move") << "mm" "r" << false << 2 << Phase::Playing;
        QTest::newRow("a new move clears redo") << "mmmuumr" << false << 2 << Phase::Playing;
        QTest::newRow("undo after redo") << "mmuuru" << true << 0 << Phase::Playing;
        QTest::newRow("in idle, no undo") << "mms" "u" << false << 2 << Phase::Idle;
        QTest::newRow("in idle, no redo") << "mmus" "r" << false << 1 << Phase::Idle;
        QTest::newRow("stop clears the history") << "mmsd" "u" << false << 0 << Phase::Playing;
        QTest::newRow("restart clears undo") << "mmd" "u" << false << 0 << Phase::Playing;
        QTest::newRow("restart clears redo") << "mmud" "r" << false << 0 << Phase::Playing;
    }
    void undoAndRedo()
    {
        QFETCH(QString, script);
        QFETCH(bool, lastTaken);
        QFETCH(int, shown);
        QFETCH(game::Phase, phase);
        game::Puzzle p = playing(kWalkDeal);
        p.elapsedSeconds = 62;
        bool taken = false;
        for (const QChar op : script) {
            std::optional<game::Puzzle> next;
            const auto count = static_cast<std::size_t>(p.moves);
            switch (op.toLatin1()) {
            case 'm': {
                const int from = kWalk[count];
                next = game::move(p, tileOn(p, from), board::emptyCellOf(board::boardOf(p.tags)));
                break;
            }
            case 'u': next = game::undo(p); break;
            case 'r': next = game::redo(p); break;
            case 's': next = game::stop(p); break;
            case 'd': next = game::deal(p, kWalkDeal, p.startTime); break;
            }
            taken = next.has_value();
            if (next) {
                if (op == u'u' || op == u'r') {
                    QCOMPARE(next->startTime, p.startTime);  // the clock runs on
                    QCOMPARE(next->elapsedSeconds, p.elapsedSeconds);
                }
                p = *next;
            }
            if (p.phase != game::Phase::Idle)
                QCOMPARE(board::boardOf(p.tags), boardAfter(int(p.moves)));
        }
        QCOMPARE(taken, lastTaken);
        QCOMPARE(p.moves, std::uint64_t(shown));
        QCOMPARE(board::boardOf(p.tags), boardAfter(shown));
        QCOMPARE(p.phase, phase);
    }

    // Undone and redone, the records and the counter are exactly the ones they were, whatever
    // text they held.
    void undoRestoresTheRecordsAsTheyWere()
    {
        board::Tags tags = solvedTags();
        tags[14] = "15";  // cell 14 empty
        tags[10] = " 10";  // a record that reads as 10 but is written otherwise
        game::Puzzle p = playing(tags);
        p.moves = 41;
        const auto moved = game::move(p, 10, 14);
        QVERIFY(moved);
        const auto back = game::undo(*moved);
        QVERIFY(back);
        QCOMPARE(back->tags, p.tags);
        QCOMPARE(back->moves, 41u);
        const auto again = game::redo(*back);
        QVERIFY(again);
        QCOMPARE(again->tags, moved->tags);
        QCOMPARE(again->moves, 42u);
    }

    void noUndoAfterTheSolve()
    {
        board::Tags tags = solvedTags();
        tags[14] = "15";
        const auto solvedGame = game::move(playing(tags), 14, 14);
        QVERIFY(solvedGame && solvedGame->phase == game::Phase::Solved);
        QVERIFY(!game::undo(*solvedGame));
        QVERIFY(!game::redo(*solvedGame));
    }

    // A long game keeps every move, copies of the model stay cheap, and the whole history
    // goes away without running out of stack.
    void aLongGameIsUndoneToItsDeal()
    {
        game::Puzzle p = playing(kWalkDeal);
        constexpr int kMoves = 200000;
        for (int m = 0; m < kMoves; ++m) {
            const int empty = board::emptyCellOf(board::boardOf(p.tags));
            const int from = empty == 10 ? 11 : 10;
            p = *game::move(p, tileOn(p, from), empty);
        }
        QCOMPARE(p.history.position(), std::size_t{kMoves});
        const game::Puzzle copy = p;
        QCOMPARE(copy, p);
        for (int m = 0; m < 10; ++m)
            p = *game::undo(p);
        QCOMPARE(p.moves, std::uint64_t{kMoves - 10});
        QCOMPARE(p.history.length(), std::size_t{kMoves});
        QVERIFY(!(copy == p));
        p = game::stop(p);
        QCOMPARE(p.history.length(), std::size_t{0});
    }

    // The counter as shown: decimal digits, past every fixed width a counter might wrap at.
    void counting_data()
    {
        QTest::addColumn<quint64>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("first move") << quint64(0) << "1";
        QTest::newRow("past 16 bits") << quint64(32767) << "32768";
        QTest::newRow("past 2^31") << quint64(2147483647) << "2147483648";
        QTest::newRow("past 2^32") << quint64(4294967295) << "4294967296";
    }
    void counting()
    {
        QFETCH(quint64, before);
        QFETCH(QString, after);
        game::Puzzle p = playing(withEmptyCell(15));
        p.moves = before;
        const auto next = game::move(p, tileOn(p, 14), 15);
        QVERIFY(next);
        QCOMPARE(game::moveCountText(*next), after);
    }

    void dealsFromTheGenerator()
    {
        // The fixed generator: every program start deals the same games; the first is pinned.
        board::Generator generator;
        game::Puzzle p;
        p.moves = 7;
        p.elapsedSeconds = 300;
        p.usePicture = false;
        p.pictureLoaded = true;
        p = game::deal(p, generator, at(9, 30, 0));
        QCOMPARE(p.phase, game::Phase::Playing);
        QCOMPARE(p.moves, 0u);
        QCOMPARE(game::elapsedText(p), QStringLiteral("0:00:00"));
        QCOMPARE(p.startTime, at(9, 30, 0));
        QVERIFY(!p.usePicture);     // the options stay
        QVERIFY(p.pictureLoaded);
        QCOMPARE(p.tags[0], std::string("12"));
        std::set<std::string> cells(p.tags.begin(), p.tags.end());
        QCOMPARE(cells.size(), std::size_t(15));
        const game::Puzzle second = game::deal(p, generator, at(9, 31, 0));
        QVERIFY(second.tags != p.tags);
        board::Generator fresh;
        QCOMPARE(game::deal(game::Puzzle{}, fresh, at(9, 30, 0)).tags, p.tags);
    }

    void phases()
    {
        game::Puzzle p;
        QCOMPARE(p.phase, game::Phase::Idle);
        for (int t = 0; t < 15; ++t)
            QCOMPARE(game::shownCell(p, t), t);
        board::Tags tags = solvedTags();
        tags[14] = "15";
        p = playing(tags);
        QCOMPARE(game::shownCell(p, 14), 15);
        p = *game::move(p, 14, 14);
        QCOMPARE(p.phase, game::Phase::Solved);
        // Stop from a game: home on screen, the records and figures kept until the next deal.
        game::Puzzle q = *game::move(playing(tags), 13, 14);
        q = game::tick(q, at(10, 1, 5));
        const game::Puzzle stopped = game::stop(q);
        QCOMPARE(stopped.phase, game::Phase::Idle);
        QCOMPARE(stopped.tags, q.tags);
        QCOMPARE(stopped.moves, 1u);
        QCOMPARE(game::elapsedText(stopped), QStringLiteral("0:01:05"));
        QCOMPARE(game::shownCell(stopped, 13), 13);
        // Restart from the solved board and from a game; stop from the solved board.
        QCOMPARE(game::deal(p, tags, at(11, 0, 0)).phase, game::Phase::Playing);
        QCOMPARE(game::stop(p).phase, game::Phase::Idle);
    }

    void theClock_data()
    {
        QTest::addColumn<game::ClockReading>("start");
        QTest::addColumn<game::ClockReading>("now");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right after the start") << at(10, 0, 0) << at(10, 0, 0) << "0:00:00";
        QTest::newRow("1:03:00") << at(10, 0, 0) << at(11, 3, 0) << "1:03:00";
        QTest::newRow("across midnight") << at(23, 59, 30) << at(0, 0, 45, 1) << "0:01:15";
        QTest::newRow("a whole day dropped") << at(10, 0, 0) << at(11, 3, 0, 1) << "1:03:00";
        QTest::newRow("clock set back") << at(10, 0, 0) << at(9, 58, 59) << "0:01:01";
    }
    void theClock()
    {
        QFETCH(game::ClockReading, start);
        QFETCH(game::ClockReading, now);
        QFETCH(QString, shown);
        const game::Puzzle p = game::deal(game::Puzzle{}, solvedTags(), start);
        QCOMPARE(game::elapsedText(game::tick(p, now)), shown);
    }

    void ticksOutsideAGameChangeNothing()
    {
        board::Tags tags = solvedTags();
        tags[14] = "15";
        game::Puzzle p = game::tick(playing(tags), at(10, 0, 7));
        const game::Puzzle solvedBoard = *game::move(p, 14, 14);
        QCOMPARE(game::tick(solvedBoard, at(12, 0, 0)), solvedBoard);
        const game::Puzzle idle = game::stop(p);
        QCOMPARE(game::tick(idle, at(12, 0, 0)), idle);
        QCOMPARE(game::elapsedText(idle), QStringLiteral("0:00:07"));
    }

    // Random play: whatever is tried, the records stay 15 distinct cells with one left
    // empty, a move is taken exactly when the rule allows it, and the phase says solved
    // exactly when the board is.
    void randomPlayKeepsTheBoardWhole()
    {
        QRandomGenerator random(20261218);
        board::Generator generator;
        game::Puzzle p = game::deal(game::Puzzle{}, generator, at(10, 0, 0));
        long long counted = 0;
        int taken = 0;
        for (int i = 0; i < 10'000; ++i) {
            if (p.phase == game::Phase::Solved)
                p = game::deal(p, generator, at(10, 0, 0));
            // Mostly a tile beside the empty cell onto it (a row-end neighbour too), else
            // any tile onto any cell.
            const board::Board before = board::boardOf(p.tags);
            const int empty = board::emptyCellOf(before);
            int tile = static_cast<int>(random.bounded(15));
            int cell = static_cast<int>(random.bounded(16));
            if (random.bounded(4) != 0) {
                const int neighbour = empty + std::array{-4, -1, 1, 4}[random.bounded(4)];
                cell = empty;
                if (neighbour >= 0 && neighbour < 16)
                    tile = before[neighbour];
            }
            const int from = static_cast<int>(board::leadingNumber(p.tags[tile]));
            const bool allowed = cell == empty && (std::abs(from - cell) == 1 || std::abs(from - cell) == 4);
            const std::optional<game::Puzzle> next = game::move(p, tile, cell);
            QCOMPARE(next.has_value(), allowed);
            if (next) {
                if (p.moves == 0)
                    counted = 0;
                p = *next;
                ++counted;
                ++taken;
                QCOMPARE(p.moves, std::uint64_t(counted));
            }
            const board::Board after = board::boardOf(p.tags);
            std::set<int> tiles(after.begin(), after.end());
            QCOMPARE(tiles.size(), std::size_t(16));  // 0..14 and one -1
            QCOMPARE(*tiles.begin(), -1);
            QCOMPARE(p.phase == game::Phase::Solved, game::solved(p));
        }
        QVERIFY(taken > 5'000);  // the walk went far
    }

    // The verdicts on input, as tables: a drag over what the window found under the pointer,
    // and the keys of play by phase.
    void dragVerdicts_data()
    {
        QTest::addColumn<int>("emptyCell");
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("under");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("goesOn");
        const int surface = int(game::Under::Surface), tile = int(game::Under::Tile), cell = int(game::Under::Cell);
        // The tiles in order on the cells but the empty one (withEmptyCell).
        QTest::newRow("over the surface") << 5 << 4 << surface << 0 << false;
        QTest::newRow("over its own tile") << 5 << 4 << tile << 4 << true;
        QTest::newRow("over another tile") << 5 << 4 << tile << 6 << false;
        QTest::newRow("over the empty cell beside it") << 5 << 4 << cell << 5 << true;
        QTest::newRow("over its own cell") << 5 << 4 << cell << 4 << false;
        QTest::newRow("over a cell two away") << 5 << 4 << cell << 6 << false;
        QTest::newRow("over the empty cell below it") << 5 << 1 << cell << 5 << true;
        QTest::newRow("over a diagonal cell") << 5 << 0 << cell << 5 << false;
        QTest::newRow("a row's last cell onto the next row's first") << 4 << 3 << cell << 4 << true;
        QTest::newRow("the next row's first onto a row's last") << 3 << 3 << cell << 3 << true;
        // A row-end move's way across the board: every tile and cell on it lets it go on,
        // the surface does not.
        QTest::newRow("row end: over a tile on the way") << 4 << 3 << tile << 2 << true;
        QTest::newRow("row end: over a cell on the way") << 4 << 3 << cell << 2 << true;
        QTest::newRow("row end back: over a tile on the way") << 11 << 11 << tile << 10 << true;
        QTest::newRow("row end: over the surface") << 8 << 7 << surface << 0 << false;
        QTest::newRow("beside the row end, not across it: over a tile") << 4 << 4 << tile << 6 << false;
        QTest::newRow("a row's last cell, the empty cell below it: over a tile") << 7 << 3 << tile << 2 << false;
    }
    void dragVerdicts()
    {
        QFETCH(int, emptyCell);
        QFETCH(int, tile);
        QFETCH(int, under);
        QFETCH(int, index);
        QFETCH(bool, goesOn);
        const game::Puzzle p = playing(withEmptyCell(emptyCell));
        QCOMPARE(game::dragVerdict(p, tile, game::Under(under), index) == game::DragVerdict::GoOn, goesOn);
    }

    void playKeysApplyWhilePlayingWithoutADrag()
    {
        board::Tags tags = solvedTags();
        tags[14] = "15";  // cell 14 empty
        const game::Puzzle p = playing(tags);
        QVERIFY(game::playKeysApply(p, false));
        QVERIFY(!game::playKeysApply(p, true));
        QVERIFY(!game::playKeysApply(game::Puzzle{}, false));  // idle
        const auto solved = game::move(p, 14, 14);
        QVERIFY(solved && solved->phase == game::Phase::Solved);
        QVERIFY(!game::playKeysApply(*solved, false));
    }
};

QTEST_GUILESS_MAIN(TestPuzzle)
#include "test_puzzle.moc"
