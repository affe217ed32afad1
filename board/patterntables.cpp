#include "board/patterntables.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <system_error>
#include <thread>

namespace board {

using namespace packed;

namespace {

// Sets of cells as bits, cell c as bit c. The cells next to a set: its bits shifted by each
// neighbour step, which is the move rule exactly (no row test, so 3 and 4 meet).
constexpr std::uint32_t kAllCells = (1U << kCellCount) - 1;
constexpr std::uint32_t cellsNextTo(std::uint32_t cells)
{
    return ((cells << 1) | (cells >> 1) | (cells << kGridSide) | (cells >> kGridSide)) & kAllCells;
}
// The cells the empty cell can reach from `cell` over `open` cells (cell among them).
std::uint32_t regionOf(int cell, std::uint32_t open)
{
    std::uint32_t region = 1U << cell;
    while (true) {
        const std::uint32_t grown = (region | cellsNextTo(region)) & open;
        if (grown == region)
            return region;
        region = grown;
    }
}
int lowestCell(std::uint32_t cells) { return std::countr_zero(cells); }

constexpr std::uint8_t kUnknown = 0xFF;

void setEntry(std::vector<std::uint8_t>& bytes, std::size_t entry, int value)
{
    std::uint8_t& pair = bytes[byteOf(entry)];
    pair = entry % 2 != 0 ? static_cast<std::uint8_t>((pair & 0x0F) | value << 4)
                          : static_cast<std::uint8_t>((pair & 0xF0) | value);
}

// The tables given, kept for the rest of the run.
struct Tables {
    std::span<const std::uint8_t> bytes;
    std::shared_ptr<const void> owner;
};
std::atomic<const Tables*> g_tables{nullptr};

std::vector<std::uint8_t> buildTable(std::span<const int> tiles, const std::atomic<bool>* stop);

} // namespace

std::size_t patternTablesSize() { return kPackedBytes; }

std::vector<std::uint8_t> buildPatternTables(unsigned threads)
{
    std::vector<std::uint8_t> packed(kPackedBytes, 0);
    std::atomic<int> nextGroup{0};
    const auto work = [&] {
        for (int job = nextGroup++; job < kCuts * kGroups; job = nextGroup++) {
            const int cut = job / kGroups;
            const int group = job % kGroups;
            const GroupTiles& g = kGroupTiles[cut][group];
            const std::vector<std::uint8_t> table =
                buildTable(std::span(g.tiles.data(), static_cast<std::size_t>(g.size)), nullptr);
            for (std::uint32_t placement = 0; placement < table.size(); ++placement) {
                std::array<int, kMaxGroupSize> cells{};
                std::uint32_t used = 0;
                bool distinct = true;
                int distance = 0;
                for (int s = 0; s < g.size; ++s) {
                    const int c = static_cast<int>((placement >> (4 * (g.size - 1 - s))) & 0xF);
                    distinct = distinct && !(used & (1U << c));
                    used |= 1U << c;
                    cells[static_cast<std::size_t>(s)] = c;
                    distance += distances().between[g.tiles[static_cast<std::size_t>(s)]][c];
                }
                if (distinct)
                    setEntry(packed, entryOf(cut, group, static_cast<std::int64_t>(rankOf(cells, g.size))),
                             std::min(table[placement] - distance, kMostBeyond));
            }
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the rest on this thread
        }
    }
    work();
    for (std::thread& h : helpers)
        h.join();
    return packed;
}

bool installPatternTables(std::span<const std::uint8_t> tables, std::shared_ptr<const void> owner)
{
    if (tables.size() != kPackedBytes)
        return false;
    // Every group's home placement is 0 moves from home: a check that the bytes are tables.
    for (int c = 0; c < kCuts; ++c) {
        for (int g = 0; g < kGroups; ++g) {
            const GroupTiles& group = kGroupTiles[c][g];
            if (entryAt(tables, entryOf(c, g, static_cast<std::int64_t>(rankOf(group.tiles, group.size)))) != 0)
                return false;
        }
    }
    auto* given = new Tables{tables, std::move(owner)};  // kept for the rest of the run
    const Tables* none = nullptr;
    if (!g_tables.compare_exchange_strong(none, given, std::memory_order_acq_rel))
        delete given;  // given before; those stay
    return true;
}

bool solverReady() { return g_tables.load(std::memory_order_acquire) != nullptr; }

std::span<const std::uint8_t> installedPatternTables() { return packed::given(); }

std::span<const std::uint8_t> packed::given()
{
    const Tables* t = g_tables.load(std::memory_order_acquire);
    return t ? t->bytes : std::span<const std::uint8_t>();
}

// A breadth-first search over the group's placements together with where the empty cell may
// be. Other tiles move at no cost, so the empty cell wanders freely over the cells the group
// leaves open: what counts is its region, the open cells it can reach, and a state is the
// placement with the region's lowest cell. Each step moves one of the group's tiles from a
// cell next to the region into it; the empty cell is then where the tile was. The search
// starts from the home placement with the empty cell in any region, so each placement's
// first depth is its fewest moves from any start region.
std::vector<std::uint8_t> patternTable(std::span<const int> tiles) { return buildTable(tiles, nullptr); }

namespace {

std::vector<std::uint8_t> buildTable(std::span<const int> tiles, const std::atomic<bool>* stop)
{
    const int size = static_cast<int>(tiles.size());
    assert(size >= 1 && size <= kMaxGroupSize);
    const int bits = 4 * size;
    const auto shift = [&](int slot) { return 4 * (size - 1 - slot); };
    const auto cellIn = [&](std::uint32_t placement, int slot) {
        return static_cast<int>((placement >> shift(slot)) & 0xF);
    };
    const auto cellsOf = [&](std::uint32_t placement) {
        std::uint32_t cells = 0;
        for (int s = 0; s < size; ++s)
            cells |= 1U << cellIn(placement, s);
        return cells;
    };
    std::vector<std::uint8_t> table(std::size_t{1} << bits, kUnknown);
    std::vector<std::uint64_t> seen((std::size_t{1} << (bits + 4)) / 64 + 1, 0);
    const auto firstVisit = [&](std::uint32_t state) {
        std::uint64_t& word = seen[state / 64];
        const std::uint64_t bit = std::uint64_t{1} << (state % 64);
        const bool first = !(word & bit);
        word |= bit;
        return first;
    };

    std::uint32_t home = 0;
    for (int s = 0; s < size; ++s)
        home |= static_cast<std::uint32_t>(tiles[static_cast<std::size_t>(s)]) << shift(s);
    std::vector<std::uint32_t> layer, nextLayer;
    const std::uint32_t homeOpen = kAllCells & ~cellsOf(home);
    for (std::uint32_t left = homeOpen; left != 0;) {
        const std::uint32_t region = regionOf(lowestCell(left), homeOpen);
        const std::uint32_t state = home | static_cast<std::uint32_t>(lowestCell(region)) << bits;
        firstVisit(state);
        layer.push_back(state);
        left &= ~region;
    }
    for (int depth = 0; !layer.empty(); ++depth) {
        if (stop && stop->load(std::memory_order_relaxed))
            return table;
        nextLayer.clear();
        for (const std::uint32_t state : layer) {
            const std::uint32_t placement = state & ((1U << bits) - 1);
            if (table[placement] == kUnknown)
                table[placement] = static_cast<std::uint8_t>(depth);
            const std::uint32_t open = kAllCells & ~cellsOf(placement);
            const std::uint32_t region = regionOf(static_cast<int>(state >> bits), open);
            for (int s = 0; s < size; ++s) {
                const int cell = cellIn(placement, s);
                for (std::uint32_t targets = cellsNextTo(1U << cell) & region; targets != 0; targets &= targets - 1) {
                    const int target = lowestCell(targets);
                    const std::uint32_t moved = (placement & ~(0xFU << shift(s)))
                                                | static_cast<std::uint32_t>(target) << shift(s);
                    const std::uint32_t movedOpen = (open & ~(1U << target)) | (1U << cell);
                    const std::uint32_t next =
                        moved | static_cast<std::uint32_t>(lowestCell(regionOf(cell, movedOpen))) << bits;
                    if (firstVisit(next))
                        nextLayer.push_back(next);
                }
            }
        }
        layer.swap(nextLayer);
    }
    return table;
}

} // namespace

} // namespace board
