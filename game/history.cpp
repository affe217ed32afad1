#include "game/history.h"

#include <QtGlobal>

namespace game {

struct History::Node {
    Step step;
    // Mutable only so that the destructor can unlink a long chain one node at a time.
    mutable std::shared_ptr<const Node> below;

    Node(Step s, std::shared_ptr<const Node> b) : step(std::move(s)), below(std::move(b)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // A game of a million moves is a chain of a million nodes: freed in a loop, not by
    // recursion, and only as far as no other history shares it.
    ~Node()
    {
        std::shared_ptr<const Node> next = std::move(below);
        while (next && next.use_count() == 1)
            next = std::move(next->below);
    }
};

History::Side History::pushed(const Side& side, Step step)
{
    return {std::make_shared<const Node>(std::move(step), side.top), side.size + 1};
}

const Step& History::next(Way way) const
{
    Q_ASSERT(canGo(way));
    return m_side[sideOf(way)].top->step;
}

History History::went(Way way) const
{
    Q_ASSERT(canGo(way));
    const Side& from = m_side[sideOf(way)];
    const std::size_t to = 1 - sideOf(way);
    History next = *this;
    next.m_side[to] = pushed(m_side[to], from.top->step);
    next.m_side[sideOf(way)] = {from.top->below, from.size - 1};
    return next;
}

History History::made(Step step) const
{
    History next;
    next.m_side[kBefore] = pushed(m_side[kBefore], std::move(step));
    return next;
}

bool History::sameSteps(const Side& a, const Side& b)
{
    if (a.size != b.size)
        return false;
    for (const Node *x = a.top.get(), *y = b.top.get(); x != y; x = x->below.get(), y = y->below.get()) {
        if (x->step != y->step)
            return false;
    }
    return true;
}

bool History::operator==(const History& other) const
{
    return sameSteps(m_side[kBefore], other.m_side[kBefore]) && sameSteps(m_side[kAfter], other.m_side[kAfter]);
}

} // namespace game
