#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "board/tags.h"

namespace game {

// What one move changed: the tile's record before and after, so that the move can be taken
// back exactly and made again.
struct Step {
    int tile = 0;  // 0 <= tile < 15
    board::Tag tagBefore;
    board::Tag tagAfter;

    bool operator==(const Step&) const = default;
};

// Which way a step through the history goes: back takes a move back (undo), forward makes the
// move taken back last again (redo).
enum class Way { Back, Forward };

// The moves of one game as a line with a position in it: the moves before the position are in
// effect, those after it were taken back and can be made again. A new move cuts the line at
// the position. A plain value that copies in constant time (copies share the steps they have
// in common), so the puzzle can be copied on every move however long the game is.
class History {
public:
    std::size_t position() const { return m_side[kBefore].size; }  // moves in effect
    std::size_t length() const { return position() + m_side[kAfter].size; }

    bool canGo(Way way) const { return m_side[sideOf(way)].top != nullptr; }
    // The step that going `way` takes back or makes again. canGo(way).
    const Step& next(Way way) const;
    // One step `way` along the line. canGo(way).
    History went(Way way) const;
    // A new move at the position: the steps after it are gone.
    History made(Step step) const;

    bool operator==(const History& other) const;  // the same steps, the same position

private:
    struct Node;
    // The steps on one side of the position, the nearest first.
    struct Side {
        std::shared_ptr<const Node> top;
        std::size_t size = 0;
    };
    static constexpr std::size_t kBefore = 0;
    static constexpr std::size_t kAfter = 1;
    static std::size_t sideOf(Way way) { return way == Way::Back ? kBefore : kAfter; }
    static Side pushed(const Side& side, Step step);
    static bool sameSteps(const Side& a, const Side& b);

    std::array<Side, 2> m_side;
};

} // namespace game
