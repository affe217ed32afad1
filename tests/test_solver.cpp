// The solver under this game's move rule: every answer legal and ending solved, shortest
// where it says so, checked against a plain breadth-first search up to 12 moves.
#include <QTest>

#include <deque>
#include <future>
#include <map>
#include <queue>
#include <random>
#include <thread>
#include <unordered_map>

#include "board/generator.h"
#include "board/shuffle.h"
#include "board/solver.h"
#include "hangguard.h"

using board::Board;

Q_DECLARE_METATYPE(Board)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Moves from `from` onto the neighbouring empty cell, one after another.
Board after(const std::vector<int>& fromCells)
{
    return *board::play(board::solvedBoard(), fromCells);
}

std::uint64_t keyOf(const Board& a)
{
    std::uint64_t k = 0;
    for (int c = 0; c < 16; ++c)
        k |= std::uint64_t(a[c] + 1) << (4 * c);
    return k;
}

// A group's fewest moves by a plain search over the whole of its state: its tiles' cells and
// the empty cell's, each step the empty cell swapping with a neighbour, costing 1 when that
// neighbour is one of the group's tiles and nothing otherwise. From the group at home with the
// empty cell anywhere else; a placement's count is its least over the empty cell's cells.
// Placements as patternTable indexes them.
std::map<std::uint32_t, int> groupMovesBySearch(const std::vector<int>& tiles)
{
    const int size = int(tiles.size());
    using State = std::pair<std::vector<int>, int>;  // the tiles' cells, the empty cell
    std::map<State, int> dist;
    std::deque<State> queue;
    for (int empty = 0; empty < 16; ++empty) {
        if (std::find(tiles.begin(), tiles.end(), empty) == tiles.end()) {
            dist[{tiles, empty}] = 0;
            queue.push_back({tiles, empty});
        }
    }
    while (!queue.empty()) {
        const State s = queue.front();
        queue.pop_front();
        const int d = dist[s];
        for (int step : {-1, 1, -4, 4}) {
            const int n = s.second + step;
            if (n < 0 || n >= 16)
                continue;
            State next = s;
            next.second = n;
            int cost = 0;
            for (int& cell : next.first) {
                if (cell == n) {
                    cell = s.second;
                    cost = 1;
                }
            }
            const auto it = dist.find(next);
            if (it != dist.end() && it->second <= d + cost)
                continue;
            dist[next] = d + cost;
            if (cost == 0)
                queue.push_front(next);
            else
                queue.push_back(next);
        }
    }
    std::map<std::uint32_t, int> least;
    for (const auto& [state, d] : dist) {
        std::uint32_t placement = 0;
        for (int i = 0; i < size; ++i)
            placement |= std::uint32_t(state.first[i]) << (4 * (size - 1 - i));
        const auto it = least.find(placement);
        if (it == least.end() || d < it->second)
            least[placement] = d;
    }
    return least;
}

// Every arrangement within `limit` moves of the solved board, with its distance.
std::unordered_map<std::uint64_t, int> distancesUpTo(int limit)
{
    std::unordered_map<std::uint64_t, int> depth{{keyOf(board::solvedBoard()), 0}};
    std::queue<Board> queue;
    queue.push(board::solvedBoard());
    while (!queue.empty()) {
        const Board a = queue.front();
        queue.pop();
        const int d = depth[keyOf(a)];
        if (d == limit)
            continue;
        const int empty = board::emptyCellOf(a);
        for (int step : {-1, 1, -4, 4}) {
            const int from = empty + step;
            if (from < 0 || from >= 16)
                continue;
            Board b = a;
            std::swap(b[from], b[empty]);
            if (depth.emplace(keyOf(b), d + 1).second)
                queue.push(b);
        }
    }
    return depth;
}

Board boardOfKey(std::uint64_t k)
{
    Board a{};
    for (int c = 0; c < 16; ++c)
        a[c] = int((k >> (4 * c)) & 0xF) - 1;
    return a;
}

Board randomArrangement(std::mt19937& random)
{
    Board a = board::solvedBoard();
    std::shuffle(a.begin(), a.end(), random);
    return a;
}

// The program's own deals, as its generator makes them.
Board deal(board::Generator& generator)
{
    board::Tags tags;
    board::ShuffleTiles(tags, generator);
    return board::boardOf(tags);
}

} // namespace

class TestSolver : public QObject {
    Q_OBJECT
private slots:
    // Before the tables are given the solver still answers, bounded by the tiles' plain
    // distances from home. (First here, before the tables are given.)
    void withoutTablesTheSolverStillAnswers()
    {
        QVERIFY(!board::solverReady());
        const Board start = after({14, 13, 9});
        QCOMPARE(board::lowerBound(start), 3);
        const board::Solution s = finishedWithin("the search", [&] { return board::solve(start); }, kHangGuardMs);
        QVERIFY(s.optimal);
        QCOMPARE(int(s.fromCells.size()), 3);
        std::mt19937 random(5);
        const Board far = randomArrangement(random);
        const board::Solution hint = board::solve(far, board::kHintBudget);
        QCOMPARE(*board::play(far, hint.fromCells), board::solvedBoard());
    }

    // The tables as the build makes them; bytes that are not such tables are refused.
    void theTablesAreGiven()
    {
        const std::vector<std::uint8_t> wrongSize(1000, 0);
        QVERIFY(!board::installPatternTables(wrongSize, nullptr));
        auto noTables = std::make_shared<const std::vector<std::uint8_t>>(board::patternTablesSize(), 7);
        QVERIFY(!board::installPatternTables(*noTables, noTables));
        QVERIFY(!board::solverReady());
        auto tables = std::make_shared<const std::vector<std::uint8_t>>(
            finishedWithin("the tables' build", [] { return board::buildPatternTables(4); }));
        QCOMPARE(tables->size(), board::patternTablesSize());
        QVERIFY(board::installPatternTables(*tables, tables));
        QVERIFY(board::solverReady());
        QCOMPARE(board::installedPatternTables().data(), tables->data());
    }

    // The bound looks each group up where its table has it: on random arrangements it is the
    // larger of the two cuts' sums of the groups' own tables, as patternTable gives them.
    void theBoundIsTheLargerCut()
    {
        const std::vector<std::vector<std::vector<int>>> cuts{
            {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12, 13, 14}},
            {{0, 1, 2}, {3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14}},
        };
        std::vector<std::future<std::vector<std::uint8_t>>> building;
        for (const auto& cut : cuts)
            for (const auto& group : cut)
                building.push_back(std::async(std::launch::async, [group] { return board::patternTable(group); }));
        std::vector<std::vector<std::uint8_t>> tables;
        tables.reserve(building.size());
        for (auto& b : building)
            tables.push_back(resultWithin("a group's table", b));
        std::mt19937 random(20261219);
        for (int i = 0; i < 2000; ++i) {
            const Board a = randomArrangement(random);
            std::array<int, 16> cellOf{};
            for (int c = 0; c < 16; ++c)
                if (a[c] >= 0)
                    cellOf[a[c]] = c;
            int expected = 0;
            std::size_t t = 0;
            for (const auto& cut : cuts) {
                int sum = 0;
                for (const auto& group : cut) {
                    std::uint32_t placement = 0;
                    for (const int tile : group)
                        placement = placement << 4 | std::uint32_t(cellOf[tile]);
                    sum += tables[t++][placement];
                }
                expected = std::max(expected, sum);
            }
            QCOMPARE(board::lowerBound(a), expected);
        }
    }

    // The tables the bound is made of, against a plain search of the same small patterns:
    // groups of one to three tiles, row ends among them.
    void patternTables_data()
    {
        QTest::addColumn<std::vector<int>>("tiles");
        QTest::newRow("tile 14") << std::vector<int>{14};
        QTest::newRow("tile 0") << std::vector<int>{0};
        QTest::newRow("tiles 3 and 4, a row end") << std::vector<int>{3, 4};
        QTest::newRow("tiles 0 and 5") << std::vector<int>{0, 5};
        QTest::newRow("tiles 11, 12 and 13") << std::vector<int>{11, 12, 13};
        QTest::newRow("tiles 1, 4 and 0, closing a corner") << std::vector<int>{1, 4, 0};
        QTest::newRow("tiles 12, 13 and 14, a cut's third group") << std::vector<int>{12, 13, 14};
    }
    void patternTables()
    {
        QFETCH(std::vector<int>, tiles);
        const std::vector<std::uint8_t> table = finishedWithin("the group's table", [&tiles] { return board::patternTable(tiles); });
        const std::map<std::uint32_t, int> expected = groupMovesBySearch(tiles);
        QCOMPARE(table.size(), std::size_t{1} << (4 * tiles.size()));
        for (const auto& [placement, moves] : expected) {
            if (table[placement] != moves)
                QFAIL(qPrintable(QStringLiteral("placement %1: %2 moves, the search says %3")
                                     .arg(placement, 0, 16).arg(table[placement]).arg(moves)));
        }
    }

    // Never more than the fewest moves: every arrangement within 11 moves of home, and for
    // each a shortest solution of its length.
    void theBoundIsNeverTooHigh()
    {
        const std::unordered_map<std::uint64_t, int> distances = distancesUpTo(11);
        QVERIFY(distances.size() >= 10000);
        int exact = 0;
        for (const auto& [key, d] : distances) {
            const int bound = board::lowerBound(boardOfKey(key));
            if (bound > d)
                QFAIL(qPrintable(QStringLiteral("bound %1 over the %2 moves of %3").arg(bound).arg(d).arg(key, 0, 16)));
            exact += bound == d;
        }
        // And it is no empty promise: most of these are bounded exactly.
        QVERIFY2(exact * 2 > int(distances.size()), qPrintable(QString::number(exact)));
    }

    // The bound is the stronger of its cuts: on the program's first deals and on fixed
    // arrangements it is at least this high (the weaker cut gives 1 to 4 less on most of them,
    // and the hint's search within its budget then ends on a shortest way less often).
    void theBoundsStrength()
    {
        const std::vector<int> atLeast{36, 37, 36, 37, 38, 40, 26, 33};
        board::Generator generator;
        std::mt19937 random(20261219);
        std::vector<Board> boards;
        boards.reserve(atLeast.size());
        for (int i = 0; i < 4; ++i)
            boards.push_back(deal(generator));
        for (int i = 0; i < 4; ++i)
            boards.push_back(randomArrangement(random));
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const int bound = board::lowerBound(boards[i]);
            QVERIFY2(bound >= atLeast[i],
                     qPrintable(QStringLiteral("arrangement %1: bound %2, under %3").arg(i).arg(bound).arg(atLeast[i])));
        }
    }

    void solutions_data()
    {
        QTest::addColumn<Board>("start");
        QTest::addColumn<int>("shortest");  // -1: not known here, and solved within the hint's budget
        QTest::newRow("solved") << board::solvedBoard() << 0;
        QTest::newRow("one move: 14 back from 15") << after({14}) << 1;
        QTest::newRow("one move: 11 down from 15") << after({11}) << 1;
        QTest::newRow("row end: empty 12 after 11 went") << after({11, 12}) << 2;
        QTest::newRow("row end both ways") << after({14, 13, 12, 11, 7, 8}) << 6;
        std::mt19937 random(1218);
        const std::unordered_map<std::uint64_t, int> distances = distancesUpTo(12);  // within reach of every walk
        for (int i = 0; i < 6; ++i) {
            std::vector<int> walk;
            Board a = board::solvedBoard();
            int previous = -1;
            for (int m = 0; m < 12; ++m) {
                const int empty = int(std::find(a.begin(), a.end(), board::kNoTile) - a.begin());
                std::vector<int> froms;
                for (int step : {-1, 1, -4, 4})
                    if (empty + step >= 0 && empty + step < 16 && empty + step != previous)
                        froms.push_back(empty + step);
                const int from = froms[random() % froms.size()];
                previous = empty;
                std::swap(a[from], a[empty]);
            }
            QTest::addRow("random walk of 12 moves #%d", i) << a << distances.at(keyOf(a));
        }
        // The hardest arrangement of the usual puzzle's rule is no longer hard here.
        Board reversed{};
        for (int c = 0; c < 15; ++c)
            reversed[c] = 14 - c;
        reversed[15] = board::kNoTile;
        QTest::newRow("every tile reversed") << reversed << -1;
        board::Generator generator;
        for (int i = 0; i < 4; ++i)
            QTest::addRow("deal %d of a fresh start", i + 1) << deal(generator) << -1;
        for (int i = 0; i < 4; ++i)
            QTest::addRow("random arrangement #%d", i) << randomArrangement(random) << -1;
    }
    void solutions()
    {
        QFETCH(Board, start);
        QFETCH(int, shortest);
        // Far arrangements can take the shortest search minutes: those get the hint's budget.
        const board::Solution s = finishedWithin("the search", [&] {
            return shortest >= 0 ? board::solve(start) : board::solve(start, std::chrono::milliseconds(80));
        }, kHangGuardMs);
        const auto end = board::play(start, s.fromCells);
        QVERIFY2(end.has_value(), "an illegal move");
        QCOMPARE(*end, board::solvedBoard());
        if (shortest >= 0) {
            QVERIFY(s.optimal);
            QCOMPARE(int(s.fromCells.size()), shortest);
        }
    }

    // An answer within a budget that calls itself shortest is: arrangements 30 to 40 moves
    // from home (their lengths found once by the search without a budget) on which the first
    // way found is longer than the shortest. The budget, of CPU time, is ample for the proof.
    // The search ahead proves the same length, after handing on that first way.
    void aShortestAnswerIsShortest_data()
    {
        QTest::addColumn<Board>("start");
        QTest::addColumn<int>("shortest");
        QTest::newRow("30 moves") << Board{5, 4, 1, 9, 0, 6, 2, 3, 12, 13, -1, 14, 7, 8, 11, 10} << 30;
        QTest::newRow("31 moves") << Board{6, -1, 1, 5, 8, 4, 3, 2, 14, 0, 10, 12, 9, 13, 7, 11} << 31;
        QTest::newRow("30 moves, first way 36") << Board{2, 5, 0, 4, -1, 6, 3, 1, 8, 12, 10, 11, 13, 9, 7, 14} << 30;
        QTest::newRow("32 moves") << Board{4, 0, 1, 7, 10, 3, 11, 2, 5, 6, -1, 13, 9, 12, 8, 14} << 32;
        QTest::newRow("33 moves, first way 39") << Board{2, 14, 0, 1, 5, 6, 3, 4, -1, 13, 12, 7, 9, 8, 11, 10} << 33;
        QTest::newRow("37 moves, first way 43") << Board{6, -1, 9, 5, 1, 2, 7, 4, 0, 10, 3, 12, 14, 8, 11, 13} << 37;
        QTest::newRow("40 moves") << Board{1, 9, 13, 7, 3, 0, 5, -1, 8, 11, 2, 12, 10, 14, 4, 6} << 40;
    }
    void aShortestAnswerIsShortest()
    {
        QFETCH(Board, start);
        QFETCH(int, shortest);
        const board::Solution s = finishedWithin("the search", [&] { return board::solve(start, std::chrono::seconds(2)); });
        QCOMPARE(board::play(start, s.fromCells), std::optional(board::solvedBoard()));
        QVERIFY(s.optimal);
        QCOMPARE(int(s.fromCells.size()), shortest);

        std::optional<board::Solution> firstWay;
        const std::optional<board::Solution> ahead = finishedWithin("the search ahead", [&] {
            return board::searchAhead(start, {}, [&](const board::Solution& way) { firstWay = way; });
        });
        QVERIFY(ahead && ahead->optimal);
        QCOMPARE(int(ahead->fromCells.size()), shortest);
        QCOMPARE(board::play(start, ahead->fromCells), std::optional(board::solvedBoard()));
        QVERIFY(firstWay && !firstWay->optimal);
        QVERIFY(int(firstWay->fromCells.size()) > shortest);
        QCOMPARE(board::play(start, firstWay->fromCells), std::optional(board::solvedBoard()));
    }

    // The search ahead ends, with nothing, when told to stop and when its CPU time is spent.
    void aSearchAheadEnds()
    {
        const Board far{14, 7, 9, 3, 8, 12, 6, 11, 4, 13, 0, 2, 10, -1, 5, 1};  // seconds to prove
        std::atomic<bool> stop{false};
        std::thread stopper([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            stop = true;
        });
        const auto told = finishedWithin("the search told to stop", [&] { return board::searchAhead(far, {{}, {}, &stop}); });
        stopper.join();
        QVERIFY(!told);
        const auto spent = finishedWithin("the search out of CPU time", [&] {
            return board::searchAhead(far, {std::chrono::milliseconds(50), {}, nullptr});
        });
        QVERIFY(!spent);
    }

    // With a budget too small for the shortest search, the answer is still legal and solved.
    void aBudgetThatRunsOut()
    {
        std::mt19937 random(7);
        for (int i = 0; i < 3; ++i) {
            const Board start = randomArrangement(random);
            const board::Solution s = board::solve(start, std::chrono::milliseconds(0));
            const auto end = board::play(start, s.fromCells);
            QVERIFY(end.has_value());
            QCOMPARE(*end, board::solvedBoard());
        }
    }

    void playRefusesIllegalMoves()
    {
        QVERIFY(!board::play(board::solvedBoard(), {13}).has_value());  // not next to 15
        QVERIFY(!board::play(board::solvedBoard(), {16}).has_value());
        QVERIFY(board::play(after({11, 12}), {13}).has_value());            // 13 next to 12
    }
};

QTEST_GUILESS_MAIN(TestSolver)
#include "test_solver.moc"
