#include "controls/display.h"

#include <QByteArrayList>
#include <QDir>
#include <QList>
#include <QMessageLogContext>

#include <cstdio>
#include <cstdlib>

#ifdef PUZZLE_HAVE_XCB
#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace controls {

#ifdef PUZZLE_HAVE_XCB
namespace {

// The platforms Qt will try, in its order: QT_QPA_PLATFORM's list when set; else X, with
// Wayland first in a Wayland session (Qt leaves GNOME's on X).
QByteArrayList platformsTried()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // "wayland;xcb" becomes two entries, tried in that order.
    if (!chosen.isEmpty())
        return chosen.split(';');
    // Both variables are joined and lowered, so one search finds "gnome" in either, as in
    // "ubuntu:GNOME".
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower() + qgetenv("XDG_SESSION_DESKTOP").toLower();
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" && !desktops.contains("gnome"))
        return {"wayland", "xcb"};
    return {"xcb"};
}

std::optional<QString> xProblem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("cannot open a display: DISPLAY is not set");
    // xcb_connect does not return null: a failed connection is an object that carries its error.
    // So the error is read first, and the object is released in both cases.
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("cannot open display '%1'").arg(QString::fromLocal8Bit(display));
    return std::nullopt;
}

// A compositor listening on the socket Qt's Wayland client would connect to.
std::optional<QString> waylandProblem()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return std::nullopt;  // a connection handed over by the compositor itself
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    // An absolute name is the path itself; any other lies in the runtime directory: "wayland-1"
    // with "/run/user/1000" gives "/run/user/1000/wayland-1".
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return QStringLiteral("cannot connect to a Wayland compositor: XDG_RUNTIME_DIR is not set");
        path = runtime + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that just fills sun_path is refused too, which leaves room for the closing zero that
    // the zeroed address supplies.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return QStringLiteral("cannot connect to the Wayland compositor at '%1'").arg(QString::fromLocal8Bit(path));
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // When no socket could be made, connect is not called and the result is the same as for a
    // refused connection.
    const bool connected =
        fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!connected)
        return QStringLiteral("cannot connect to the Wayland compositor at '%1'").arg(QString::fromLocal8Bit(path));
    return std::nullopt;
}

} // namespace
#endif

std::optional<QString> displayProblem()
{
#ifdef PUZZLE_HAVE_XCB
    std::optional<QString> first;
    for (const QByteArray& entry : platformsTried()) {
        // An entry may carry options after a colon; only the part before it names the platform.
        const QByteArray platform = entry.split(':').front().trimmed();
        std::optional<QString> problem;
        if (platform == "xcb")
            problem = xProblem();
        else if (platform.startsWith("wayland"))
            problem = waylandProblem();
        else
            return std::nullopt;  // another platform (offscreen, eglfs, vnc ...): Qt will see
        if (!problem)
            return std::nullopt;
        // The first failure is kept because it concerns the platform Qt prefers: if both fail in
        // "wayland;xcb", the message is about Wayland.
        if (!first)
            first = problem;
    }
    return first;
#else
    return std::nullopt;
#endif
}

namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

const char* g_program = nullptr;
QtMessageHandler g_previous = nullptr;
QList<Held>* g_held = nullptr;

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_held->append({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    // Qt's window-system plugin names the failure first ("could not connect to display :7"),
    // then gives up in general words.
    QString why = text.section(QLatin1Char('\n'), 0, 0);
    for (const Held& held : *g_held) {
        if (held.category.startsWith("qt.qpa") && held.type != QtDebugMsg) {
            why = held.text.section(QLatin1Char('\n'), 0, 0);
            break;
        }
    }
    std::fprintf(stderr, "%s: the window system could not be opened: %s\n", g_program, qPrintable(why));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

OneLineOnFatal::OneLineOnFatal(const char* program)
{
    g_program = program;
    g_held = new QList<Held>;
    g_previous = qInstallMessageHandler(holdOrEnd);
}

OneLineOnFatal::~OneLineOnFatal()
{
    qInstallMessageHandler(g_previous);
    const QList<Held> held = std::move(*g_held);
    delete g_held;
    g_held = nullptr;
    for (const Held& h : held) {
        const QByteArray category = h.category.isEmpty() ? QByteArray("default") : h.category;
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(h.type, context, h.text);
    }
}

} // namespace controls
