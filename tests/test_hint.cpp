// The hint as a player meets it, each case in a process of its own (CTest runs them one by
// one) that starts from nothing: the solver's tables come because the program started, not
// because a test asked.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <sys/resource.h>

#include <bit>
#include <future>
#include <random>

#include "app/hint.h"
#include "board/moves.h"
#include "board/solver.h"
#include "hangguard.h"
#include "puzzlefixture.h"

namespace {

// An arrangement `moves` random moves (none undoing the last) from home, as the deal's cells.
std::array<int, 15> walkFromHome(unsigned seed, int moves)
{
    std::mt19937 random(seed);
    board::Board a = board::solvedBoard();
    int previous = -1;
    for (int m = 0; m < moves; ++m) {
        const int empty = board::emptyCellOf(a);
        std::vector<int> froms;
        for (int from = 0; from < 16; ++from)
            if (board::areNeighbours(from, empty) && from != previous)
                froms.push_back(from);
        const int from = froms[random() % froms.size()];
        previous = empty;
        std::swap(a[from], a[empty]);
    }
    std::array<int, 15> cells{};
    for (int c = 0; c < 16; ++c)
        if (a[c] != board::kNoTile)
            cells[a[c]] = c;
    return cells;
}

// A shuffled arrangement whose shortest way takes the search seconds to prove.
std::array<int, 15> farFromHome() { return {10, 15, 11, 3, 8, 14, 6, 1, 4, 2, 12, 7, 5, 9, 0}; }

// The cell of the tile a hint marked last.
int markedCell(const PuzzleFixture& f, const QSignalSpy& shown)
{
    auto* marked = shown.last().at(0).value<QWidget*>();
    const auto& tiles = f.ui->picImage;
    const int tile = int(std::find(tiles.begin(), tiles.end(), marked) - tiles.begin());
    for (int c = 0; c < 16; ++c)
        if (f.tileOnCell(c) == tile)
            return c;
    return -1;
}

// Whether moving the tile on `from` brings the board one move nearer home.
bool onAShortestWay(const board::Board& now, int from)
{
    const std::optional<board::Board> next = board::play(now, {from});
    return next && board::solve(*next).fromCells.size() + 1 == board::solve(now).fromCells.size();
}

double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000) + (double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000);
}

} // namespace

class TestHint : public QObject {
    Q_OBJECT
private slots:
    // The window coming up unpacks the tables: they are there before any deal, and the first
    // H after the first deal marks a tile.
    void theTablesComeWithTheWindow()
    {
        QVERIFY(!board::solverReady());
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTRY_VERIFY_WITH_TIMEOUT(board::solverReady(), kHangGuardMs);
        QCOMPARE(w.model().phase, game::Phase::Idle);
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.model().phase, game::Phase::Playing);
        QTest::keyClick(&w, Qt::Key_H);
        QTRY_VERIFY_WITH_TIMEOUT(w.hint().isShown(), kHangGuardMs);
        QVERIFY(w.hintMark()->isVisible());
    }

    // Enter and H at once after the start, whether the tables are there yet or not: a tile
    // next to the empty cell is marked, never waited for.
    void aHintAtOnceAfterTheStart()
    {
        QVERIFY(!board::solverReady());
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::keyClick(&w, Qt::Key_Return);
        QSignalSpy shown(&w.hint(), &Hint::shown);
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(shown.wait(kHangGuardMs));
        auto* marked = shown.takeFirst().at(0).value<QWidget*>();
        const auto& tiles = f.ui->picImage;
        const auto it = std::find(tiles.begin(), tiles.end(), marked);
        QVERIFY(it != tiles.end());
        const int tile = int(it - tiles.begin());
        QVERIFY(board::mayMoveOnto(board::leadingNumber(w.model().tags.at(tile)), std::int16_t(f.emptyCell())));
    }

    // A window closed at once, its tables perhaps still being unpacked, goes; the next window
    // has them.
    void aWindowClosedAtOnceGoes()
    {
        QVERIFY(!board::solverReady());
        {
            PuzzleFixture f;
            QTest::qWait(1);
        }
        PuzzleFixture g;
        QTRY_VERIFY_WITH_TIMEOUT(board::solverReady(), kHangGuardMs);
    }

    // With no thread to be had once the window is up (its own test, with the thread refuser
    // loaded): the window deals and moves, H marks a tile or says nothing, and the window goes
    // at once. (The test process must then end: CTest's time-out is the guard.)
    void theGameWithNoThreads()
    {
        if (!qEnvironmentVariableIsSet("PUZZLE_REFUSE_THREADS"))
            QSKIP("run with every new thread refused, as a test of its own");
        QElapsedTimer clock;
        clock.start();
        {
            PuzzleFixture f;
            FrmPicturePuzzle& w = f.w();
            qputenv("PUZZLE_REFUSE_THREADS", "1");  // from here on
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(w.model().phase, game::Phase::Playing);
            const int empty = f.emptyCell();
            QTest::keyClick(&w, empty % 4 == 3 ? Qt::Key_Right : Qt::Key_Left);
            QCOMPARE(w.model().moves, 1u);
            QTest::keyClick(&w, Qt::Key_H);
            QTest::qWait(300);  // a mark or none: either way the game goes on
            QTest::keyClick(&w, Qt::Key_Right);
            QTest::keyClick(&w, Qt::Key_Left);
            QVERIFY(w.model().moves >= 2);
        }
        QVERIFY2(clock.elapsed() < kHangGuardMs, qPrintable(QString::number(clock.elapsed())));
    }

    // A deal starts the search for its shortest way: once it has ended, H marks a tile at
    // once, on a shortest way. A move off that way, then H: the tile marked is one of the new
    // board, on its shortest way, never the stale answer's. Once every search has ended the
    // program takes no CPU of its own.
    void theSearchAheadAnswersAtOnce()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTRY_VERIFY_WITH_TIMEOUT(board::solverReady(), kHangGuardMs);
        f.dealNext(walkFromHome(40, 40));
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(w.hint().isSearchingAhead());
        QTRY_VERIFY_WITH_TIMEOUT(!w.hint().isSearchingAhead(), kHangGuardMs);
        QSignalSpy shown(&w.hint(), &Hint::shown);
        QTest::keyClick(&w, Qt::Key_H);
        QCOMPARE(shown.count(), 1);  // at once: no search was needed
        const board::Board dealt = board::boardOf(w.model().tags);
        const int hinted = markedCell(f, shown);
        QVERIFY(onAShortestWay(dealt, hinted));

        // A move off the way: another tile next to the empty cell.
        const std::pair<Qt::Key, board::KeyMove> keys[] = {{Qt::Key_Left, board::KeyMove::Left},
                                                           {Qt::Key_Right, board::KeyMove::Right},
                                                           {Qt::Key_Up, board::KeyMove::Up},
                                                           {Qt::Key_Down, board::KeyMove::Down}};
        const auto off = std::find_if(std::begin(keys), std::end(keys), [&](const auto& key) {
            const std::optional<int> from = board::keyMoveSource(f.emptyCell(), key.second);
            return from && *from != hinted;
        });
        QVERIFY(off != std::end(keys));
        QTest::keyClick(&w, off->first);
        QCOMPARE(w.model().moves, 1u);
        const board::Board moved = board::boardOf(w.model().tags);
        QVERIFY(w.hint().isSearchingAhead());  // the next search, since H was asked in this game
        QTRY_VERIFY_WITH_TIMEOUT(!w.hint().isSearchingAhead(), kHangGuardMs);
        QTest::keyClick(&w, Qt::Key_H);
        QCOMPARE(shown.count(), 2);
        const int next = markedCell(f, shown);
        QVERIFY2(board::areNeighbours(next, f.emptyCell()), qPrintable(QString::number(next)));
        QVERIFY(onAShortestWay(moved, next));

        // Idle: no search left running.
        const double before = processCpuMs();
        QTest::qWait(5000);
        const double spent = processCpuMs() - before;
        QVERIFY2(spent < 1000, qPrintable(QStringLiteral("%1 ms of CPU in 5 s").arg(spent)));
    }

    // The window goes while a long search ahead runs: at once (the search is told to stop,
    // and is never waited for long), and the process ends.
    void aLongSearchAheadEndsWithTheWindow()
    {
        PuzzleFixture f;
        QTRY_VERIFY_WITH_TIMEOUT(board::solverReady(), kHangGuardMs);
        f.dealNext(farFromHome());
        QTest::keyClick(&f.w(), Qt::Key_Return);
        QTest::qWait(300);
        QVERIFY(f.w().hint().isSearchingAhead());
        QElapsedTimer clock;
        clock.start();
        f.window.reset();
        QVERIFY2(clock.elapsed() < kHangGuardMs, qPrintable(QString::number(clock.elapsed())));
    }

    // The tables the program carries read back as the groups' breadth-first searches count:
    // each entry the group's moves beyond its tiles' distances from home, the largest of
    // those differences as itself.
    void theCarriedTablesReadBack()
    {
        QVERIFY(!board::solverReady());
        QVERIFY(installCarriedTables());
        const std::span<const std::uint8_t> carried = board::installedPatternTables();
        QCOMPARE(carried.size(), board::patternTablesSize());
        namespace packed = board::packed;
        std::vector<std::future<std::vector<std::uint8_t>>> searches;
        for (int cut = 0; cut < packed::kCuts; ++cut) {
            for (int group = 0; group < packed::kGroups; ++group) {
                const packed::GroupTiles& g = packed::kGroupTiles[cut][group];
                searches.push_back(std::async(std::launch::async, [g] {
                    return board::patternTable(std::span(g.tiles.data(), std::size_t(g.size)));
                }));
            }
        }
        int largestOfAll = 0;
        for (int cut = 0; cut < packed::kCuts; ++cut) {
            for (int group = 0; group < packed::kGroups; ++group) {
                const packed::GroupTiles& g = packed::kGroupTiles[cut][group];
                const std::vector<std::uint8_t> table =
                    resultWithin("a group's search", searches[std::size_t(cut) * packed::kGroups + std::size_t(group)]);
                int largest = 0;
                for (std::uint32_t placement = 0; placement < table.size(); ++placement) {
                    std::array<int, packed::kMaxGroupSize> cells{};
                    std::uint32_t used = 0;
                    int distance = 0;
                    for (int t = 0; t < g.size; ++t) {
                        const int c = int((placement >> (4 * (g.size - 1 - t))) & 0xF);
                        used |= 1U << c;
                        cells[std::size_t(t)] = c;
                        distance += packed::distances().between[g.tiles[std::size_t(t)]][c];
                    }
                    if (std::popcount(used) != g.size)
                        continue;  // two tiles on one cell
                    const int beyond = table[placement] - distance;
                    largest = std::max(largest, beyond);
                    // Every 13th placement, and each of the farthest beyond.
                    if (placement % 13 != 0 && beyond < 7)
                        continue;
                    const int read =
                        packed::entryAt(carried, packed::entryOf(cut, group, std::int64_t(packed::rankOf(cells, g.size))));
                    if (read != beyond)
                        QFAIL(qPrintable(QStringLiteral("cut %1, group %2, placement %3: %4 read back, %5 counted")
                                             .arg(cut).arg(group).arg(placement, 0, 16).arg(read).arg(beyond)));
                }
                QVERIFY2(largest <= packed::kMostBeyond, qPrintable(QString::number(largest)));
                largestOfAll = std::max(largestOfAll, largest);
            }
        }
        qInfo("the largest difference read back: %d", largestOfAll);
        QVERIFY2(largestOfAll >= 8, qPrintable(QString::number(largestOfAll)));  // beyond three bits
    }
};

QTEST_MAIN(TestHint)
#include "test_hint.moc"
