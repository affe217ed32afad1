/*
 * Answers assistive technology's questions about the game window and sends it the events that tell
 * of changes. Once installed, the factory recognises an object by its parent window and by
 * address, and wraps it in an accessible object. Those objects keep no game state: each question
 * finds the game view again and builds names, places and counts from the model as it then stands.
 * Events therefore have to be sent after the model has changed, since a reader that asks for a
 * name in reply gets the current one. Each event passes through one function, which shows it to
 * the test observer before Qt.
 */
#include "app/accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QPushButton>

#include "controls/accessible.h"
#include "controls/picturebox.h"
#include "controls/surface.h"
#include "controls/windowless.h"
#include "board/moves.h"

namespace accessibility {

namespace {

// The game view of the window that holds `object`.
GameView* windowOf(const QObject* object) { return object ? gameViewOf(object->parent()) : nullptr; }

// True when `object` is the window's cell (or tile) of its own index.
bool isCellOf(const GameView* w, const QObject* object)
{
    // The box's own index picks the cell to compare with, and the address decides. A tile with
    // index 5 fails here, because cell 5 is another object. A null or foreign object fails the
    // cast and gives false.
    const auto* box = qobject_cast<const controls::PictureBox*>(object);
    return w && box && w->cellBox(box->index()) == box;
}

bool isTileOf(const GameView* w, const QObject* object)
{
    const auto* box = qobject_cast<const controls::PictureBox*>(object);
    return w && box && w->tileBox(box->index()) == box;
}

// Where the tiles stand on the screen: as the deal and the moves put them during a game; on
// their home cells in idle, whatever the records of a stopped game still say.
board::Board screenBoard(const GameView* w)
{
    board::Board b;
    // Filled first, because the loop writes only cells that hold a tile; what stays kNoTile is the
    // empty cell.
    b.fill(board::kNoTile);
    for (int t = 0; t < board::kTileCount; ++t)
        b[game::shownCell(w->model(), t)] = t;
    return b;
}

QString place(int cell)
{
    // Cells count from 0 row by row, while people count from 1: cell 4 gives 4 / 4 + 1 = row 2 and
    // 4 % 4 + 1 = column 1.
    return QStringLiteral("row %1, column %2").arg(cell / board::kGridSide + 1).arg(cell % board::kGridSide + 1);
}

QRect globalRect(const QWidget* w, const QRect& local)
{
    // Only the corner needs mapping, as the size stays the same. The rectangle must be in the
    // coordinates of `w` itself, not of its parent.
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

// A tile: a picture box named by its face and its place.
class TileAccessible : public QAccessibleWidget {
public:
    explicit TileAccessible(QWidget* tile) : QAccessibleWidget(tile, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        const GameView* w = windowOf(widget());
        const auto* box = qobject_cast<const controls::PictureBox*>(widget());
        // Only the name is special. Other texts, and the name of a box whose parent is no game
        // view, come from the plain widget.
        if (t == QAccessible::Name && w && box)
            return tileName(w, box->index());
        return QAccessibleWidget::text(t);
    }
};

class BoardAccessible;

// A cell of the board: a cell of the board's table, telling which tile stands on it.
class CellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit CellAccessible(QWidget* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the table cell part lies at another address than
        // the object, and a void pointer can't be adjusted by the receiver.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // The unchecked cast relies on the factory, which makes this object only for a widget that
    // isCellOf has found to be a PictureBox.
    int cell() const { return static_cast<const controls::PictureBox*>(widget())->index(); }
    GameView* puzzle() const { return windowOf(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && puzzle())
            return cellName(puzzle(), cell());
        // The name tells only what stands on the cell, so the place is given here, for example
        // "Tile 5" with "row 2, column 1".
        if (t == QAccessible::Description)
            return place(cell());
        return QAccessibleWidget::text(t);
    }
    // The widget's parent is the window, but readers must find the cell inside the table, so the
    // two trees differ here. It must agree with the board's child(), which hands out the same
    // cells.
    QAccessibleInterface* parent() const override;
    // The table cell.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell() % board::kGridSide; }
    int rowIndex() const override { return cell() / board::kGridSide; }
    bool isSelected() const override { return false; }
    QAccessibleInterface* table() const override { return parent(); }
};

// What the board answers for a row and column outside it. Qt's AT-SPI adaptor reads the
// extents and selection of whatever cell it is given without testing for none, so a client
// asking for row 9 would end the program: it gets this cell instead, which is no cell of the
// board, has no text and spans nothing on screen.
class OutsideCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Valid although it stands for no object; an interface that called itself invalid could be
    // passed over as if there were none.
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    bool isSelected() const override { return false; }
    QAccessibleInterface* table() const override { return nullptr; }
};

// One for the program, owned by Qt's accessibility cache once registered.
QAccessibleInterface* outsideCell()
{
    // Registered on the first call only. Later calls look up the same id, so repeated questions
    // outside the board don't add more objects to the cache.
    static const QAccessible::Id id = QAccessible::registerAccessibleInterface(new OutsideCellAccessible);
    return QAccessible::accessibleInterface(id);
}

bool onBoard(int rowOrColumn) { return rowOrColumn >= 0 && rowOrColumn < board::kGridSide; }

// The board: a table of 4 x 4 cells.
class BoardAccessible : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(QObject* board) : QAccessibleObject(board) {}
    GameView* puzzle() const { return windowOf(object()); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return nullptr;
    }
    // The board's accessible object has no widget base to answer this, so the window comes from
    // the game view. It is null until the window has a native handle.
    QWindow* window() const override { return puzzle() ? puzzle()->viewWidget()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return puzzle() ? QAccessible::queryAccessibleInterface(puzzle()->viewWidget()) : nullptr;
    }
    int childCount() const override { return board::kCellCount; }
    QAccessibleInterface* child(int index) const override
    {
        // Child numbers are cell numbers, row by row, and indexOfChild turns them back; a change
        // to one needs the same change in the other.
        if (!puzzle() || index < 0 || index >= board::kCellCount)
            return nullptr;
        return QAccessible::queryAccessibleInterface(puzzle()->cellBox(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!puzzle() || !child)
            return -1;
        // Goes through the object behind the interface, so a tile or a preview box gives -1 even
        // when its index is also a cell number.
        const auto* box = qobject_cast<const controls::PictureBox*>(child->object());
        return box && isCellOf(puzzle(), box) ? box->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point is in screen coordinates, as are the cells' rectangles. A point in a gap
        // between cells finds nothing.
        for (int i = 0; i < board::kCellCount; ++i) {
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QRect rect() const override
    {
        const controls::PictureBox* first = puzzle() ? puzzle()->cellBox(0) : nullptr;
        const controls::PictureBox* last = puzzle() ? puzzle()->cellBox(board::kCellCount - 1) : nullptr;
        if (!first || !last)
            return {};
        // The first and last cells are opposite corners of the grid, so their union covers the
        // board. Their geometry is relative to the window, which is why the window does the
        // mapping.
        const QRect r = first->geometry().united(last->geometry());
        return globalRect(puzzle()->viewWidget(), r);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Board");
        if (t == QAccessible::Description)
            return QStringLiteral("4 rows of 4 cells; the arrow keys slide a tile into the empty cell, H shows a hint");
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Row and column are tested separately, before they are combined: row 0, column 5 would
        // otherwise become index 5, which is a real cell in row 2.
        if (!onBoard(row) || !onBoard(column))
            return outsideCell();
        // Row 2, column 1, counted from 0, is child 2 * 4 + 1 = 9. A null child is replaced too,
        // so the caller gets a cell even when the window can't be found.
        QAccessibleInterface* cell = child(row * board::kGridSide + column);
        return cell ? cell : outsideCell();
    }
    // Nothing on the board can be selected: the counts are 0, the lists empty, and requests to
    // select or unselect are refused with false.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        return onBoard(column) ? QStringLiteral("Column %1").arg(column + 1) : QString();
    }
    int columnCount() const override { return board::kGridSide; }
    QString rowDescription(int row) const override
    {
        return onBoard(row) ? QStringLiteral("Row %1").arg(row + 1) : QString();
    }
    int rowCount() const override { return board::kGridSide; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update, as the table has a fixed size and keeps no copy of its cells.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

QAccessibleInterface* CellAccessible::parent() const
{
    // Without a game view or a board object, the cell falls back to its widget's parent.
    GameView* w = puzzle();
    QObject* board = w ? w->boardObject() : nullptr;
    return board ? QAccessible::queryAccessibleInterface(board) : QAccessibleWidget::parent();
}

// A counter: its caption's words as the name, the label's text as the value.
class CounterAccessible : public QAccessibleObject {
public:
    explicit CounterAccessible(QObject* counter) : QAccessibleObject(counter) {}
    GameView* puzzle() const { return windowOf(object()); }
    // Finds the label anew for each question. Null means that the counter can't be read now; the
    // other methods then give no text, an empty rectangle and the invisible state.
    const controls::Label* label() const
    {
        const QObject* counter = object();
        const GameView* w = windowOf(counter);
        return counter && w ? w->counterLabel(counter) : nullptr;
    }
    QWindow* window() const override { return puzzle() ? puzzle()->viewWidget()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return puzzle() ? QAccessible::queryAccessibleInterface(puzzle()->viewWidget()) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override { return label() ? globalRect(puzzle()->viewWidget(), label()->pixelRect()) : QRect(); }
    QString text(QAccessible::Text t) const override
    {
        // A label also proves that puzzle() isn't null, which the name below relies on.
        if (!label())
            return {};
        switch (t) {
        case QAccessible::Name:
            return object() == puzzle()->moveCounterObject() ? QStringLiteral("Total Moves") : QStringLiteral("Duration");
        case QAccessible::Value:
        // The count or time is given as the description too, for a client that doesn't ask for the
        // value.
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

// The main window: the board's table in place of its 16 cell widgets, and the counters.
class WindowAccessible : public controls::ToolWindowAccessible {
public:
    WindowAccessible(QWidget* w, GameView* view) : ToolWindowAccessible(w), m_view(view) {}
    // Lists the board first, then the window's child widgets in their own order, then the
    // counters, which have to be added by hand because the loop takes only widgets.
    QList<QObject*> children() const override
    {
        QList<QObject*> out;
        out << m_view->boardObject();
        for (QObject* child : widget()->children()) {
            // Left out are children that aren't widgets, windows of their own such as dialogs, the
            // cells, which are reached through the board, and what the view itself holds back.
            // Tiles pass this test unless the view holds them back.
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || isCellOf(m_view, w) || m_view->keptFromReaders(w))
                continue;
            out << w;
        }
        out << m_view->moveCounterObject() << m_view->durationCounterObject();
        return out;
    }

private:
    // Not owned. It is the same object as the window's widget, seen through its other base, and
    // the factory has checked that it isn't null.
    GameView* m_view;
};

// Returning null leaves the object to Qt's other factories, so buttons, check boxes and preview
// boxes keep the accessible objects they would have had anyway.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Comes before the search by parent, since the window is itself the game view and windowOf
    // looks only one level up from an object.
    if (GameView* view = gameViewOf(object))
        return new WindowAccessible(view->viewWidget(), view);
    GameView* puzzle = windowOf(object);
    if (!puzzle)
        return nullptr;
    // The class name can't tell these objects apart, so they are compared by address with those
    // the view gives.
    if (className == QLatin1String("QObject")) {
        if (object == puzzle->boardObject())
            return new BoardAccessible(object);
        if (object == puzzle->moveCounterObject() || object == puzzle->durationCounterObject())
            return new CounterAccessible(object);
        return nullptr;
    }
    auto* box = qobject_cast<controls::PictureBox*>(object);
    if (!box)
        return nullptr;
    if (isTileOf(puzzle, box))
        return new TileAccessible(box);
    if (isCellOf(puzzle, box))
        return new CellAccessible(box);
    return nullptr;
}

// One observer at most; null means none, and setting another replaces it.
void (*g_observer)(QAccessibleEvent*) = nullptr;

// The events are locals of the callers, so an observer has to copy what it needs before it
// returns.
void send(QAccessibleEvent& event)
{
    if (g_observer)
        g_observer(&event);
    QAccessible::updateAccessibility(&event);
}

void nameChanged(QObject* object)
{
    QAccessibleEvent event(object, QAccessible::NameChanged);
    send(event);
}

} // namespace

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setEventObserver(void (*observer)(QAccessibleEvent*)) { g_observer = observer; }

// A cast across to an unrelated base, which needs the object's run-time type. A null object or one
// that is no game view gives null.
GameView* gameViewOf(QObject* object) { return dynamic_cast<GameView*>(object); }

QString tileName(const GameView* window, int tile)
{
    const game::Puzzle& model = window->model();
    QString name = QStringLiteral("Tile %1").arg(tile + 1);
    // Both are needed: with the picture chosen but not loaded, the tile is named by its number
    // alone.
    if (model.usePicture && model.pictureLoaded)
        name += QStringLiteral(", picture piece");
    return name + QStringLiteral(", ") + place(game::shownCell(model, tile));
}

QString cellName(const GameView* window, int cell)
{
    // The model is asked where a tile is, not what a cell holds, so the board is laid out first
    // and then read. `cell` must be a valid cell number, as it is used as an index unchecked.
    const int tile = screenBoard(window)[static_cast<std::size_t>(cell)];
    return tile == board::kNoTile ? QStringLiteral("Empty") : QStringLiteral("Tile %1").arg(tile + 1);
}

void boardChanged(GameView* window)
{
    // Every tile and cell is reported, moved or not, so the caller needn't work out which ones
    // changed.
    for (int t = 0; t < board::kTileCount; ++t)
        nameChanged(window->tileBox(t));
    for (int c = 0; c < board::kCellCount; ++c)
        nameChanged(window->cellBox(c));
    // A changed value has an event class of its own in Qt, which carries the new value; the plain
    // event class isn't meant for it.
    QAccessibleValueChangeEvent event(window->moveCounterObject(), QString::fromStdString(window->model().moveCount));
    send(event);
}

void announce(QObject* control)
{
    // The events carry no text. Whoever receives them asks the control for it, so the control's
    // description must be set before this call.
    QAccessibleEvent description(control, QAccessible::DescriptionChanged);
    send(description);
    QAccessibleEvent alert(control, QAccessible::Alert);
    send(alert);
}

void facesChanged(GameView* window)
{
    // Cells are left out because their names don't depend on the picture.
    for (int t = 0; t < board::kTileCount; ++t)
        nameChanged(window->tileBox(t));
}

} // namespace accessibility
