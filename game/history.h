#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "board/tags.h"

namespace game {

// What one move changed: the tile's record and the move counter, before and after, so that
// the move can be taken back exactly and made again.
struct Step {
    int tile = 0;  // 0 <= tile < 15
    board::Tag tagBefore;
    board::Tag tagAfter;
    std::string countBefore;
    std::string countAfter;

    bool operator==(const Step&) const = default;
};

// A stack of steps that is a plain value and copies in constant time: copies share the steps
// they have in common, so the puzzle can be copied on every move however long the game is.
class Steps {
public:
    bool empty() const { return !m_top; }
    std::size_t size() const { return m_size; }
    const Step& top() const;  // !empty()
    Steps pushed(Step step) const;
    Steps popped() const;     // !empty()

    bool operator==(const Steps& other) const;  // the same steps in the same order

private:
    struct Node;
    std::shared_ptr<const Node> m_top;
    std::size_t m_size = 0;
};

} // namespace game
