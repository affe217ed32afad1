#include "app/hint.h"

#include <QPainter>
#include <QResource>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/searchahead.h"
#include "board/moves.h"

// The tables the program carries, compressed in its resources.
static void initCarriedTables() { Q_INIT_RESOURCE(solvertables); }

namespace {

// The compressed tables' pages of the program file, read once: the system may take them back
// at once (they are read again from the file should anything touch them).
void forgetPages(const uchar* data, std::size_t size)
{
#if defined(__linux__)
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t skip = (page - reinterpret_cast<std::uintptr_t>(data) % page) % page;  // to a page's start
    if (size <= skip)
        return;
    const std::size_t whole = (size - skip) / page * page;
    if (whole > 0)
        madvise(const_cast<uchar*>(data) + skip, whole, MADV_DONTNEED);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
#else
    (void)data;
    (void)size;
#endif
}

} // namespace

bool installCarriedTables()
{
    if (board::solverReady())
        return true;
    initCarriedTables();
    const QResource resource(QStringLiteral(":/solver/solver-tables.bin"));
    if (!resource.isValid())
        return false;
    // Unpacked, or empty where the memory for them was refused.
    auto bytes = std::make_shared<const QByteArray>(resource.uncompressedData());
    forgetPages(resource.data(), static_cast<std::size_t>(resource.size()));
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->constData()),
                                             static_cast<std::size_t>(bytes->size()));
    return board::installPatternTables(view, std::move(bytes));
}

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
    m_pool->setExpiryTimeout(-1);  // its thread kept: the search ahead's never takes its place
    m_ahead = new SearchAhead(this);
    connect(m_ahead, &SearchAhead::proven, this, &Hint::keep);
    connect(&m_prepareWatcher, &QFutureWatcher<void>::finished, this, [this] {
        if (std::exchange(m_aheadWaits, false) && m_inGame)
            searchAheadFrom(m_board);
    });
    // The tables, unpacked once the window has come up.
    QTimer::singleShot(0, this, &Hint::prepare);
}

Hint::~Hint()
{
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
    if (board::solverReady() || std::exchange(m_prepareStarted, true))
        return;
    m_preparing = QtConcurrent::run(m_pool.get(), [] { installCarriedTables(); });
    m_prepareWatcher.setFuture(m_preparing);
}

void Hint::follow(const game::Puzzle& now, game::Cause cause)
{
    if (now.phase != game::Phase::Playing) {
        m_inGame = false;
        m_aheadWaits = false;
        m_ahead->stop();
        return;
    }
    const board::Board board = board::boardOf(now.tags);
    if (cause == game::Cause::Deal) {
        m_inGame = true;
        m_askedInGame = false;
        m_board = board;
        searchAheadFrom(board);
        return;
    }
    if (board == m_board)
        return;  // a tick, an option
    m_board = board;
    if (keptNextFrom(board, true)) {
        m_ahead->stop();  // along the way found: nothing more to search
        return;
    }
    if (m_askedInGame)
        searchAheadFrom(board);
    else
        m_ahead->stop();  // its board is gone; the next H starts the next search
}

bool Hint::isSearchingAhead() const { return m_ahead->isSearching(); }

void Hint::searchAheadFrom(const board::Board& board)
{
    if (keptNextFrom(board, true))
        return;
    if (!board::solverReady()) {
        m_ahead->stop();
        m_aheadWaits = true;  // once the tables are unpacked
        return;
    }
    m_ahead->start(board);
}

std::optional<int> Hint::keptNextFrom(const board::Board& board, bool provenOnly) const
{
    if (provenOnly && !m_solutionProven)
        return std::nullopt;
    board::Board reached = m_solvedBoard;
    for (const int from : m_solution) {
        if (reached == board)
            return from;
        reached = *board::play(reached, {from});
    }
    return std::nullopt;
}

void Hint::keep(const board::Board& from, const board::Solution& way)
{
    if (m_solutionProven && keptNextFrom(from, true))
        return;  // a proven way already covers it
    m_solvedBoard = from;
    m_solution = way.fromCells;
    m_solutionProven = way.optimal;
}

void Hint::ask(const board::Board& board)
{
    if (m_inGame && board == m_board) {
        m_askedInGame = true;
        searchAheadFrom(board);  // unless a proven way covers it, or it is searched already
    }
    // A board the kept solution reaches: its next move, at once.
    if (const std::optional<int> next = keptNextFrom(board, false)) {
        show(*next);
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
    keep(m_asked, solution);  // unless a proven way found ahead meanwhile covers it
    if (m_solutionProven && m_inGame && m_asked == m_board)
        m_ahead->stop();
    if (const std::optional<int> next = keptNextFrom(m_asked, false))
        show(*next);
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
