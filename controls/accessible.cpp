#include "controls/accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>

#include "controls/focusarea.h"
#include "controls/toolwindow.h"
#include "controls/windowless.h"

namespace controls {

// The label is kept as a plain pointer and read again at every query, so it must stay alive for as
// long as this object can be asked about.
WindowlessAccessible::WindowlessAccessible(const Label* label, QAccessible::Role role, QString description)
    : QObject(label->surface()), m_label(label), m_role(role), m_description(std::move(description))
{
    setObjectName(label->name() + QStringLiteral(".accessible"));
}

void exposeToAccessibility(const Label* label, QAccessible::Role role, const QString& description)
{
    // No pointer is kept: the constructor makes the label's surface the QObject parent, which
    // deletes the object along with its other children.
    new WindowlessAccessible(label, role, description);
}

Notice::Notice(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Notice::say(const QString& text)
{
    // A screen reader speaks a notification as it comes to be shown, so the same words said
    // twice are heard twice.
    hide();
    setAccessibleName(text);
    show();
}

namespace {

class LabelInterface : public QAccessibleObject {
public:
    explicit LabelInterface(WindowlessAccessible* proxy) : QAccessibleObject(proxy), m_proxy(proxy) {}
    QWidget* surface() const { return m_proxy->label()->surface(); }
    // A label has no window of its own, so the top-level widget's is given; it is null until that
    // widget has a native window.
    QWindow* window() const override { return surface()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(surface()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override
    {
        // Screen readers need screen coordinates. Only the corner is mapped, since moving the
        // rectangle leaves its size alone.
        const QRect r = m_proxy->label()->pixelRect();
        return QRect(surface()->mapToGlobal(r.topLeft()), r.size());
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return m_proxy->label()->text();
        case QAccessible::Description:
            return m_proxy->description();
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return m_proxy->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !m_proxy->label()->isVisible();
        s.linked = m_proxy->role() == QAccessible::Link;
        return s;
    }

private:
    WindowlessAccessible* m_proxy;
};

// A focus area with a role of its own (a link): named and described as its widget is, and
// pressed by the press action as by Enter.
class FocusAreaInterface : public QAccessibleWidget {
public:
    explicit FocusAreaInterface(FocusArea* area) : QAccessibleWidget(area, area->accessibleRole()) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = role() == QAccessible::Link;
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override
    {
        auto* area = static_cast<FocusArea*>(widget());
        if (name == pressAction())
            emit area->pressed();
        else if (name == setFocusAction())
            area->setFocus(Qt::OtherFocusReason);
    }
};

// A notice stands apart from its window, as the desktop's notifications do: a screen reader
// that finds the window among its ancestors introduces the window again before it, as if
// the window had only now opened.
class NoticeInterface : public QAccessibleWidget {
public:
    explicit NoticeInterface(Notice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (auto* proxy = qobject_cast<WindowlessAccessible*>(object))
        return new LabelInterface(proxy);
    if (auto* area = qobject_cast<FocusArea*>(object); area && area->accessibleRole() != QAccessible::NoRole)
        return new FocusAreaInterface(area);
    if (auto* notice = qobject_cast<Notice*>(object))
        return new NoticeInterface(notice);
    if (className == QLatin1String("controls::ToolWindow"))
        return new ToolWindowAccessible(static_cast<ToolWindow*>(object));
    return nullptr;
}

} // namespace

ToolWindowAccessible::ToolWindowAccessible(ToolWindow* window)
    : QAccessibleWidget(window, window->accessibleRole())
{
}

QList<QObject*> ToolWindowAccessible::children() const
{
    QList<QObject*> out;
    for (QObject* child : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if ((w && !w->isWindow() && !qobject_cast<Notice*>(w)) || qobject_cast<WindowlessAccessible*>(child))
            out << child;
    }
    return out;
}

int ToolWindowAccessible::childCount() const { return static_cast<int>(children().size()); }

QAccessibleInterface* ToolWindowAccessible::child(int index) const
{
    const QList<QObject*> all = children();
    return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
}

int ToolWindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // indexOf gives -1 for an object that is not in the list, the same answer as for a null
    // interface.
    return child ? static_cast<int>(children().indexOf(child->object())) : -1;
}

void installAccessibility()
{
    // The initializer of a local static runs on the first call only, so further calls install
    // nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace controls
