#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>
#include <QWidget>

namespace controls {

class Label;

// A windowless label as assistive technology sees it: an object of its own under its
// window, with the label's text as its name, a role (a link, plain text) and a description
// (for a link, what it opens). Labels have no widget, so without this they are not there.
class WindowlessAccessible : public QObject {
    Q_OBJECT
public:
    WindowlessAccessible(const Label* label, QAccessible::Role role, QString description);
    const Label* label() const { return m_label; }
    QAccessible::Role role() const { return m_role; }
    const QString& description() const { return m_description; }

private:
    const Label* m_label;
    QAccessible::Role m_role;
    QString m_description;
};

class ToolWindow;

// A tool window as assistive technology sees it, in its role (a window, a dialog): its child
// widgets and its exposed labels, or whatever children() gives.
class ToolWindowAccessible : public QAccessibleWidget {
public:
    explicit ToolWindowAccessible(ToolWindow* window);
    virtual QList<QObject*> children() const;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
};

// What a window says to a screen reader as it happens ("Opening the web page …"): a child
// without area, which nobody sees, read as a notification each time it says something.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent, const QString& name);
    void say(const QString& text);
};

// Exposes a label of a tool window to assistive technology.
void exposeToAccessibility(const Label* label, QAccessible::Role role, const QString& description = {});

// The interfaces for the control layer's windows and exposed labels: installed once, before
// a window is shown.
void installAccessibility();

} // namespace controls
