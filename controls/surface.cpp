/*
 * Paints a widget together with the windowless controls it owns, and passes mouse and tooltip
 * events on to them. The order of m_windowless is the stacking order: painting runs through it
 * from front to end and hit testing from end to front, so the control drawn last is found first. A
 * left press remembers the control under the pointer, and the release clicks it if it is still the
 * one there.
 */
#include "controls/surface.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace controls {

Surface::Surface(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the widget before painting, so paintBackground() has to cover the whole
    // area; gaps would show stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
}

Surface::~Surface() = default;

Windowless* Surface::windowlessAt(QPoint pos) const
{
    for (auto it = m_windowless.rbegin(); it != m_windowless.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->pixelRect().contains(pos))
            return it->get();
    }
    return nullptr;
}

std::vector<Windowless*> Surface::windowlessControls() const
{
    std::vector<Windowless*> out;
    for (const auto& c : m_windowless)
        out.push_back(c.get());
    return out;
}

void Surface::setBackColor(const QColor& color)
{
    m_back = color;
    update();
}

void Surface::sendToBack(Windowless* control)
{
    auto it = std::find_if(m_windowless.begin(), m_windowless.end(),
                           [control](const auto& c) { return c.get() == control; });
    if (it == m_windowless.end())
        return;
    // Ownership is taken out first: erasing the element while it still held the control would
    // destroy it.
    auto owned = std::move(*it);
    m_windowless.erase(it);
    m_windowless.insert(m_windowless.begin(), std::move(owned));
    update(control->pixelRect());
}

void Surface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    paintBackground(painter);
    for (const auto& c : m_windowless) {
        if (c->isVisible() && event->region().intersects(c->pixelRect()))
            c->paint(painter);
    }
    paintForeground(painter);
}

void Surface::paintBackground(QPainter& painter)
{
    painter.fillRect(rect(), m_back);
}

void Surface::paintForeground(QPainter&) {}

bool Surface::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Windowless* c = windowlessAt(help->pos());
        if (c && !c->toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), c->toolTip(), this, c->pixelRect());
        else if (toolTip().isEmpty()) {
            QToolTip::hideText();
            event->ignore();  // the container may have a tooltip for the place
        } else
            return QWidget::event(event);
        return true;
    }
    return QWidget::event(event);
}

void Surface::updatePointer(QPoint pos)
{
    const Windowless* c = windowlessAt(pos);
    if (c && c->cursor())
        setCursor(*c->cursor());
    else
        unsetCursor();
}

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    updatePointer(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    // Another button clears the remembered control, so a right press during a left one cancels the
    // click.
    m_pressed = event->button() == Qt::LeftButton ? windowlessAt(event->position().toPoint()) : nullptr;
    QWidget::mousePressEvent(event);
}

void Surface::mouseReleaseEvent(QMouseEvent* event)
{
    // Emptied before the handler runs, so one press gives at most one click.
    Windowless* pressed = std::exchange(m_pressed, nullptr);
    if (event->button() == Qt::LeftButton && pressed
        && windowlessAt(event->position().toPoint()) == pressed && pressed->onClick)
        pressed->onClick();
    QWidget::mouseReleaseEvent(event);
}

void Surface::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

} // namespace controls
