#pragma once

#include <QAccessible>
#include <QMargins>

#include "controls/surface.h"

namespace controls {

// A fixed tool window: a small caption bar with a close button only, not resizable, no
// taskbar button where the desktop honours that. On Windows a tool window; elsewhere an
// ordinary top-level window that asks for no taskbar or pager entry, since some window
// managers (mutter, Weston's for X) never hand a tool window the keyboard when it opens. Its Width and Height, in twips, are the outer size, frame included, for
// the small tool-window frame the layouts were drawn for; under X and Wayland a larger frame
// goes around the client area instead of cutting it (on Windows the outer size is as set).
// The window manager's frame is known only once the window has been framed, so the client
// area is fitted again whenever the frame turns out to differ from what was assumed. A window
// manager's report that leaves the window at another size than its fixed one is answered by
// asking for the fixed size again.
class ToolWindow : public Surface {
    Q_OBJECT
public:
    explicit ToolWindow(QWidget* parent = nullptr);

#ifdef Q_OS_WIN
    static constexpr Qt::WindowType kWindowType = Qt::Tool;
#else
    static constexpr Qt::WindowType kWindowType = Qt::Window;
#endif

    // A shown window that grows keeps its whole frame inside the screen's available area,
    // moving up or left just enough.
    void setOuterWidthTwips(int width);
    void setOuterHeightTwips(int height);
    // Both at once: one resize of the window, not two in a row.
    void setOuterSizeTwips(int width, int height);
    // Fixes the client area instead (the frame then adds to it).
    void setClientSizeTwips(int width, int height);

    // The frame's widths as known now (zero before the window has been framed).
    QMargins frameMargins() const;
    // The frame's widths at display scale 1: what the outer Width and Height include. Where
    // the frame scales with the program that is frameMargins(); an X window manager's frame
    // stays in screen pixels at every scale, and is counted as that many logical pixels, so
    // the client area is the same in logical pixels at every scale.
    QMargins frameAtScaleOne() const;

    // Places the window's outer rectangle in the middle of the whole primary screen; a frame
    // that turns up later keeps it centred.
    void centreOnScreen();
    // Moves the outer rectangle's top-left corner, in twips of the screen.
    void moveOuterTwips(double leftTwips, double topTwips);

    // Opens a window that leaves the others working: centred if it was closed, else brought
    // forward where it is; the keyboard goes to the control set with setOpeningFocus.
    void showModeless();
    void setOpeningFocus(QWidget* control) { m_openingFocus = control; }

    // What assistive technology reads the window as: a window, or a dialog (whose text a
    // screen reader reads out when it opens).
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }
    QAccessible::Role accessibleRole() const { return m_role; }

protected:
    bool event(QEvent* event) override;

private:
    void fitClientArea();
    void fitIfReframed();
    void keepOnScreen();
    void activateAnotherWindow();
    void fixClientSize(QSize size);
    void keepFixedSize(const QEvent& report);

    int m_outerWidthTwips = 0;
    int m_outerHeightTwips = 0;
    bool m_outerSizeSet = false;
    QMargins m_margins;
    bool m_keepCentred = false;
    QPoint m_placedAt;
    QWidget* m_openingFocus = nullptr;
    bool m_fixedSizeAskedAgain = false;
    QAccessible::Role m_role = QAccessible::Window;
};

} // namespace controls
