#include "app/hint.h"
#include "app/accessibility.h"

#include <QAccessible>
#include <QPainter>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

namespace {

// A hint shows within a tenth of a second: the search for the shortest solution gets this
// long, then a quick weighted search answers.
constexpr std::chrono::milliseconds kSolveBudget{80};
const QColor kHintColour(255, 128, 0);
constexpr int kFramePixels = 3;

class Mark : public QWidget {
public:
    explicit Mark(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("hintMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), kFramePixels), kHintColour);
        p.fillRect(QRect(r.left(), r.bottom() - kFramePixels + 1, r.width(), kFramePixels), kHintColour);
        p.fillRect(QRect(r.left(), r.top(), kFramePixels, r.height()), kHintColour);
        p.fillRect(QRect(r.right() - kFramePixels + 1, r.top(), kFramePixels, r.height()), kHintColour);
    }
};

} // namespace

Hint::Hint(QWidget* window, std::function<QWidget*(int cell)> tileAt)
    : QObject(window), m_window(window), m_tileAt(std::move(tileAt)), m_mark(new Mark(window))
{
    m_hide.setSingleShot(true);
    m_hide.setInterval(kShownMs);
    connect(&m_hide, &QTimer::timeout, this, &Hint::forget);
    connect(&m_watcher, &QFutureWatcher<board::Solution>::finished, this, &Hint::answered);
}

Hint::~Hint() { m_watcher.waitForFinished(); }

void Hint::ask(const board::Board& board)
{
    if (m_watcher.isRunning()) {
        if (board != m_asked || m_askedIn != m_generation)
            m_pending = board;  // asked again once the stale answer is in
        return;
    }
    m_pending.reset();
    m_asked = board;
    m_askedIn = m_generation;
    m_watcher.setFuture(QtConcurrent::run([board] { return board::solve(board, kSolveBudget); }));
}

void Hint::forget()
{
    ++m_generation;
    m_pending.reset();
    m_hide.stop();
    m_mark->hide();
    if (m_markedTile) {
        m_markedTile->setAccessibleDescription(QString());
        m_markedTile = nullptr;
    }
}

bool Hint::isShown() const { return m_mark->isVisible(); }

void Hint::answered()
{
    const board::Solution solution = m_watcher.result();
    if (m_askedIn != m_generation) {
        if (const auto pending = m_pending)
            ask(*pending);
        return;
    }
    if (solution.fromCells.empty())
        return;
    QWidget* tile = m_tileAt(solution.fromCells.front());
    if (!tile)
        return;
    m_markedTile = tile;
    m_mark->setGeometry(tile->geometry());
    m_mark->raise();
    m_mark->show();
    m_hide.start();
    tile->setAccessibleDescription(QStringLiteral("Hint: move this tile"));
    accessibility::announce(tile);
    emit shown(tile);
}
