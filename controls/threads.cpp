#include "controls/threads.h"

#include <QDir>
#include <QSemaphore>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace controls {

namespace {

// Enough for the fills and the image conversions Qt runs there, which keep their buffers of
// a few kilobytes on the stack.
constexpr unsigned kDrawingStackBytes = 1024 * 1024;

int runningThreads()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

struct Probe {
    int started = 0;
    QString refusal;
};

// Starts `count` threads that wait until all have been tried, so that they run side by side,
// and ends them again. A limit counts a thread until the kernel has released it, which is
// after join() returns: the probe waits for that too, so the threads that Qt makes next find
// the room the probe found.
Probe probeThreads(int count)
{
    const int before = runningThreads();
    std::mutex mutex;
    std::condition_variable tried;
    bool allTried = false;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(count));
    Probe probe;
    for (int i = 0; i < count; ++i) {
        try {
            threads.emplace_back([&] {
                std::unique_lock lock(mutex);
                tried.wait(lock, [&] { return allTried; });
            });
        } catch (const std::system_error& refused) {
            probe.refusal = QString::fromLocal8Bit(refused.code().message());
            break;
        }
    }
    {
        const std::lock_guard lock(mutex);
        allTried = true;
    }
    tried.notify_all();
    for (std::thread& t : threads)
        t.join();
    probe.started = static_cast<int>(threads.size());
    if (before > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (runningThreads() > before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return probe;
}

// Starts every thread of Qt's global pool, each held until all are running so that none
// takes two tasks, and keeps them. A thread the pool cannot start leaves its task waiting
// for ever; the gate is shared so that such a task may outlive this call.
bool startDrawingThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setStackSize(kDrawingStackBytes);
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(kDrawingThreads);
    struct Gate {
        QSemaphore running;
        QSemaphore go;
    };
    const auto gate = std::make_shared<Gate>();
    for (int i = 0; i < kDrawingThreads; ++i) {
        pool->start([gate] {
            gate->running.release();
            gate->go.acquire();
        });
    }
    const bool allRunning = gate->running.tryAcquire(kDrawingThreads, 10000);
    gate->go.release(kDrawingThreads);
    return allRunning;
}

QString tooFew(int running, const QString& refusal)
{
    if (running <= 1 || refusal.isEmpty())
        return QStringLiteral("no thread can be started: %1").arg(refusal);
    return QStringLiteral("only %1 of the %2 threads the program needs can run: %3")
        .arg(running)
        .arg(kThreadsNeeded)
        .arg(refusal);
}

} // namespace

std::optional<QString> keepThreadsQtWaitsFor()
{
    const Probe probe = probeThreads(kThreadsNeeded - 1);
    if (probe.started < kThreadsNeeded - 1)
        return tooFew(1 + probe.started, probe.refusal);
    if (!startDrawingThreads())
        return QStringLiteral("no thread can be started for the drawing");
    return std::nullopt;
}

} // namespace controls
