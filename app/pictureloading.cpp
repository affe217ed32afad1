#include "app/pictureloading.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "controls/look.h"
#include "controls/twips.h"

namespace {

// Waits in the window's event loop for work on a thread of its own. `done` is set by the
// thread as it ends; the loop also ends when the program is quitting.
class Waiting {
public:
    Waiting()
    {
        m_quit = QObject::connect(qApp, &QCoreApplication::aboutToQuit, &m_loop, [this] {
            m_quitting = true;
            m_loop.quit();
        });
    }
    ~Waiting()
    {
        join();  // also when what waited failed: the work refers to what the caller holds
        QObject::disconnect(m_quit);
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

    // Runs `work` on a thread of its own; false where none could be made (nothing has run).
    bool start(std::function<void()> work)
    {
        try {
            m_thread = std::thread([this, work = std::move(work)] {
                work();
                m_done = true;
                QMetaObject::invokeMethod(&m_loop, &QEventLoop::quit, Qt::QueuedConnection);
            });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    // Runs the window's events until the work is done, the program quits or `until` fires.
    void wait(QEventLoop::ProcessEventsFlags flags, QTimer* until = nullptr)
    {
        QMetaObject::Connection timeout;
        if (until)
            timeout = QObject::connect(until, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        while (!m_done && !m_quitting && (!until || until->isActive())) {
            if (m_loop.exec(flags) < 0)
                m_quitting = true;  // the program was quitting before this wait began
        }
        QObject::disconnect(timeout);
    }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool done() const { return m_done; }
    bool quitting() const { return m_quitting; }
    QEventLoop& loop() { return m_loop; }

private:
    QEventLoop m_loop;
    QMetaObject::Connection m_quit;
    std::atomic<bool> m_done{false};
    bool m_quitting = false;
    std::thread m_thread;
};

// The load's progress: the name, the bar and Cancel.
class LoadProgress : public QProgressDialog {
public:
    LoadProgress(QWidget* window, const QString& name, const picture::LoadWatch& watch)
        : QProgressDialog(QStringLiteral("Loading %1\u2026").arg(name), QStringLiteral("Cancel"), 0, kSteps, window),
          m_watch(watch)
    {
        setObjectName(QStringLiteral("loadProgress"));
        setWindowTitle(QString::fromLatin1(controls::kProgramName));
        setWindowModality(Qt::WindowModal);
        setAutoClose(false);
        setAutoReset(false);
        setMinimumDuration(0);
        m_tick.setInterval(kTickMs);
        connect(&m_tick, &QTimer::timeout, this, &LoadProgress::update);
        m_tick.start();
        // A fixed size, wide enough for the program's name as its title, and only a close
        // button, as the program's other windows have. (Set before the first value, which
        // shows the dialog: it is placed over the window at the size it shows at.)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setFixedSize(std::max(sizeHint().width(), twips::toPixels(kMinimumWidthTwips)), sizeHint().height());
        update();
        show();
    }

private:
    static constexpr int kSteps = 1000;
    static constexpr int kMinimumWidthTwips = 4800;
    static constexpr int kTickMs = 100;

    void update()
    {
        const qint64 total = m_watch.fileBytes.load();
        const qint64 read = m_watch.bytesRead.load();
        // Read whole and still decoding, or nothing to tell by: the bar moves instead.
        if (total <= 0 || read >= total) {
            setRange(0, 0);
            return;
        }
        setRange(0, kSteps);
        setValue(static_cast<int>(read * kSteps / total));
    }

    const picture::LoadWatch& m_watch;
    QTimer m_tick;
};

} // namespace

std::optional<picture::PictureCut> loadWithProgress(QWidget* window, const QString& name,
                                                    const std::function<picture::PictureCut(picture::LoadWatch&)>& load)
{
    picture::LoadWatch watch;
    picture::PictureCut cut;
    Waiting waiting;
    if (!waiting.start([&] { cut = load(watch); }))
        return load(watch);
    QTimer later;
    later.setSingleShot(true);
    later.start(kLoadProgressAfterMs);
    waiting.wait(QEventLoop::ExcludeUserInputEvents, &later);
    std::unique_ptr<LoadProgress> progress;
    if (!waiting.done() && !waiting.quitting()) {
        progress = std::make_unique<LoadProgress>(window, name, watch);
        // Cancel, Escape, the window's close: each ends the load (Escape, should the dialog not be
        // the active window yet, only rejects it).
        const auto cancel = [&watch, &waiting] {
            watch.cancelled = true;  // the decode fails at its next read
            waiting.loop().quit();
        };
        QObject::connect(progress.get(), &QProgressDialog::canceled, &waiting.loop(), cancel);
        QObject::connect(progress.get(), &QDialog::rejected, &waiting.loop(), cancel);
        waiting.wait(QEventLoop::AllEvents);
    }
    if (waiting.quitting())
        watch.cancelled = true;
    waiting.join();
    if (progress) {
        progress.reset();
        window->activateWindow();  // the keyboard back, where a window manager leaves it nowhere
    }
    if (watch.cancelled)
        return std::nullopt;  // and the copy begun, if any, goes unfinished
    return cut;
}

bool finishCopy(std::unique_ptr<picture::BitmapCopy> copy)
{
    if (!copy)
        return false;
    bool saved = false;
    Waiting waiting;
    if (!waiting.start([&] { saved = copy->finish(); }))
        return copy->finish();
    waiting.wait(QEventLoop::ExcludeUserInputEvents);
    waiting.join();  // also when quitting: the copy chosen is the one the next start finds
    return saved;
}
