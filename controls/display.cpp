#include "controls/display.h"

#ifdef PUZZLE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace controls {

std::optional<QString> displayProblem()
{
#ifdef PUZZLE_HAVE_XCB
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return std::nullopt;
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("cannot open a display: DISPLAY is not set");
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("cannot open display '%1'").arg(QString::fromLocal8Bit(display));
#endif
    return std::nullopt;
}

} // namespace controls
