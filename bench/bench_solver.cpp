// The solver over 200 random arrangements from a fixed seed: the tables as the program gets
// them (unpacked from what it carries, on a thread of their own, while the first hint is
// asked at once, as a player who deals and presses H at once asks it), solve time
// (median, 95th and 99th percentile, worst) and solution length (median, worst) with and
// without the hint's time budget, the share solved optimally, and how many of the hint's
// first moves lie on a shortest way home (checked against the unbudgeted solver).
//   bench_solver [COUNT]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "app/hint.h"
#include "board/solver.h"
#include "memory.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

// The hint's budget, as the window uses it.
constexpr std::chrono::milliseconds kHintBudget = board::kHintBudget;

struct Run {
    std::vector<double> ms;
    std::vector<int> lengths;
    std::vector<int> first;      // the solution's first move, -1 for none
    std::vector<bool> claimedShortest;  // each solution's own claim
    int optimal = 0;
};

double at(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
}

Run measure(const std::vector<board::Board>& all, std::optional<std::chrono::milliseconds> budget)
{
    Run r;
    for (const auto& a : all) {
        const auto t0 = std::chrono::steady_clock::now();
        const board::Solution s = board::solve(a, budget);
        r.ms.push_back(Ms(std::chrono::steady_clock::now() - t0).count());
        r.lengths.push_back(static_cast<int>(s.fromCells.size()));
        r.optimal += s.optimal;
        r.claimedShortest.push_back(s.optimal);
        r.first.push_back(s.fromCells.empty() ? -1 : s.fromCells.front());
        const auto end = board::play(a, s.fromCells);
        if (!end || *end != board::solvedBoard()) {
            std::printf("WRONG: a solution that is illegal or does not end solved\n");
            std::exit(1);
        }
    }
    return r;
}

void print(const char* name, const Run& r)
{
    std::vector<double> len(r.lengths.begin(), r.lengths.end());
    std::printf("%-18s time ms: median %7.1f  p95 %7.1f  p99 %7.1f  worst %8.1f | length: median %4.0f  worst %3.0f | "
                "optimal %d/%zu\n",
                name, at(r.ms, 0.5), at(r.ms, 0.95), at(r.ms, 0.99), at(r.ms, 1.0), at(len, 0.5), at(len, 1.0),
                r.optimal, r.ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    std::mt19937 random(20261218);
    std::vector<board::Board> all;
    for (int i = 0; i < count; ++i) {
        board::Board a = board::solvedBoard();
        std::shuffle(a.begin(), a.end(), random);
        all.push_back(a);
    }
    // Start-up: the tables' unpacking starts; the first hint is asked at once.
    const double residentBefore = (double(memory::residentKb()) / 1024);
    const auto t0 = std::chrono::steady_clock::now();
    double unpackMs = 0;
    bool unpacked = false;
    std::thread unpacking([&] {
        unpacked = installCarriedTables();
        unpackMs = Ms(std::chrono::steady_clock::now() - t0).count();
    });
    const board::Solution first = board::solve(all.front(), kHintBudget);
    const double firstMs = Ms(std::chrono::steady_clock::now() - t0).count();
    const bool firstHadTables = board::solverReady();
    unpacking.join();
    if (!unpacked) {
        std::printf("WRONG: the program's tables could not be unpacked\n");
        return 1;
    }
    std::printf("tables unpacked in %.1f ms on their own thread; resident +%.1f MB\n", unpackMs,
                (double(memory::residentKb()) / 1024) - residentBefore);
    std::printf("first hint, asked as the unpacking starts: %.1f ms (%s the tables; %zu moves; budget 100 ms: %s)\n",
                firstMs, firstHadTables ? "with" : "before", first.fromCells.size(), firstMs <= 100 ? "within" : "OVER");
    const Run budgeted = measure(all, kHintBudget);
    print("hint (budgeted)", budgeted);
    const Run full = measure(all, std::nullopt);
    print("without budget", full);

    // A first move is on a shortest way when the board it leaves is one move nearer.
    int onShortest = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (budgeted.claimedShortest[i]) {
            ++onShortest;
            continue;
        }
        const board::Board next = *board::play(all[i], {budgeted.first[i]});
        onShortest += static_cast<int>(board::solve(next).fromCells.size()) + 1 == full.lengths[i];
    }
    double worstRatio = 1.0;
    int within = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double ratio = static_cast<double>(budgeted.lengths[i]) / full.lengths[i];
        worstRatio = std::max(worstRatio, ratio);
        within += ratio <= 1.1;
    }
    const double p99 = at(budgeted.ms, 0.99);
    std::printf("budgeted length / optimal: worst %.3f, within 1.1x: %d/%zu\n", worstRatio, within, all.size());
    std::printf("hint's first move on a shortest way: %d/%zu (budget 194/200: %s)\n", onShortest, all.size(),
                onShortest * 200 >= 194 * static_cast<int>(all.size()) ? "within" : "OVER");
    std::printf("hint time p99 %.1f ms (budget 70 ms: %s)\n", p99, p99 <= 70 ? "within" : "OVER");
    return 0;
}
