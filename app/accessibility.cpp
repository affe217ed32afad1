#include "app/accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QPushButton>

#include "controls/accessible.h"
#include "app/frmpicturepuzzle.h"
#include "board/moves.h"

namespace accessibility {

namespace {

const QString kBoardName = QStringLiteral("board");
const QString kMoveCounterName = QStringLiteral("moveCounter");
const QString kDurationName = QStringLiteral("durationCounter");

const QString kTileName = QStringLiteral("picImage");
const QString kCellName = QStringLiteral("picHolder");

FrmPicturePuzzle* windowOf(const QObject* object)
{
    return object ? qobject_cast<FrmPicturePuzzle*>(object->parent()) : nullptr;
}

QList<controls::PictureBox*> boxesNamed(const FrmPicturePuzzle* w, const QString& name)
{
    QList<controls::PictureBox*> boxes = w->findChildren<controls::PictureBox*>(Qt::FindDirectChildrenOnly);
    boxes.removeIf([&name](const controls::PictureBox* box) { return box->name() != name; });
    return boxes;
}

controls::PictureBox* cellBox(const FrmPicturePuzzle* w, int cell)
{
    for (controls::PictureBox* box : boxesNamed(w, kCellName)) {
        if (box->index() == cell)
            return box;
    }
    return nullptr;
}

// Where the tiles stand on the screen: as the deal and the moves put them during a game; on
// their home cells in idle, whatever the records of a stopped game still say.
board::Board screenBoard(const FrmPicturePuzzle* w)
{
    board::Board b;
    b.fill(-1);
    for (int t = 0; t < board::kTileCount; ++t)
        b[game::shownCell(w->model(), t)] = t;
    return b;
}

QString place(int cell)
{
    return QStringLiteral("row %1, column %2").arg(cell / board::kGridSide + 1).arg(cell % board::kGridSide + 1);
}

QRect globalRect(const QWidget* w, const QRect& local)
{
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

// A tile: a picture box named by its face and its place.
class TileAccessible : public QAccessibleWidget {
public:
    explicit TileAccessible(QWidget* tile) : QAccessibleWidget(tile, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        auto* w = qobject_cast<FrmPicturePuzzle*>(widget()->parentWidget());
        const auto* box = qobject_cast<const controls::PictureBox*>(widget());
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
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int cell() const { return static_cast<const controls::PictureBox*>(widget())->index(); }
    FrmPicturePuzzle* puzzle() const { return qobject_cast<FrmPicturePuzzle*>(widget()->parentWidget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && puzzle())
            return cellName(puzzle(), cell());
        if (t == QAccessible::Description)
            return place(cell());
        return QAccessibleWidget::text(t);
    }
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
    static const QAccessible::Id id = QAccessible::registerAccessibleInterface(new OutsideCellAccessible);
    return QAccessible::accessibleInterface(id);
}

bool onBoard(int rowOrColumn) { return rowOrColumn >= 0 && rowOrColumn < board::kGridSide; }

// The board: a table of 4 x 4 cells.
class BoardAccessible : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(QObject* board) : QAccessibleObject(board) {}
    FrmPicturePuzzle* puzzle() const { return windowOf(object()); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return nullptr;
    }
    QWindow* window() const override { return puzzle() ? puzzle()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(puzzle()); }
    int childCount() const override { return board::kCellCount; }
    QAccessibleInterface* child(int index) const override
    {
        if (!puzzle() || index < 0 || index >= board::kCellCount)
            return nullptr;
        return QAccessible::queryAccessibleInterface(cellBox(puzzle(), index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!puzzle() || !child)
            return -1;
        const auto* box = qobject_cast<const controls::PictureBox*>(child->object());
        return box && box->name() == kCellName && box->parent() == puzzle() ? box->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < board::kCellCount; ++i) {
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QRect rect() const override
    {
        const controls::PictureBox* first = puzzle() ? cellBox(puzzle(), 0) : nullptr;
        const controls::PictureBox* last = puzzle() ? cellBox(puzzle(), board::kCellCount - 1) : nullptr;
        if (!first || !last)
            return {};
        const QRect r = first->geometry().united(last->geometry());
        return globalRect(puzzle(), r);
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
        if (!onBoard(row) || !onBoard(column))
            return outsideCell();
        QAccessibleInterface* cell = child(row * board::kGridSide + column);
        return cell ? cell : outsideCell();
    }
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
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

QAccessibleInterface* CellAccessible::parent() const
{
    FrmPicturePuzzle* w = puzzle();
    QObject* board = w ? w->findChild<QObject*>(kBoardName, Qt::FindDirectChildrenOnly) : nullptr;
    return board ? QAccessible::queryAccessibleInterface(board) : QAccessibleWidget::parent();
}

// A counter: its caption's words as the name, the label's text as the value.
class CounterAccessible : public QAccessibleObject {
public:
    explicit CounterAccessible(QObject* counter) : QAccessibleObject(counter) {}
    FrmPicturePuzzle* puzzle() const { return windowOf(object()); }
    const controls::Label* label() const
    {
        const QObject* counter = object();
        const FrmPicturePuzzle* w = windowOf(counter);
        if (!counter || !w)
            return nullptr;
        return w->findWindowless<controls::Label>(counter->objectName() == kMoveCounterName
                                                      ? QStringLiteral("lblMoveCount")
                                                      : QStringLiteral("lblTime"));
    }
    QWindow* window() const override { return puzzle() ? puzzle()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(puzzle()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override { return label() ? globalRect(puzzle(), label()->pixelRect()) : QRect(); }
    QString text(QAccessible::Text t) const override
    {
        if (!label())
            return {};
        switch (t) {
        case QAccessible::Name:
            return object()->objectName() == kMoveCounterName ? QStringLiteral("Total Moves") : QStringLiteral("Duration");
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

// The main window: the board's table in place of its 16 cell widgets, and the counters.
class WindowAccessible : public controls::ToolWindowAccessible {
public:
    explicit WindowAccessible(FrmPicturePuzzle* w) : ToolWindowAccessible(w) {}
    FrmPicturePuzzle* puzzle() const { return static_cast<FrmPicturePuzzle*>(widget()); }
    QList<QObject*> children() const override
    {
        QList<QObject*> out;
        if (QObject* board = puzzle()->findChild<QObject*>(kBoardName, Qt::FindDirectChildrenOnly))
            out << board;
        for (QObject* child : puzzle()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow())
                continue;
            if (const auto* box = qobject_cast<controls::PictureBox*>(w); box && box->name() == kCellName)
                continue;
            if (w->objectName() == QLatin1String("dragImage") || w->objectName() == QLatin1String("hintMark"))
                continue;
            out << w;
        }
        for (const QString& name : {kMoveCounterName, kDurationName}) {
            if (QObject* counter = puzzle()->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
                out << counter;
        }
        return out;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (auto* w = qobject_cast<FrmPicturePuzzle*>(object))
        return new WindowAccessible(w);
    FrmPicturePuzzle* puzzle = windowOf(object);
    if (!puzzle)
        return nullptr;
    if (className == QLatin1String("QObject")) {
        if (object->objectName() == kBoardName)
            return new BoardAccessible(object);
        if (object->objectName() == kMoveCounterName || object->objectName() == kDurationName)
            return new CounterAccessible(object);
        return nullptr;
    }
    auto* box = qobject_cast<controls::PictureBox*>(object);
    if (!box)
        return nullptr;
    if (box->name() == kTileName)
        return new TileAccessible(box);
    if (box->name() == kCellName)
        return new CellAccessible(box);
    return nullptr;
}

void (*g_observer)(QAccessibleEvent*) = nullptr;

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

QString tileName(const FrmPicturePuzzle* window, int tile)
{
    const game::Puzzle& model = window->model();
    QString name = QStringLiteral("Tile %1").arg(tile + 1);
    if (model.usePicture && model.pictureLoaded)
        name += QStringLiteral(", picture piece");
    return name + QStringLiteral(", ") + place(game::shownCell(model, tile));
}

QString cellName(const FrmPicturePuzzle* window, int cell)
{
    const int tile = screenBoard(window)[static_cast<std::size_t>(cell)];
    return tile == board::kNoTile ? QStringLiteral("Empty") : QStringLiteral("Tile %1").arg(tile + 1);
}

void boardChanged(FrmPicturePuzzle* window)
{
    for (auto* tile : boxesNamed(window, kTileName))
        nameChanged(tile);
    for (auto* cell : boxesNamed(window, kCellName))
        nameChanged(cell);
    if (QObject* counter = window->findChild<QObject*>(kMoveCounterName, Qt::FindDirectChildrenOnly)) {
        QAccessibleValueChangeEvent event(counter, QString::fromStdString(window->model().moveCount));
        send(event);
    }
}

void announce(QObject* control)
{
    QAccessibleEvent description(control, QAccessible::DescriptionChanged);
    send(description);
    QAccessibleEvent alert(control, QAccessible::Alert);
    send(alert);
}

void facesChanged(FrmPicturePuzzle* window)
{
    for (auto* tile : boxesNamed(window, kTileName))
        nameChanged(tile);
}

} // namespace accessibility
