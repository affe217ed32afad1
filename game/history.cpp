#include "game/history.h"

#include <QtGlobal>

namespace game {

struct Steps::Node {
    Step step;
    // Mutable only so that the destructor can unlink a long chain one node at a time.
    mutable std::shared_ptr<const Node> below;

    Node(Step s, std::shared_ptr<const Node> b) : step(std::move(s)), below(std::move(b)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // A game of a million moves is a chain of a million nodes: freed in a loop, not by
    // recursion, and only as far as no other stack shares it.
    ~Node()
    {
        std::shared_ptr<const Node> next = std::move(below);
        while (next && next.use_count() == 1)
            next = std::move(next->below);
    }
};

const Step& Steps::top() const
{
    Q_ASSERT(m_top);
    return m_top->step;
}

Steps Steps::pushed(Step step) const
{
    Steps next;
    next.m_top = std::make_shared<const Node>(std::move(step), m_top);
    next.m_size = m_size + 1;
    return next;
}

Steps Steps::popped() const
{
    Q_ASSERT(m_top);
    Steps next;
    next.m_top = m_top->below;
    next.m_size = m_size - 1;
    return next;
}

bool Steps::operator==(const Steps& other) const
{
    if (m_size != other.m_size)
        return false;
    for (const Node *a = m_top.get(), *b = other.m_top.get(); a != b; a = a->below.get(), b = b->below.get()) {
        if (a->step != b->step)
            return false;
    }
    return true;
}

} // namespace game
