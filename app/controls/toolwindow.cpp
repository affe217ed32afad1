#include "app/controls/toolwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "board/twips.h"

namespace controls {

ToolWindow::ToolWindow(QWidget* parent) : Surface(parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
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

void ToolWindow::setClientSizeTwips(int width, int height)
{
    m_outerSizeSet = false;
    setFixedSize(twips::toPixels(width), twips::toPixels(height));
}

void ToolWindow::fitClientArea()
{
    m_margins = frameMargins();
    if (!m_outerSizeSet)
        return;
    const int w = twips::toPixels(m_outerWidthTwips) - m_margins.left() - m_margins.right();
    const int h = twips::toPixels(m_outerHeightTwips) - m_margins.top() - m_margins.bottom();
    setFixedSize(std::max(w, 1), std::max(h, 1));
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
    const QSize outer = m_outerSizeSet
        ? QSize(twips::toPixels(m_outerWidthTwips), twips::toPixels(m_outerHeightTwips))
        : frameGeometry().size();
    const float left = (static_cast<float>(twips::fromPixels(s.width()))
                        - static_cast<float>(twips::fromPixels(outer.width()))) / 2.0f;
    const float top = (static_cast<float>(twips::fromPixels(s.height()))
                       - static_cast<float>(twips::fromPixels(outer.height()))) / 2.0f;
    moveOuterTwips(twips::fromPixels(s.x()) + static_cast<double>(left),
                   twips::fromPixels(s.y()) + static_cast<double>(top));
    m_keepCentred = true;
}

bool ToolWindow::event(QEvent* event)
{
    const bool result = Surface::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Expose:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        // The frame arrives once the window manager has framed the window. Fitting the client
        // area then resizes the window, and Qt may still hold the position the framing
        // reported in passing, so the window is put back where it was placed (centred again
        // with its true outer size, if it was centred).
        if (isWindow() && frameMargins() != m_margins) {
            fitClientArea();
            if (m_keepCentred)
                centreOnScreen();
            else
                move(m_placedAt);
        }
        break;
    default:
        break;
    }
    return result;
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    Surface::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace controls
