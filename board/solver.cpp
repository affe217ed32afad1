#include "board/solver.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <ctime>
#include <limits>
#include <mutex>
#include <queue>
#include <thread>
#include <unordered_map>

namespace board {

using namespace packed;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

// When a search ends: at a CPU time of its thread, at a time of the wall clock, or when told.
struct Deadline {
    std::optional<nanoseconds> cpuEnd;  // of the thread that checks it
    std::optional<Clock::time_point> wallEnd;
    const std::atomic<bool>* stop = nullptr;

    static Deadline after(const SearchLimits& limits)
    {
        return {limits.cpu ? std::optional(threadCpuTime() + *limits.cpu) : std::nullopt, limits.wallEnd, limits.stop};
    }
    bool passed() const
    {
        return (stop && stop->load(std::memory_order_relaxed)) || (wallEnd && Clock::now() > *wallEnd)
               || (cpuEnd && threadCpuTime() > *cpuEnd);
    }
    // The same deadline for the calling thread, given the CPU time `left` to another one.
    Deadline onThisThread(nanoseconds left) const
    {
        Deadline d = *this;
        if (cpuEnd)
            d.cpuEnd = threadCpuTime() + left;
        return d;
    }
    nanoseconds cpuLeft() const { return cpuEnd ? std::max(nanoseconds(0), *cpuEnd - threadCpuTime()) : nanoseconds(0); }
};

// The move rule as a graph: each cell's neighbours.
struct Graph {
    std::array<std::array<int, 4>, kCellCount> next{};
    std::array<int, kCellCount> count{};
    constexpr Graph()
    {
        for (int c = 0; c < kCellCount; ++c) {
            for (const int step : kNeighbourSteps) {
                if (areNeighbours(c, c + step))
                    next[c][count[c]++] = c + step;
            }
        }
    }
};
constexpr Graph kGraph;
constexpr const Graph& graph() { return kGraph; }

// Each tile's group and place in it, cut by cut.
struct Membership {
    std::array<std::array<int, kTileCount>, kCuts> groupOf{};
    std::array<std::array<int, kTileCount>, kCuts> slotOf{};
    constexpr Membership()
    {
        for (int c = 0; c < kCuts; ++c) {
            for (int g = 0; g < kGroups; ++g) {
                for (int s = 0; s < kGroupTiles[c][g].size; ++s) {
                    groupOf[c][kGroupTiles[c][g].tiles[s]] = g;
                    slotOf[c][kGroupTiles[c][g].tiles[s]] = s;
                }
            }
        }
    }
};
constexpr Membership kMembership;

// What each cell's digit of a placement's rank weighs: the product of the radices after it.
constexpr std::array<std::int64_t, kMaxGroupSize> weightsOfDigits(int size)
{
    std::array<std::int64_t, kMaxGroupSize> w{};
    for (int i = 0; i < size; ++i) {
        w[static_cast<std::size_t>(i)] = 1;
        for (int k = i + 1; k < size; ++k)
            w[static_cast<std::size_t>(i)] *= kCellCount - k;
    }
    return w;
}
constexpr std::array<std::int64_t, kMaxGroupSize> kSixWeights = weightsOfDigits(6);
constexpr std::array<std::int64_t, kMaxGroupSize> kThreeWeights = weightsOfDigits(3);

struct Position {
    std::span<const std::uint8_t> t;  // empty: the plain distances
    Board board{};
    int empty = 0;
    std::array<std::array<std::array<int, kMaxGroupSize>, kGroups>, kCuts> cells{};
    std::array<std::array<std::int64_t, kGroups>, kCuts> ranks{};
    std::array<std::array<int, kGroups>, kCuts> counts{};  // each group's moves beyond its tiles' distances
    std::array<int, kCuts> sum{};  // of those, cut by cut
    int distanceSum = 0;  // every tile's moves from its cell to its home

    // One search keeps to the tables it started with, given meanwhile or not.
    Position(const Board& a, std::span<const std::uint8_t> tables) : t(tables), board(a)
    {
        for (int c = 0; c < kCellCount; ++c) {
            if (a[c] == kNoTile) {
                empty = c;
                continue;
            }
            distanceSum += distances().between[a[c]][c];
            for (int k = 0; k < kCuts; ++k)
                cells[k][kMembership.groupOf[k][a[c]]][kMembership.slotOf[k][a[c]]] = c;
        }
        if (t.empty())
            return;
        for (int k = 0; k < kCuts; ++k) {
            for (int g = 0; g < kGroups; ++g) {
                ranks[k][g] = static_cast<std::int64_t>(rankOf(cells[k][g], kGroupTiles[k][g].size));
                counts[k][g] = lookUp(k, g);
                sum[k] += counts[k][g];
            }
        }
    }
    int lookUp(int cut, int group) const
    {
        return entryAt(t, entryOf(cut, group, ranks[cut][group]));
    }
    int bound() const { return !t.empty() ? distanceSum + *std::max_element(sum.begin(), sum.end()) : distanceSum; }
    // Moves the tile on `from` into the empty cell; gives the change of the bound.
    int move(int from)
    {
        const int before = bound();
        Step step = stepFor(from);
        lookUp(step);
        take(step);
        return bound() - before;
    }
    // A move looked at before it is made: the ranks of the moved tile's groups after it (which
    // stepFor works out and asks the memory for), then their entries and the bound after it
    // (which lookUp reads).
    struct Step {
        int from;
        int tile;
        std::array<std::int64_t, kCuts> rank;
        std::array<int, kCuts> count;
        int bound;
    };
    Step stepFor(int from) const
    {
        Step step{from, board[from], {}, {}, 0};
        if (t.empty())
            return step;
        for (int k = 0; k < kCuts; ++k) {
            const int g = kMembership.groupOf[k][step.tile];
            step.rank[k] = rankAfter(k, g, kMembership.slotOf[k][step.tile], from, empty);
#if defined(__GNUC__)
            __builtin_prefetch(t.data() + byteOf(entryOf(k, g, step.rank[k])));
#endif
        }
        return step;
    }
    void lookUp(Step& step) const
    {
        const int tile = step.tile;
        step.bound = distanceSum + distances().between[tile][empty] - distances().between[tile][step.from];
        if (t.empty())
            return;
        int most = 0;
        for (int k = 0; k < kCuts; ++k) {
            const int g = kMembership.groupOf[k][tile];
            step.count[k] = entryAt(t, entryOf(k, g, step.rank[k]));
            most = std::max(most, sum[k] - counts[k][g] + step.count[k]);
        }
        step.bound += most;
    }
    // Makes the move looked up.
    void take(const Step& step)
    {
        const int tile = step.tile;
        if (!t.empty()) {
            for (int k = 0; k < kCuts; ++k) {
                const int g = kMembership.groupOf[k][tile];
                ranks[k][g] = step.rank[k];
                cells[k][g][static_cast<std::size_t>(kMembership.slotOf[k][tile])] = empty;
                sum[k] += step.count[k] - counts[k][g];
                counts[k][g] = step.count[k];
            }
        }
        distanceSum += distances().between[tile][empty] - distances().between[tile][step.from];
        board[empty] = tile;
        board[step.from] = kNoTile;
        empty = step.from;
    }
    // What a move changes of the bound's state, to be put back after the move's subtree:
    // cheaper than moving the tile back, which would look its entries up again.
    struct Saved {
        std::array<std::int64_t, kCuts> rank;
        std::array<int, kCuts> count;
        std::array<int, kCuts> sum;
        int distanceSum;
    };
    Saved saveFor(int from) const
    {
        Saved s{{}, {}, sum, distanceSum};
        const int tile = board[from];
        for (int k = 0; k < kCuts; ++k) {
            const int g = kMembership.groupOf[k][tile];
            s.rank[k] = ranks[k][g];
            s.count[k] = counts[k][g];
        }
        return s;
    }
    // Takes back the move of the tile on `from` into `to` (saved by saveFor before it).
    void takeBack(int from, int to, const Saved& s)
    {
        const int tile = board[to];
        for (int k = 0; k < kCuts; ++k) {
            const int g = kMembership.groupOf[k][tile];
            ranks[k][g] = s.rank[k];
            counts[k][g] = s.count[k];
            cells[k][g][static_cast<std::size_t>(kMembership.slotOf[k][tile])] = from;
        }
        sum = s.sum;
        distanceSum = s.distanceSum;
        board[from] = tile;
        board[to] = kNoTile;
        empty = to;
    }
    // The group's rank after its tile in `slot` goes from cell a to the free cell b. Only the
    // group's cells strictly between a and b change a digit: none for a move along a row,
    // three cells to look at for one up or down.
    std::int64_t rankAfter(int cut, int group, int slot, int a, int b) const
    {
        const int size = kGroupTiles[cut][group].size;
        const auto& weights = size == 6 ? kSixWeights : kThreeWeights;
        const std::array<int, kMaxGroupSize>& cs = cells[cut][group];
        const int sign = b > a ? 1 : -1;
        std::int64_t digit = b - a;
        std::int64_t change = 0;
        if (b - a != 1 && a - b != 1) {
            const int lo = std::min(a, b);
            const int hi = std::max(a, b);
            for (int j = 0; j < size; ++j) {
                const int c = cs[static_cast<std::size_t>(j)];
                if (c > lo && c < hi) {
                    if (j < slot)
                        digit -= sign;
                    else
                        change += sign * weights[static_cast<std::size_t>(j)];
                }
            }
        }
        return ranks[cut][group] + digit * weights[static_cast<std::size_t>(slot)] + change;
    }
};

// Iterative deepening A*: depth-first searches bounded by the moves made plus the bound, each
// bound the smallest that exceeded the last. With weight 10 (tenths) it finds a shortest
// solution; with a larger weight w the bound counts w/10 times, and the solution found is at
// most w/10 times as long as a shortest one, found sooner.
class ShortestSearch {
public:
    ShortestSearch(const Board& start, std::span<const std::uint8_t> tables, Deadline deadline, int weightTenths = 10)
        : m_position(start, tables), m_deadline(deadline), m_weight(weightTenths)
    {
    }

    // A solution, or none when the deadline passed first or when (weight 10 only) no solution
    // shorter than `knownLength` moves exists; noneShorterThan then tells which.
    // With `shared`, each bound's search is shared between this thread and one more.
    std::optional<std::vector<int>> run(int knownLength = std::numeric_limits<int>::max(), bool shared = false)
    {
        const int h = m_position.bound();
        int limit = h * m_weight;
        while (true) {
            if (m_weight == 10 && limit / 10 >= knownLength) {
                m_noneShorter = true;
                return std::nullopt;
            }
            const int next = shared && h > 0 ? searchShared(h, limit) : search(0, h, -1, limit);
            if (next == kFound)
                return m_path;
            if (next == kOutOfTime)
                return std::nullopt;
            limit = next;
        }
    }
    bool noneShorterThan(int knownLength) const
    {
        return m_noneShorter && knownLength != std::numeric_limits<int>::max();
    }

private:
    static constexpr int kFound = -1;
    static constexpr int kOutOfTime = -2;
    static constexpr int kCheckEvery = 4096;

    // One bound's search, the subtrees below the first two moves shared out between two
    // threads, each searched by a search of its own on the board those moves give. Where no
    // second thread can be made, this thread searches them all.
    int searchShared(int h, int limit)
    {
        const Graph& gr = graph();
        const int start = m_position.empty;
        int smallest = std::numeric_limits<int>::max();
        std::vector<std::array<int, 2>> subtrees;
        for (int i = 0; i < gr.count[start]; ++i) {
            const int first = gr.next[start][i];
            Position after = m_position;
            const int h1 = h + after.move(first);
            if (10 + h1 * m_weight > limit) {
                smallest = std::min(smallest, 10 + h1 * m_weight);
                continue;
            }
            if (h1 == 0) {
                m_path = {first};
                return kFound;
            }
            for (int j = 0; j < gr.count[first]; ++j) {
                if (gr.next[first][j] != start)
                    subtrees.push_back({first, gr.next[first][j]});
            }
        }
        const nanoseconds cpuLeft = m_deadline.cpuLeft();
        std::atomic<std::size_t> nextSubtree{0};
        std::atomic<bool> over{false};
        std::mutex lock;
        std::optional<std::vector<int>> found;
        bool outOfTime = false;
        const auto work = [&](const Deadline& deadline) {
            int least = std::numeric_limits<int>::max();
            while (!over.load()) {
                const std::size_t k = nextSubtree++;
                if (k >= subtrees.size())
                    break;
                ShortestSearch sub(m_position.board, m_position.t, deadline, m_weight);
                sub.m_abandon = &over;
                int hh = h + sub.m_position.move(subtrees[k][0]);
                hh += sub.m_position.move(subtrees[k][1]);
                sub.m_path = {subtrees[k][0], subtrees[k][1]};
                const int result = sub.search(2, hh, subtrees[k][0], limit);
                const std::lock_guard guard(lock);
                if (result == kFound) {
                    if (!found)
                        found = sub.m_path;
                    over = true;
                } else if (result == kOutOfTime) {
                    outOfTime = outOfTime || !found;
                    over = true;
                } else {
                    least = std::min(least, result);
                }
            }
            return least;
        };
        int otherLeast = std::numeric_limits<int>::max();
        std::thread other;
        try {
            other = std::thread([&] { otherLeast = work(m_deadline.onThisThread(cpuLeft)); });
        } catch (const std::system_error&) {
        }
        const int mine = work(m_deadline);
        if (other.joinable()) {
            // The wait for the other thread's last subtree counts as this thread's time: the
            // answer's search is never longer than its budget for want of CPU of its own.
            const Clock::time_point waitFrom = Clock::now();
            other.join();
            if (m_deadline.cpuEnd)
                *m_deadline.cpuEnd -= Clock::now() - waitFrom;
        }
        if (found) {
            m_path = std::move(*found);
            return kFound;
        }
        if (outOfTime)
            return kOutOfTime;
        return std::min({smallest, mine, otherLeast});
    }

    int search(int g, int h, int previousEmpty, int limit)
    {
        const int f = g * 10 + h * m_weight;
        if (f > limit)
            return f;
        if (h == 0)
            return kFound;
        if (++m_nodes % kCheckEvery == 0
            && ((m_abandon && m_abandon->load()) || m_deadline.passed()))
            return kOutOfTime;
        int smallest = std::numeric_limits<int>::max();
        const Graph& gr = graph();
        const int empty = m_position.empty;
        // The moves, but the one that would undo the last; their entries asked for at once,
        // so that they arrive while the first is looked at.
        std::array<Position::Step, 4> steps;
        int count = 0;
        for (int k = 0; k < gr.count[empty]; ++k) {
            if (gr.next[empty][k] != previousEmpty)
                steps[static_cast<std::size_t>(count++)] = m_position.stepFor(gr.next[empty][k]);
        }
        for (int k = 0; k < count; ++k) {
            Position::Step& step = steps[static_cast<std::size_t>(k)];
            m_position.lookUp(step);
            const int childF = (g + 1) * 10 + step.bound * m_weight;
            if (childF > limit) {  // over the bound: not made at all
                smallest = std::min(smallest, childF);
                continue;
            }
            const int from = step.from;
            const Position::Saved saved = m_position.saveFor(from);
            m_position.take(step);
            m_path.push_back(from);
            const int result = search(g + 1, step.bound, empty, limit);
            if (result == kFound)
                return kFound;
            m_path.pop_back();
            m_position.takeBack(from, empty, saved);
            if (result == kOutOfTime)
                return kOutOfTime;
            smallest = std::min(smallest, result);
        }
        return smallest;
    }

    Position m_position;
    Deadline m_deadline;
    int m_weight;
    bool m_noneShorter = false;
    const std::atomic<bool>* m_abandon = nullptr;  // set: another search ended the bound's search
    std::uint64_t m_nodes = 0;
    std::vector<int> m_path;
};

// Four bits a cell: the tile's number plus one, 0 for the empty cell.
using Key = std::uint64_t;
Key keyOf(const Board& a)
{
    Key k = 0;
    for (int c = 0; c < kCellCount; ++c)
        k |= static_cast<Key>(a[c] + 1) << (4 * c);
    return k;
}
Board arrangementOf(Key k)
{
    Board a{};
    for (int c = 0; c < kCellCount; ++c)
        a[c] = static_cast<int>((k >> (4 * c)) & 0xF) - 1;
    return a;
}

// Weighted A* (moves + weight x bound): not always the shortest, but short and found fast.
// Gives up past `maxStates` states.
std::optional<std::vector<int>> weightedSearch(const Board& start, std::span<const std::uint8_t> tables, double weight,
                                               std::size_t maxStates)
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
    open.push({weight * Position(start, tables).bound(), 0, startKey});
    const Graph& gr = graph();
    while (!open.empty()) {
        const Node n = open.top();
        open.pop();
        if (seen[n.key].g < n.g)
            continue;
        Position p(arrangementOf(n.key), tables);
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

Board solvedBoard()
{
    Board a{};
    for (int c = 0; c < kCellCount; ++c)
        a[c] = c < kTileCount ? c : kNoTile;
    return a;
}

namespace {

// First a way at most half again as long as the shortest (in practice within a tenth,
// mostly), usually found in a few milliseconds, by the deadline `nearBy` (handed to `found`);
// then the search for the shortest, by the deadline `shortestBy` gives as it starts (`shared`:
// on two threads). Once that search has shown that nothing shorter than the way in hand
// exists, that way is a shortest one. The first way, not proven, when the shortest search ran
// out of time; none when both did.
std::optional<Solution> shortestAfterNear(const Board& start, std::span<const std::uint8_t> tables, const Deadline& nearBy,
                                          const std::function<Deadline()>& shortestBy, bool shared,
                                          const std::function<void(const Solution&)>& found = {})
{
    constexpr int kNearlyShortest = 15;
    std::optional<std::vector<int>> near = ShortestSearch(start, tables, nearBy, kNearlyShortest).run();
    if (near && found)
        found({*near, false});
    const int known = near ? static_cast<int>(near->size()) : std::numeric_limits<int>::max();
    ShortestSearch shortest(start, tables, shortestBy());
    if (auto path = shortest.run(known, shared))
        return Solution{std::move(*path), true};
    if (near)
        return Solution{std::move(*near), shortest.noneShorterThan(known)};
    return std::nullopt;
}

} // namespace

Solution solve(const Board& start, std::optional<std::chrono::milliseconds> budget)
{
    assert(std::count(start.begin(), start.end(), kNoTile) == 1);
    const std::span<const std::uint8_t> tables = packed::given();
    if (!budget)
        return {*ShortestSearch(start, tables, {}).run(), true};
    const Clock::time_point wallEnd = Clock::now() + kHintWallLimit;
    const nanoseconds quarter = *budget / 4;
    const auto within = [wallEnd](nanoseconds cpu) { return Deadline::after({cpu, wallEnd, nullptr}); };
    // A quarter of the budget at most for the first way, the rest for the shortest.
    const nanoseconds cpuStart = threadCpuTime();
    const auto rest = [&] { return within(std::max(nanoseconds(0), *budget - (threadCpuTime() - cpuStart))); };
    if (std::optional<Solution> found = shortestAfterNear(start, tables, within(quarter), rest, true))
        return std::move(*found);
    // Out of time for both: ever greedier searches until one finds a way within its room.
    constexpr int kGreedy = 30;
    if (auto path = ShortestSearch(start, tables, Deadline::after({quarter, Clock::now() + quarter, nullptr}), kGreedy).run())
        return {std::move(*path), false};
    constexpr std::size_t kMaxStates = 2'000'000;
    for (const double weight : {2.0, 3.0, 5.0, 10.0}) {
        if (auto path = weightedSearch(start, tables, weight, kMaxStates))
            return {std::move(*path), false};
    }
    // Never reached in practice; a plain search without a deadline always ends.
    return {*ShortestSearch(start, tables, {}).run(), true};
}

std::optional<Solution> searchAhead(const Board& start, const SearchLimits& limits,
                                    const std::function<void(const Solution&)>& found)
{
    assert(std::count(start.begin(), start.end(), kNoTile) == 1);
    const Deadline deadline = Deadline::after(limits);
    std::optional<Solution> way =
        shortestAfterNear(start, packed::given(), deadline, [&deadline] { return deadline; }, false, found);
    return way && way->optimal ? way : std::nullopt;
}

nanoseconds threadCpuTime()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return std::chrono::seconds(t.tv_sec) + nanoseconds(t.tv_nsec);
#endif
    return std::chrono::duration_cast<nanoseconds>(Clock::now().time_since_epoch());
}

std::optional<Board> play(const Board& start, const std::vector<int>& fromCells)
{
    Board a = start;
    for (const int from : fromCells) {
        const int empty = emptyCellOf(a);
        if (!areNeighbours(from, empty))
            return std::nullopt;
        std::swap(a[static_cast<std::size_t>(from)], a[static_cast<std::size_t>(empty)]);
    }
    return a;
}

int lowerBound(const Board& board) { return Position(board, packed::given()).bound(); }

} // namespace board
