#include "app/lifetime.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <QSocketNotifier>

#include <csignal>
#include <exception>

#include <sys/socket.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "controls/fonts.h"
#include "controls/look.h"

namespace {

bool isOpenWindow(const QWidget* w)
{
    if (!w->isWindow() || !w->isVisible())
        return false;
    // Popups, tool tips and splash screens do not count, so one left on screen cannot keep the
    // program running.
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

class LastWindowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            // The check waits for the event loop, so a handler that hides one window and shows
            // another in its place does not end the program.
            QTimer::singleShot(0, this, [] {
                for (const QWidget* w : QApplication::topLevelWidgets()) {
                    if (isOpenWindow(w))
                        return;
                }
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

void endWhenNoWindowIsLeft(QApplication& app)
{
    app.setQuitOnLastWindowClosed(false);
    app.installEventFilter(new LastWindowWatcher(&app));
}

namespace {

int g_terminationPipe[2] = {-1, -1};

void onTermination(int)
{
    std::signal(SIGTERM, SIG_DFL);  // a second one ends the program at once
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_terminationPipe[1], &byte, 1);
}

} // namespace

void quitOnTermination()
{
    if (g_terminationPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_terminationPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(g_terminationPipe[0], &byte, 1);
        notifier->setEnabled(false);
        QCoreApplication::exit(0);  // every event loop ends, the windows' own waits included
    });
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

void setProgramIconSoon(QWidget* window)
{
    QTimer::singleShot(0, window, [window] {
        QIcon icon;
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/icons/puzzle-%1.png").arg(size), QSize(size, size));
        window->setWindowIcon(icon);
    });
}

namespace {

bool reportUntrappedError(const char* what)
{
    // The report comes first: closing the windows first would let the program end (with no
    // window left) while the report is still open.
    QMessageBox::critical(nullptr, QString::fromLatin1(controls::kProgramName),
                          QStringLiteral("Run-time error: %1").arg(QString::fromLocal8Bit(what)));
    QCoreApplication::exit(1);
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    return true;
}

} // namespace

bool PuzzleApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        return reportUntrappedError(e.what());
    } catch (...) {
        return reportUntrappedError("unknown error");
    }
}

void setUpProgram()
{
#ifdef __GLIBC__
    // A picture's buffers (a megabyte and more each) are mapped apart and go back to the system
    // when freed. Left to itself the allocator raises these bounds after the first big buffer
    // freed and then keeps up to twice that much of freed memory, load after load.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("picture-puzzle"));
    QGuiApplication::setDesktopFileName(QStringLiteral(PUZZLE_APP_ID));
    QApplication::setFont(controls::defaultDialogFont());
    QApplication::setPalette(controls::programPalette());
    // Nothing is stored but the saved copy. Qt's file dialog keeps its history, sidebar and
    // view in a settings file of Qt's own (QtProject.conf in the user's configuration folder);
    // the program has no settings, so user-scope settings go where no file can be made.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
