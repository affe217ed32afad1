#include "controls/toolwindow.h"

#include "controls/accessible.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#ifdef PUZZLE_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include "controls/twips.h"

namespace controls {

namespace {

#ifdef PUZZLE_HAVE_XCB
// The frame an X window manager has put around `window` (_NET_FRAME_EXTENTS), in the
// screen's pixels; none when the program does not run on X or no manager has framed it.
std::optional<QMargins> x11FrameExtents(WId window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), atom->atom,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 16)
        return std::nullopt;
    std::uint32_t e[4];  // left, right, top, bottom
    std::memcpy(e, xcb_get_property_value(property.get()), sizeof e);
    return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3]));
}

// Asks the X window manager to leave a mapped window out of the taskbar and the pager, as a
// client asks for a state change (EWMH): a window that asks for it before it is mapped is not
// handed the keyboard by some window managers (openbox) when it opens.
void x11SkipTaskbar(WId window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto atom = [connection](const char* name) -> xcb_atom_t {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection,
                                  xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    };
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = atom("_NET_WM_STATE_SKIP_PAGER");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || skipPager == XCB_ATOM_NONE || !screen)
        return;
    constexpr std::uint32_t kAdd = 1;
    constexpr std::uint32_t kFromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = state;
    message.data.data32[0] = kAdd;
    message.data.data32[1] = skipTaskbar;
    message.data.data32[2] = skipPager;
    message.data.data32[3] = kFromApplication;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
#endif

// Qt tells the window manager that the window grows by one logical pixel at a time, in
// device pixels rounded (2 at scale 1.5), and an X window manager rounds even a fixed size
// to base + a multiple of that step. A base size (logical, as small as will do) that leaves
// the device size a whole number of steps keeps it exact.
int alignedBase(int logical, qreal scale)
{
    const auto device = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    const int step = std::max(device(1), 1);
    for (int base = 0; base < step * 2; ++base) {
        if ((device(logical) - device(base)) % step == 0)
            return base;
    }
    return 0;
}

// The frame the layout was drawn for: a small tool-window caption bar and one-pixel borders.
// The outer Width and Height hold the client area the controls need inside such a frame.
constexpr QMargins kDrawnForFrame(1, 20, 1, 1);

// What the outer size takes off for the frame. Under X and Wayland, whose window managers
// and compositors frame a window as they please (a tall caption bar, a shadow, decorations
// Qt draws itself), the frame the layout was drawn for: the client area is always the one
// the controls need, any larger frame goes around it, and the drawn-for frame keeps the outer
// size exact. Elsewhere (Windows) the frame there is: the outer size is as set.
QMargins frameCounted(const QMargins& frame)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        return kDrawnForFrame;
    return frame;
}

} // namespace

ToolWindow::ToolWindow(QWidget* parent) : Surface(parent)
{
    installAccessibility();  // the window read in its role, its labels with it
    setWindowFlags(kWindowType | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QMargins ToolWindow::frameMargins() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

void ToolWindow::setOuterWidthTwips(int width)
{
    m_outerWidthTwips = width;
    m_outerSizeSet = true;
    fitClientArea();
}

void ToolWindow::setOuterHeightTwips(int height)
{
    m_outerHeightTwips = height;
    m_outerSizeSet = true;
    fitClientArea();
}

void ToolWindow::setOuterSizeTwips(int width, int height)
{
    m_outerWidthTwips = width;
    m_outerHeightTwips = height;
    m_outerSizeSet = true;
    fitClientArea();
}

void ToolWindow::setClientSizeTwips(int width, int height)
{
    m_outerSizeSet = false;
    fixClientSize(QSize(twips::toPixels(width), twips::toPixels(height)));
}

QMargins ToolWindow::frameAtScaleOne() const
{
#ifdef PUZZLE_HAVE_XCB
    // An X window manager draws its frame in screen pixels whatever the program's scale:
    // those pixels are taken as logical ones, as if the frame scaled with the program.
    if (testAttribute(Qt::WA_WState_Created)) {
        if (const auto extents = x11FrameExtents(internalWinId()))
            return *extents;
    }
#endif
    return frameMargins();
}

void ToolWindow::fitClientArea()
{
    m_margins = frameMargins();
    if (!m_outerSizeSet)
        return;
    const QMargins frame = frameCounted(frameAtScaleOne());
    const int w = std::max(twips::toPixels(m_outerWidthTwips) - frame.left() - frame.right(), 1);
    const int h = std::max(twips::toPixels(m_outerHeightTwips) - frame.top() - frame.bottom(), 1);
    setBaseSize(alignedBase(w, devicePixelRatioF()), alignedBase(h, devicePixelRatioF()));
    fixClientSize(QSize(w, h));
    keepOnScreen();
}

void ToolWindow::keepOnScreen()
{
    const QScreen* shown = isVisible() ? screen() : nullptr;
    if (!shown)
        return;
    const QRect area = shown->availableGeometry();
    const QMargins frame = frameMargins();
    const QRect outer(frameGeometry().topLeft(), size().grownBy(frame));
    const int left = std::max(area.left(), outer.left() + std::min(0, area.right() - outer.right()));
    const int top = std::max(area.top(), outer.top() + std::min(0, area.bottom() - outer.bottom()));
    if (left != outer.left() || top != outer.top()) {
        move(left, top);
        m_placedAt = pos();
    }
}

void ToolWindow::fixClientSize(QSize size)
{
    if (size != minimumSize())
        m_fixedSizeAskedAgain = false;  // a new size may be met by a late notice of the old one
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // A Wayland compositor's maximised or full-screen state must be met by the size it
        // configures, or it ends the connection (and the program): there the window may
        // grow, for as long as the state lasts; event() takes the state back, and the
        // compositor gives the window its size again. (Qt's own title bar shows maximise and
        // minimise buttons whatever the window's flags.)
        setMinimumSize(size);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(size);
    } else {
        setFixedSize(size);
    }
}

// Qt lays a window out at the size the window system last reported, and the last report can
// be an old one: a window manager's notice of the size it held, handled after the one of the
// new size. The layout would then stay on a size the window no longer has (the playing
// window's counters under the bottom panel where the idle layout puts it). A fixed window
// whose report strays from its fixed size asks for that size again, once for each fixed size
// it is given and again after a report of that size: a window manager that insists on a size
// of its own (a tiling one) is then given way, with no back and forth. (Under X the size asked
// for again is often the one the window already has, so no report of it comes back.)
void ToolWindow::keepFixedSize(const QEvent& report)
{
    if (!isWindow() || !report.spontaneous() || minimumSize() != maximumSize())
        return;
    if (size() == minimumSize()) {
        m_fixedSizeAskedAgain = false;
        return;
    }
    if (m_fixedSizeAskedAgain)
        return;
    m_fixedSizeAskedAgain = true;
    // Once the reports already on their way are in: the one of the size asked for may follow.
    QTimer::singleShot(0, this, [this] {
        if (minimumSize() == maximumSize() && size() != minimumSize())
            resize(minimumSize());
    });
}

void ToolWindow::showModeless()
{
    if (isHidden())
        centreOnScreen();
    show();
    raise();
    activateWindow();
    if (m_openingFocus)
        m_openingFocus->setFocus();
}

void ToolWindow::moveOuterTwips(double leftTwips, double topTwips)
{
    move(static_cast<int>(std::lround(leftTwips / twips::kPerPixel)),
         static_cast<int>(std::lround(topTwips / twips::kPerPixel)));
    m_placedAt = pos();
}

void ToolWindow::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // In twips and single precision, not rounded to whole twips: a window larger than the
    // screen gets a negative Left or Top and lies partly off the screen.
    const QRect s = screen->geometry();
    // The outer size as set, and what a frame larger than the one it allows for adds to it.
    const QMargins frame = frameAtScaleOne();
    const QMargins beyond = frame - frameCounted(frame);
    const QSize outer = m_outerSizeSet
        ? QSize(twips::toPixels(m_outerWidthTwips) + beyond.left() + beyond.right(),
                twips::toPixels(m_outerHeightTwips) + beyond.top() + beyond.bottom())
        : frameGeometry().size();
    const float left = (static_cast<float>(twips::fromPixels(s.width()))
                        - static_cast<float>(twips::fromPixels(outer.width()))) / 2.0f;
    const float top = (static_cast<float>(twips::fromPixels(s.height()))
                       - static_cast<float>(twips::fromPixels(outer.height()))) / 2.0f;
    moveOuterTwips(twips::fromPixels(s.x()) + static_cast<double>(left),
                   twips::fromPixels(s.y()) + static_cast<double>(top));
    m_keepCentred = true;
}

// The frame arrives once the window manager has framed the window. Fitting the client area
// then resizes the window, and Qt may still hold the position the framing reported in passing,
// so the window is put back where it was placed (centred again with its true outer size, if
// it was centred).
void ToolWindow::fitIfReframed()
{
    if (isWindow() && frameMargins() != m_margins) {
        fitClientArea();
        if (m_keepCentred)
            centreOnScreen();
        else
            move(m_placedAt);
    }
}

void ToolWindow::activateAnotherWindow()
{
    if (QApplication::activeWindow())
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && qobject_cast<ToolWindow*>(window)) {
            window->activateWindow();
            return;
        }
    }
}

bool ToolWindow::event(QEvent* event)
{
    const bool result = Surface::event(event);
    switch (event->type()) {
#ifdef PUZZLE_HAVE_XCB
    case QEvent::Show:
        // No taskbar button, asked for once the window is mapped (its map request goes out
        // right after this event), at every showing: the state goes when it is withdrawn.
        if (isWindow())
            QTimer::singleShot(0, this, [this] { x11SkipTaskbar(internalWinId()); });
        fitIfReframed();
        break;
    case QEvent::Hide:
        // A window manager may hand the keyboard back to no window that skips the taskbar
        // (openbox): when none of the program's windows has it, the next one takes it, as it
        // would have.
        if (isWindow())
            QTimer::singleShot(0, this, [this] { activateAnotherWindow(); });
        break;
#endif
    case QEvent::Resize:
        keepFixedSize(*event);
        fitIfReframed();
        break;
    case QEvent::Move:
#ifndef PUZZLE_HAVE_XCB
    case QEvent::Show:
#endif
    case QEvent::Expose:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        fitIfReframed();
        break;
    case QEvent::WindowStateChange:
        // A fixed window is never maximised nor full screen: a compositor's (or a title
        // bar's) request for either is taken back at once.
        if (isWindow() && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            // Once the state has settled: taken back inside its own change, it would stay.
            QTimer::singleShot(0, this, [this] {
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            });
        }
        break;
    default:
        break;
    }
    return result;
}

} // namespace controls
