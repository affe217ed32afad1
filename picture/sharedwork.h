#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace picture {

// Runs work(0) .. work(count - 1), spread over up to `threads` threads, the caller's among
// them, and returns when all have run. A thread that cannot be made (a process or cgroup
// limit) leaves its share to the caller: the work is always done, and nothing is thrown.
void shareWork(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

// A task on a thread of its own while the caller goes on; wait() returns once it has run.
// When no thread can be made, the task runs at once in the constructor instead.
class Beside {
public:
    explicit Beside(std::function<void()> task);
    ~Beside();  // waits
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    void wait();

private:
    std::thread m_thread;
};

} // namespace picture
