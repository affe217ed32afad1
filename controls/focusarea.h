#pragma once

#include <QAccessible>
#include <QWidget>

namespace controls {

class Label;

// A control that takes the keyboard focus for something drawn beneath it on its window's
// surface (a windowless link, the board): it lies over that thing, lets every pointer event
// through and draws nothing until it has the focus, when a dotted frame runs along its edge.
// A pressable area is pressed by Enter and Space; any other key goes on to the window.
class FocusArea : public QWidget {
    Q_OBJECT
public:
    FocusArea(QWidget* parent, const QString& name);

    void setPressable(bool pressable) { m_pressable = pressable; }
    // What assistive technology reads it as (NoRole: whatever the program's own interface for
    // it says).
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }
    QAccessible::Role accessibleRole() const { return m_role; }

signals:
    void pressed();
    void focusEntered();
    void focusLeft(Qt::FocusReason reason);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_pressable = false;
    QAccessible::Role m_role = QAccessible::NoRole;
};

// Makes a windowless label a link that the keyboard reaches: a pressable focus area one pixel
// larger than the label all round, which runs the label's click and which assistive
// technology reads as a link named by the label's text, with `description` saying what it
// opens. In the Tab order after the controls made before it.
FocusArea* addFocusableLink(Label* label, const QString& description);

} // namespace controls
