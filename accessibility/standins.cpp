#include "accessibility/standins.h"

#include <QAccessibleObject>
#include <QWindow>

#include <limits>

#include "accessibility/news.h"
#include "controls/picturebox.h"
#include "controls/windowless.h"

namespace accessibility {

GameView* windowOf(const QObject* object) { return object ? gameViewOf(object->parent()) : nullptr; }

QRect globalRect(const QWidget* w, const QRect& local)
{
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

namespace {

// What the window shows with no widget of its own (a counter, the preview), read through an
// object that stands for it: a leaf among the window's children.
class StandInAccessible : public QAccessibleObject {
public:
    explicit StandInAccessible(QObject* standIn) : QAccessibleObject(standIn) {}
    GameView* puzzle() const { return windowOf(object()); }
    QWindow* window() const override { return puzzle() ? puzzle()->viewWidget()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return puzzle() ? QAccessible::queryAccessibleInterface(puzzle()->viewWidget()) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A counter: its caption's words as the name, the label's text as the value, which its value
// interface gives as a number too (the moves; the clock in seconds), and both as its text.
class CounterAccessible : public StandInAccessible,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface {
public:
    explicit CounterAccessible(QObject* counter) : StandInAccessible(counter) {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }
    // The text, as a screen reader's review of the screen reads it: the caption and the
    // counter as they show, "Total Moves 12", "Duration 0:01:07". Read only, nothing selected.
    QString shownText() const
    {
        return label() ? QStringLiteral("%1 %2").arg(text(QAccessible::Name), label()->text()) : QString();
    }
    QString text(int start, int end) const override { return shownText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
    // The value.
    QVariant currentValue() const override
    {
        const GameView* view = puzzle();
        if (!view)
            return 0;
        const game::Puzzle& model = view->model();
        if (object() == view->moveCounterObject())
            return QVariant::fromValue(model.moves);
        return QVariant::fromValue(model.elapsedSeconds);
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return std::numeric_limits<int>::max(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
    const controls::Label* label() const
    {
        const QObject* counter = object();
        const GameView* w = windowOf(counter);
        return counter && w ? w->counterLabel(counter) : nullptr;
    }
    QRect rect() const override { return label() ? globalRect(puzzle()->viewWidget(), label()->pixelRect()) : QRect(); }
    QString text(QAccessible::Text t) const override
    {
        if (!label())
            return {};
        switch (t) {
        case QAccessible::Name:
            return object() == puzzle()->moveCounterObject() ? QStringLiteral("Total Moves") : QStringLiteral("Duration");
        case QAccessible::Value:
        case QAccessible::Description:
            return label()->text();
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !label() || !label()->isVisible();
        return s;
    }
};

// The preview: its 16 cells as one image, where the window shows them.
class PreviewAccessible : public StandInAccessible {
public:
    explicit PreviewAccessible(QObject* preview) : StandInAccessible(preview) {}
    // The part of the preview inside the window (none in play mode, unless it stays shown).
    QRect shown() const
    {
        GameView* view = puzzle();
        const controls::PictureBox* first = view ? view->previewBox(0) : nullptr;
        const controls::PictureBox* last = view ? view->previewBox(board::kCellCount - 1) : nullptr;
        if (!first || !last || !first->isVisible())
            return {};
        return first->geometry().united(last->geometry()).intersected(view->viewWidget()->rect());
    }
    QRect rect() const override { return shown().isEmpty() ? QRect() : globalRect(puzzle()->viewWidget(), shown()); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && puzzle() ? previewName(puzzle()->model()) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = shown().isEmpty();
        return s;
    }
};

} // namespace

QAccessibleInterface* counterAccessible(QObject* counter) { return new CounterAccessible(counter); }
QAccessibleInterface* previewAccessible(QObject* preview) { return new PreviewAccessible(preview); }

} // namespace accessibility
