// The solver over 200 random arrangements from a fixed seed: solve time (median, 95th
// percentile, worst) and solution length (median, worst) with and without the hint's time
// budget, and the share solved optimally.
//   bench_solver [COUNT]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "board/solver.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

// The hint's budget, as the window uses it.
constexpr std::chrono::milliseconds kHintBudget{80};

struct Run {
    std::vector<double> ms;
    std::vector<int> lengths;
    int optimal = 0;
};

double at(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
}

Run measure(const std::vector<board::Arrangement>& all, std::optional<std::chrono::milliseconds> budget)
{
    Run r;
    for (const auto& a : all) {
        const auto t0 = std::chrono::steady_clock::now();
        const board::Solution s = board::solve(a, budget);
        r.ms.push_back(Ms(std::chrono::steady_clock::now() - t0).count());
        r.lengths.push_back(static_cast<int>(s.fromCells.size()));
        r.optimal += s.optimal;
        const auto end = board::play(a, s.fromCells);
        if (!end || *end != board::solvedArrangement()) {
            std::printf("WRONG: a solution that is illegal or does not end solved\n");
            std::exit(1);
        }
    }
    return r;
}

void print(const char* name, const Run& r)
{
    std::vector<double> len(r.lengths.begin(), r.lengths.end());
    std::printf("%-18s time ms: median %7.1f  p95 %7.1f  worst %8.1f | length: median %4.0f  worst %3.0f | optimal %d/%zu\n",
                name, at(r.ms, 0.5), at(r.ms, 0.95), at(r.ms, 1.0), at(len, 0.5), at(len, 1.0), r.optimal,
                r.ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    std::mt19937 random(20261218);
    std::vector<board::Arrangement> all;
    for (int i = 0; i < count; ++i) {
        board::Arrangement a = board::solvedArrangement();
        std::shuffle(a.begin(), a.end(), random);
        all.push_back(a);
    }
    const auto t0 = std::chrono::steady_clock::now();
    board::solve(board::solvedArrangement());
    std::printf("tables built in %.1f ms\n", Ms(std::chrono::steady_clock::now() - t0).count());

    const Run budgeted = measure(all, kHintBudget);
    print("with 80 ms budget", budgeted);
    const Run full = measure(all, std::nullopt);
    print("without budget", full);

    double worstRatio = 1.0;
    int within = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double ratio = static_cast<double>(budgeted.lengths[i]) / full.lengths[i];
        worstRatio = std::max(worstRatio, ratio);
        within += ratio <= 1.1;
    }
    const double p95 = at(budgeted.ms, 0.95);
    std::printf("budgeted length / optimal: worst %.3f, within 1.1x: %d/%zu (budget 1.1x: %s)\n", worstRatio,
                within, all.size(), worstRatio <= 1.1 ? "within" : "OVER");
    std::printf("hint time p95 %.1f ms (budget 100 ms: %s)\n", p95, p95 <= 100 ? "within" : "OVER");
    return 0;
}
