// The solver under this game's move rule: every answer legal and ending solved, shortest
// where it says so, checked against a plain breadth-first search up to 12 moves.
#include <QTest>

#include <queue>
#include <random>
#include <unordered_map>

#include "board/generator.h"
#include "board/shuffle.h"
#include "board/solver.h"

using board::Arrangement;

Q_DECLARE_METATYPE(Arrangement)

namespace {

// Moves from `from` onto the neighbouring empty cell, one after another.
Arrangement after(const std::vector<int>& fromCells)
{
    return *board::play(board::solvedArrangement(), fromCells);
}

std::uint64_t keyOf(const Arrangement& a)
{
    std::uint64_t k = 0;
    for (int c = 0; c < 16; ++c)
        k |= std::uint64_t(a[c] + 1) << (4 * c);
    return k;
}

// The fewest moves to the solved board, by breadth-first search from it; -1 past `limit`.
int shortestByBreadthFirst(const Arrangement& start, int limit)
{
    const std::uint64_t goal = keyOf(start);
    std::unordered_map<std::uint64_t, int> depth{{keyOf(board::solvedArrangement()), 0}};
    std::queue<Arrangement> queue;
    queue.push(board::solvedArrangement());
    while (!queue.empty()) {
        const Arrangement a = queue.front();
        queue.pop();
        const int d = depth[keyOf(a)];
        if (keyOf(a) == goal)
            return d;
        if (d == limit)
            continue;
        const int empty = int(std::find(a.begin(), a.end(), board::kNoTile) - a.begin());
        for (int step : {-1, 1, -4, 4}) {
            const int from = empty + step;
            if (from < 0 || from >= 16)
                continue;
            Arrangement b = a;
            std::swap(b[from], b[empty]);
            if (depth.emplace(keyOf(b), d + 1).second)
                queue.push(b);
        }
    }
    return -1;
}

Arrangement randomArrangement(std::mt19937& random)
{
    Arrangement a = board::solvedArrangement();
    std::shuffle(a.begin(), a.end(), random);
    return a;
}

// The program's own deals, as its generator makes them.
Arrangement deal(board::Generator& generator)
{
    board::Tags tags;
    board::ShuffleTiles(tags, generator);
    return board::boardOf(tags);
}

} // namespace

class TestSolver : public QObject {
    Q_OBJECT
private slots:
    void solutions_data()
    {
        QTest::addColumn<Arrangement>("start");
        QTest::addColumn<int>("shortest");  // -1: not known here, and solved within the hint's budget
        QTest::newRow("solved") << board::solvedArrangement() << 0;
        QTest::newRow("one move: 14 back from 15") << after({14}) << 1;
        QTest::newRow("one move: 11 down from 15") << after({11}) << 1;
        QTest::newRow("row end: empty 12 after 11 went") << after({11, 12}) << 2;
        QTest::newRow("row end both ways") << after({14, 13, 12, 11, 7, 8}) << 6;
        std::mt19937 random(1218);
        for (int i = 0; i < 6; ++i) {
            std::vector<int> walk;
            Arrangement a = board::solvedArrangement();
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
            QTest::addRow("random walk of 12 moves #%d", i) << a << shortestByBreadthFirst(a, 12);
        }
        // The hardest arrangement of the usual puzzle's rule is no longer hard here.
        Arrangement reversed{};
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
        QFETCH(Arrangement, start);
        QFETCH(int, shortest);
        // Far arrangements can take the shortest search minutes: those get the hint's budget.
        const board::Solution s = shortest >= 0 ? board::solve(start) : board::solve(start, std::chrono::milliseconds(80));
        const auto end = board::play(start, s.fromCells);
        QVERIFY2(end.has_value(), "an illegal move");
        QCOMPARE(*end, board::solvedArrangement());
        if (shortest >= 0) {
            QVERIFY(s.optimal);
            QCOMPARE(int(s.fromCells.size()), shortest);
        }
    }

    // With a budget too small for the shortest search, the answer is still legal and solved.
    void aBudgetThatRunsOut()
    {
        std::mt19937 random(7);
        for (int i = 0; i < 3; ++i) {
            const Arrangement start = randomArrangement(random);
            const board::Solution s = board::solve(start, std::chrono::milliseconds(0));
            const auto end = board::play(start, s.fromCells);
            QVERIFY(end.has_value());
            QCOMPARE(*end, board::solvedArrangement());
        }
    }

    void playRefusesIllegalMoves()
    {
        QVERIFY(!board::play(board::solvedArrangement(), {13}).has_value());  // not next to 15
        QVERIFY(!board::play(board::solvedArrangement(), {16}).has_value());
        QVERIFY(board::play(after({11, 12}), {13}).has_value());            // 13 next to 12
    }
};

QTEST_GUILESS_MAIN(TestSolver)
#include "test_solver.moc"
