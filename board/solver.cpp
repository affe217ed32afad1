#include "board/solver.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <queue>
#include <unordered_map>

namespace board {

namespace {

using Clock = std::chrono::steady_clock;

// The move rule as a graph: each cell's neighbours (numbers differing by 1 or 4).
struct Graph {
    std::array<std::array<int, 4>, kCellCount> next{};
    std::array<int, kCellCount> count{};
    Graph()
    {
        for (int c = 0; c < kCellCount; ++c) {
            for (int d : {-1, 1, -kGridSide, kGridSide}) {
                const int n = c + d;
                if (n >= 0 && n < kCellCount)
                    next[c][count[c]++] = n;
            }
        }
    }
};
const Graph& graph()
{
    static const Graph g;
    return g;
}

// Two ways of cutting the tiles into three disjoint groups of five (by rows, by columns). A
// group's table holds, for every placement of its tiles, the fewest moves of its own tiles
// that bring them home when the other tiles are no obstacle: a lower bound on the moves of
// those tiles, so a cut's three add up to a bound, and the larger of the two cuts' bounds is
// one too.
constexpr int kCuts = 2;
constexpr int kGroups = 3;  // in each cut
constexpr int kGroupSize = 5;
constexpr std::array<std::array<std::array<int, kGroupSize>, kGroups>, kCuts> kGroupTiles{{
    {{{0, 1, 2, 4, 5}, {3, 6, 7, 10, 11}, {8, 9, 12, 13, 14}}},
    {{{0, 4, 8, 12, 1}, {5, 9, 13, 2, 6}, {10, 14, 3, 7, 11}}},
}};
constexpr std::uint32_t kTableEntries = 1U << (4 * kGroupSize);  // four bits for each tile's cell
constexpr std::uint8_t kUnknown = 0xFF;

constexpr int shiftOf(int slot) { return 4 * (kGroupSize - 1 - slot); }

struct Tables {
    std::array<std::array<std::vector<std::uint8_t>, kGroups>, kCuts> moves;
    std::array<std::array<int, kTileCount>, kCuts> groupOf{};
    std::array<std::array<int, kTileCount>, kCuts> slotOf{};

    Tables()
    {
        for (int c = 0; c < kCuts; ++c) {
            for (int g = 0; g < kGroups; ++g) {
                for (int s = 0; s < kGroupSize; ++s) {
                    groupOf[c][kGroupTiles[c][g][s]] = g;
                    slotOf[c][kGroupTiles[c][g][s]] = s;
                }
                moves[c][g] = build(kGroupTiles[c][g]);
            }
        }
    }

    static std::vector<std::uint8_t> build(const std::array<int, kGroupSize>& tiles)
    {
        std::vector<std::uint8_t> table(kTableEntries, kUnknown);
        std::uint32_t home = 0;
        for (int s = 0; s < kGroupSize; ++s)
            home |= static_cast<std::uint32_t>(tiles[s]) << shiftOf(s);
        table[home] = 0;
        std::vector<std::uint32_t> layer{home}, nextLayer;
        const Graph& gr = graph();
        for (std::uint8_t depth = 0; !layer.empty(); ++depth) {
            nextLayer.clear();
            for (const std::uint32_t index : layer) {
                std::uint32_t taken = 0;
                for (int s = 0; s < kGroupSize; ++s)
                    taken |= 1U << ((index >> shiftOf(s)) & 0xF);
                for (int s = 0; s < kGroupSize; ++s) {
                    const int cell = static_cast<int>((index >> shiftOf(s)) & 0xF);
                    for (int k = 0; k < gr.count[cell]; ++k) {
                        const int n = gr.next[cell][k];
                        if (taken & (1U << n))
                            continue;
                        const std::uint32_t moved =
                            (index & ~(0xFU << shiftOf(s))) | (static_cast<std::uint32_t>(n) << shiftOf(s));
                        if (table[moved] == kUnknown) {
                            table[moved] = static_cast<std::uint8_t>(depth + 1);
                            nextLayer.push_back(moved);
                        }
                    }
                }
            }
            layer.swap(nextLayer);
        }
        return table;
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

struct Position {
    const Tables* t = &tables();
    Arrangement board{};
    int empty = 0;
    std::array<std::array<std::uint32_t, kGroups>, kCuts> index{};
    std::array<int, kCuts> sum{};

    explicit Position(const Arrangement& a) : board(a)
    {
        for (int c = 0; c < kCellCount; ++c) {
            if (a[c] == kNoTile) {
                empty = c;
                continue;
            }
            for (int k = 0; k < kCuts; ++k)
                index[k][t->groupOf[k][a[c]]] |= static_cast<std::uint32_t>(c) << shiftOf(t->slotOf[k][a[c]]);
        }
        for (int k = 0; k < kCuts; ++k) {
            for (int g = 0; g < kGroups; ++g)
                sum[k] += t->moves[k][g][index[k][g]];
        }
    }
    int bound() const { return std::max(sum[0], sum[1]); }
    // Moves the tile on `from` into the empty cell; gives the change of the bound.
    int move(int from)
    {
        const int before = bound();
        const int tile = board[from];
        for (int k = 0; k < kCuts; ++k) {
            const int g = t->groupOf[k][tile];
            const int shift = shiftOf(t->slotOf[k][tile]);
            const std::uint32_t old = index[k][g];
            const std::uint32_t now = (old & ~(0xFU << shift)) | (static_cast<std::uint32_t>(empty) << shift);
            index[k][g] = now;
            sum[k] += t->moves[k][g][now] - t->moves[k][g][old];
        }
        board[empty] = tile;
        board[from] = kNoTile;
        empty = from;
        return bound() - before;
    }
};

// Iterative deepening A*: depth-first searches bounded by the moves made plus the bound, each
// bound the smallest that exceeded the last. With weight 10 (tenths) it finds a shortest
// solution; with a larger weight w the bound counts w/10 times, and the solution found is at
// most w/10 times as long as a shortest one, found sooner.
class ShortestSearch {
public:
    ShortestSearch(const Arrangement& start, std::optional<Clock::time_point> deadline, int weightTenths = 10)
        : m_position(start), m_deadline(deadline), m_weight(weightTenths)
    {
    }

    std::optional<std::vector<int>> run()
    {
        const int h = m_position.bound();
        int limit = h * m_weight;
        while (true) {
            const int next = search(0, h, -1, limit);
            if (next == kFound)
                return m_path;
            if (next == kOutOfTime)
                return std::nullopt;
            limit = next;
        }
    }

private:
    static constexpr int kFound = -1;
    static constexpr int kOutOfTime = -2;
    static constexpr int kCheckEvery = 4096;

    int search(int g, int h, int previousEmpty, int limit)
    {
        const int f = g * 10 + h * m_weight;
        if (f > limit)
            return f;
        if (h == 0)
            return kFound;
        if (m_deadline && ++m_nodes % kCheckEvery == 0 && Clock::now() > *m_deadline)
            return kOutOfTime;
        int smallest = std::numeric_limits<int>::max();
        const Graph& gr = graph();
        const int empty = m_position.empty;
        for (int k = 0; k < gr.count[empty]; ++k) {
            const int from = gr.next[empty][k];
            if (from == previousEmpty)
                continue;  // the move that would undo the last one
            const int change = m_position.move(from);
            m_path.push_back(from);
            const int result = search(g + 1, h + change, empty, limit);
            if (result == kFound)
                return kFound;
            m_path.pop_back();
            m_position.move(empty);
            if (result == kOutOfTime)
                return kOutOfTime;
            smallest = std::min(smallest, result);
        }
        return smallest;
    }

    Position m_position;
    std::optional<Clock::time_point> m_deadline;
    int m_weight;
    std::uint64_t m_nodes = 0;
    std::vector<int> m_path;
};

// Four bits a cell: the tile's number plus one, 0 for the empty cell.
using Key = std::uint64_t;
Key keyOf(const Arrangement& a)
{
    Key k = 0;
    for (int c = 0; c < kCellCount; ++c)
        k |= static_cast<Key>(a[c] + 1) << (4 * c);
    return k;
}
Arrangement arrangementOf(Key k)
{
    Arrangement a{};
    for (int c = 0; c < kCellCount; ++c)
        a[c] = static_cast<int>((k >> (4 * c)) & 0xF) - 1;
    return a;
}

// Weighted A* (moves + weight x bound): not always the shortest, but short and found fast.
// Gives up past `maxStates` states.
std::optional<std::vector<int>> weightedSearch(const Arrangement& start, double weight, std::size_t maxStates)
{
    struct Node {
        double f;
        int g;
        Key key;
        bool operator>(const Node& o) const { return f > o.f || (f == o.f && g < o.g); }
    };
    struct Seen {
        Key parent;
        int from;
        int g;
    };
    std::unordered_map<Key, Seen> seen;
    std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
    const Key startKey = keyOf(start);
    seen[startKey] = {startKey, -1, 0};
    open.push({weight * Position(start).bound(), 0, startKey});
    const Graph& gr = graph();
    while (!open.empty()) {
        const Node n = open.top();
        open.pop();
        if (seen[n.key].g < n.g)
            continue;
        Position p(arrangementOf(n.key));
        if (p.bound() == 0) {
            std::vector<int> path;
            for (Key k = n.key; k != startKey; k = seen[k].parent)
                path.push_back(seen[k].from);
            std::reverse(path.begin(), path.end());
            return path;
        }
        if (seen.size() > maxStates)
            return std::nullopt;
        const int empty = p.empty;
        for (int i = 0; i < gr.count[empty]; ++i) {
            const int from = gr.next[empty][i];
            Position q = p;
            q.move(from);
            const Key k = keyOf(q.board);
            const auto it = seen.find(k);
            if (it != seen.end() && it->second.g <= n.g + 1)
                continue;
            seen[k] = {n.key, from, n.g + 1};
            open.push({n.g + 1 + weight * q.bound(), n.g + 1, k});
        }
    }
    return std::nullopt;
}

} // namespace

Arrangement solvedArrangement()
{
    Arrangement a{};
    for (int c = 0; c < kCellCount; ++c)
        a[c] = c < kTileCount ? c : kNoTile;
    return a;
}

Solution solve(const Arrangement& start, std::optional<std::chrono::milliseconds> budget)
{
    assert(std::count(start.begin(), start.end(), kNoTile) == 1);
    std::optional<Clock::time_point> deadline;
    if (budget)
        deadline = Clock::now() + *budget * 5 / 8;
    tables();
    if (auto shortest = ShortestSearch(start, deadline).run())
        return {std::move(*shortest), true};
    // Out of time for the shortest: one at most half again as long (in practice within a
    // tenth, mostly), in the rest of the budget.
    constexpr int kNearlyShortest = 15;
    if (auto near = ShortestSearch(start, Clock::now() + *budget * 3 / 8, kNearlyShortest).run())
        return {std::move(*near), false};
    // Still out of time: ever greedier weighted searches until one finds a way within its room.
    constexpr std::size_t kMaxStates = 2'000'000;
    for (const double weight : {2.0, 3.0, 5.0, 10.0}) {
        if (auto path = weightedSearch(start, weight, kMaxStates))
            return {std::move(*path), false};
    }
    // Never reached in practice; a plain search without a deadline always ends.
    return {*ShortestSearch(start, std::nullopt).run(), true};
}

std::optional<Arrangement> play(const Arrangement& start, const std::vector<int>& fromCells)
{
    Arrangement a = start;
    for (const int from : fromCells) {
        const auto empty = std::find(a.begin(), a.end(), kNoTile) - a.begin();
        const int e = static_cast<int>(empty);
        if (from < 0 || from >= kCellCount || !(from == e - 1 || from == e + 1 || from == e - kGridSide
                                                 || from == e + kGridSide))
            return std::nullopt;
        std::swap(a[static_cast<std::size_t>(from)], a[static_cast<std::size_t>(e)]);
    }
    return a;
}

} // namespace board
