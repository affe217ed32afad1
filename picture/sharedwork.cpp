/*
 * Spreads indexed work over temporary threads, or runs one task beside its caller, falling back to
 * the calling thread when std::thread throws.
 */
#include "picture/sharedwork.h"

#include <system_error>
#include <vector>

namespace picture {

void shareWork(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work)
{
    if (threads < 1)
        threads = 1;
    // Shares are interleaved: of 10 items on 4 threads, share 1 runs 1, 5 and 9.
    const auto share = [&](std::size_t t) {
        for (std::size_t i = t; i < count; i += threads)
            work(i);
    };
    std::vector<std::thread> workers;
    std::vector<std::size_t> left;  // shares no thread could be made for
    for (std::size_t t = 1; t < threads && t < count; ++t) {
        try {
            workers.emplace_back(share, t);
        } catch (const std::system_error&) {
            left.push_back(t);
        }
    }
    share(0);
    for (const std::size_t t : left)
        share(t);
    for (std::thread& w : workers)
        w.join();
}

Beside::Beside(std::function<void()> task)
{
    try {
        // The task is copied, not moved, so the handler below still has it to run.
        m_thread = std::thread(task);
    } catch (const std::system_error&) {
        task();
    }
}

Beside::~Beside() { wait(); }

void Beside::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace picture
