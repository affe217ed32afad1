#include "app/hint.h"

#include <QPainter>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <utility>
#include <vector>

namespace {

const QColor kHintColour(255, 128, 0);
constexpr int kFramePixels = 3;

} // namespace

HintMark::HintMark(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hintMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void HintMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(QRect(r.left(), r.top(), r.width(), kFramePixels), kHintColour);
    p.fillRect(QRect(r.left(), r.bottom() - kFramePixels + 1, r.width(), kFramePixels), kHintColour);
    p.fillRect(QRect(r.left(), r.top(), kFramePixels, r.height()), kHintColour);
    p.fillRect(QRect(r.right() - kFramePixels + 1, r.top(), kFramePixels, r.height()), kHintColour);
}

Hint::Hint(QWidget* window, std::function<QWidget*(int cell)> tileAt)
    : QObject(window), m_tileAt(std::move(tileAt))
{
    m_hide.setSingleShot(true);
    m_hide.setInterval(kShownMs);
    connect(&m_hide, &QTimer::timeout, this, &Hint::forget);
    connect(&m_watcher, &QFutureWatcher<board::Solution>::finished, this, &Hint::answered);
    // A hint asked for while the tables were being built is sought now.
    connect(&m_preparing, &QFutureWatcher<void>::finished, this, [this] {
        if (const auto pending = std::exchange(m_pending, std::nullopt))
            ask(*pending);
    });
}

Hint::~Hint()
{
    *m_stopPreparing = true;  // the program does not wait for tables nobody will use
    m_pool->clear();
    constexpr int kEndWaitMs = 50;
    if (!m_pool->waitForDone(kEndWaitMs)) {
        // Still running: left to the end of the process, never waited for (kept where a leak
        // checker sees it is meant).
        static auto* const leftRunning = new std::vector<QThreadPool*>;  // NOLINT(bugprone-unhandled-exception-at-new)
        leftRunning->push_back(m_pool.release());
    }
}

void Hint::prepare()
{
    if (std::exchange(m_prepareStarted, true))
        return;
    m_preparing.setFuture(QtConcurrent::run(m_pool.get(), [stop = m_stopPreparing] { board::prepareSolver(stop.get()); }));
}

void Hint::ask(const board::Board& board)
{
    // A board the kept solution reaches: its next move, at once.
    board::Board reached = m_solvedBoard;
    for (std::size_t k = 0; k < m_solution.size(); ++k) {
        if (reached == board) {
            show(m_solution[k]);
            return;
        }
        reached = *board::play(reached, {m_solution[k]});
    }
    if (!board::solverReady()) {
        prepare();
        m_pending = board;  // sought once the tables are there
        return;
    }
    if (m_watcher.isRunning()) {
        if (board != m_asked || m_askedIn != m_generation)
            m_pending = board;  // asked again once the stale answer is in
        return;
    }
    m_pending.reset();
    m_asked = board;
    m_askedIn = m_generation;
    m_watcher.setFuture(QtConcurrent::run(m_pool.get(), [board] { return board::solve(board, board::kHintBudget); }));
}

void Hint::forget()
{
    ++m_generation;
    m_pending.reset();
    clearMark();
}

void Hint::clearMark()
{
    m_hide.stop();
    if (std::exchange(m_shown, false))
        emit cleared();
}

void Hint::answered()
{
    const board::Solution solution = m_watcher.result();
    if (m_askedIn != m_generation) {
        if (const auto pending = m_pending)
            ask(*pending);
        return;
    }
    m_solvedBoard = m_asked;
    m_solution = solution.fromCells;
    if (!m_solution.empty())
        show(m_solution.front());
}

void Hint::show(int fromCell)
{
    clearMark();  // a mark shown before, and its description, go first
    QWidget* tile = m_tileAt(fromCell);
    if (!tile)
        return;
    m_shown = true;
    m_hide.start();
    emit shown(tile);
}
