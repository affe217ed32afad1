#include "controls/focusarea.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/surface.h"
#include "controls/windowless.h"

namespace controls {

FocusArea::FocusArea(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
}

void FocusArea::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    // White under black dots: the frame shows on light and dark ground alike.
    QPainter painter(this);
    // An outline one pixel wide reaches one pixel past the rectangle's width and height: in a 20
    // by 10 area, a 19 by 9 rectangle keeps the right and bottom edges visible.
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(edge);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(edge);
}

void FocusArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    emit focusEntered();
}

void FocusArea::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
    emit focusLeft(event->reason());
}

void FocusArea::keyPressEvent(QKeyEvent* event)
{
    const bool pressKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                          || event->key() == Qt::Key_Space;
    // Enter on the number pad arrives with the keypad modifier, so that one is disregarded; with
    // Ctrl, Shift or Alt held the key is passed on.
    if (m_pressable && pressKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit pressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

FocusArea* addFocusableLink(Label* label, const QString& description)
{
    auto* area = new FocusArea(label->surface(), label->name() + QStringLiteral(".focus"));
    area->setGeometry(label->pixelRect().adjusted(-1, -1, 1, 1));
    area->setPressable(true);
    area->setAccessibleRole(QAccessible::Link);
    area->setAccessibleName(label->text());
    area->setAccessibleDescription(description);
    // onClick is looked up at each press, so it may be set or changed later. The label must
    // outlive the area.
    QObject::connect(area, &FocusArea::pressed, area, [label] {
        if (label->onClick)
            label->onClick();
    });
    return area;
}

} // namespace controls
