#include "app/searchahead.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The calling thread at the lowest priority there is: idle scheduling (it runs only when no
// other thread wants the processor), else the highest nice value.
void lowerPriority()
{
#if defined(__linux__)
    const sched_param param{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) != 0) {
        constexpr int kLowestNice = 19;
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLowestNice);
    }
#endif
}

} // namespace

struct SearchAhead::Run {
    board::Board board{};
    std::atomic<bool> stop{false};
    std::atomic<bool> over{false};  // the thread has done all it does with the owner
    std::mutex lock;                // the owner, while the thread reports or the owner goes
    SearchAhead* owner = nullptr;   // none once the owner has gone
};

SearchAhead::SearchAhead(QObject* parent) : QObject(parent) {}

SearchAhead::~SearchAhead()
{
    for (const auto& run : m_runs)
        run->stop = true;
    QElapsedTimer waited;
    waited.start();
    const auto allOver = [this] {
        return std::all_of(m_runs.begin(), m_runs.end(), [](const auto& run) { return run->over.load(); });
    };
    while (!allOver() && waited.elapsed() < kEndWaitMs)
        QThread::msleep(1);
    // A search still running (a busy machine gives it no time) reports to no one; it ends
    // with the process.
    for (const auto& run : m_runs) {
        const std::lock_guard held(run->lock);
        run->owner = nullptr;
    }
}

void SearchAhead::start(const board::Board& board)
{
    if (isSearching(board))
        return;
    stop();
    std::erase_if(m_runs, [](const auto& run) { return run->over.load(); });
    auto run = std::make_shared<Run>();
    run->board = board;
    run->owner = this;
    try {
        std::thread([run] {
            lowerPriority();
            std::optional<board::Solution> way;
            if (!run->stop && board::solverReady())
                way = board::searchAhead(run->board, {kCpuLimit, {}, &run->stop});
            {
                const std::lock_guard held(run->lock);
                if (SearchAhead* owner = run->owner) {
                    QMetaObject::invokeMethod(
                        owner, [owner, run, way = way.value_or(board::Solution{})] { owner->finished(run, way); },
                        Qt::QueuedConnection);
                }
            }
            run->over = true;
        }).detach();
    } catch (const std::system_error&) {
        return;  // no thread for it: the hint searches when asked, as it always can
    }
    m_current = run;
    m_runs.push_back(std::move(run));
}

void SearchAhead::stop()
{
    if (m_current)
        m_current->stop = true;
    m_current.reset();
}

bool SearchAhead::isSearching(const board::Board& board) const { return m_current && m_current->board == board; }

void SearchAhead::finished(const std::shared_ptr<Run>& run, const board::Solution& way)
{
    if (run != m_current)
        return;  // stopped meanwhile
    m_current.reset();
    if (way.optimal)
        emit proven(run->board, way);
}
