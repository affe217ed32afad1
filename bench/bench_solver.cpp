// The solver over 200 random arrangements from a fixed seed: the tables as the program gets
// them (unpacked from what it carries, on a thread of their own, while the first hint is
// asked at once, as a player who deals and presses H at once asks it), solve time
// (median, 95th and 99th percentile, worst) and solution length (median, worst) with and
// without the hint's time budget, the share solved optimally, and how many of the hint's
// first moves lie on a shortest way home (checked against the unbudgeted solver). Then the
// search ahead as the program runs it (SearchAhead, from each arrangement as a deal starts
// it, at the lowest priority), with H pressed at once, 1 s and 5 s after the deal: how many
// first moves lie on a shortest way, the CPU the searches took and the time until the
// process is idle again.
//   bench_solver [COUNT]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "app/hint.h"
#include "app/searchahead.h"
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

double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000) + (double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000);
}

// The search ahead from one deal: when its proven way came (ms after the deal), its length,
// the CPU the process took meanwhile, and the hint's answer asked at once beside it.
struct Ahead {
    double provenMs = -1;  // none within the search's own limit
    int length = -1;
    double cpuMs = 0;
    board::Solution atOnce;
};

Ahead searchAhead(const board::Board& a)
{
    SearchAhead ahead(nullptr);
    Ahead r;
    QEventLoop loop;
    QElapsedTimer clock;
    QObject::connect(&ahead, &SearchAhead::proven, &loop, [&](const board::Board&, const board::Solution& way) {
        r.provenMs = double(clock.nsecsElapsed()) / 1e6;
        r.length = static_cast<int>(way.fromCells.size());
        loop.quit();
    });
    const double cpu0 = processCpuMs();
    clock.start();
    ahead.start(a);
    r.atOnce = board::solve(a, kHintBudget);  // H at once, on the main thread
    // Ended: proven, or past its own CPU limit (then its thread ends unseen).
    QTimer::singleShot(std::chrono::seconds(SearchAhead::kCpuLimit) + std::chrono::seconds(5), &loop, &QEventLoop::quit);
    if (r.provenMs < 0)
        loop.exec();
    r.cpuMs = processCpuMs() - cpu0;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    // The search ahead from each deal, to its end; the lengths it proves are the shortest.
    std::vector<Ahead> aheads;
    Run full;
    for (const auto& a : all) {
        aheads.push_back(searchAhead(a));
        const Ahead& r = aheads.back();
        full.ms.push_back(r.provenMs < 0 ? 1e9 : r.provenMs);
        full.lengths.push_back(r.length >= 0 ? r.length : static_cast<int>(board::solve(a).fromCells.size()));
        full.optimal += r.length >= 0;
    }
    print("search ahead", full);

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
    // H at a time after the deal: the proven way if it came by then, else the answer within
    // the budget (asked at once beside the search; a budget of CPU time gives the same later).
    const auto firstOnShortest = [&](std::size_t i, const board::Solution& s) {
        if (s.fromCells.empty())
            return full.lengths[i] == 0;
        if (s.optimal)
            return static_cast<int>(s.fromCells.size()) == full.lengths[i];
        const board::Board next = *board::play(all[i], {s.fromCells.front()});
        return static_cast<int>(board::solve(next).fromCells.size()) + 1 == full.lengths[i];
    };
    std::vector<bool> budgetedRight(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        budgetedRight[i] = firstOnShortest(i, aheads[i].atOnce);
    for (const double afterMs : {0.0, 100.0, 1000.0, 5000.0}) {
        int right = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            right += (aheads[i].provenMs >= 0 && aheads[i].provenMs <= afterMs) || budgetedRight[i];
        const int goal = afterMs >= 5000 ? 199 : afterMs >= 1000 ? 197 : afterMs == 0 ? 188 : 0;
        std::printf("H %4.1f s after the deal: first move on a shortest way %d/%zu", afterMs / 1000, right, all.size());
        if (goal > 0)
            std::printf(" (goal %d/200: %s)", goal, right * 200 >= goal * static_cast<int>(all.size()) ? "within" : "OVER");
        std::printf("\n");
    }
    std::vector<double> cpu;
    std::vector<double> idle;
    for (const Ahead& r : aheads) {
        cpu.push_back(r.cpuMs);
        idle.push_back(r.provenMs < 0 ? 1e9 : r.provenMs);
    }
    std::printf("search ahead, CPU of the process per deal ms: median %.1f  p90 %.1f  p99 %.1f  worst %.1f\n", at(cpu, 0.5),
                at(cpu, 0.9), at(cpu, 0.99), at(cpu, 1.0));
    std::printf("idle again after the deal ms: median %.1f  p90 %.1f  p99 %.1f  worst %.1f\n", at(idle, 0.5),
                at(idle, 0.9), at(idle, 0.99), at(idle, 1.0));
    {
        const double cpu0 = processCpuMs();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        std::printf("CPU over 2 s once every search has ended: %.1f ms\n", processCpuMs() - cpu0);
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
    std::printf("hint's first move on a shortest way, with no search ahead: %d/%zu\n", onShortest, all.size());
    std::printf("hint time p99 %.1f ms (budget 70 ms: %s)\n", p99, p99 <= 70 ? "within" : "OVER");
    return 0;
}
