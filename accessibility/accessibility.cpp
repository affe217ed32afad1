#include "accessibility/accessibility.h"

#include "accessibility/news.h"
#include "accessibility/standins.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "board/moves.h"
#include "controls/accessible.h"
#include "controls/picturebox.h"
#include "controls/toolwindow.h"

namespace accessibility {

namespace {

void send(QAccessibleEvent& event);
// Says `news` by `notice`, as it shows.
void sayBy(controls::Notice* notice, const QString& news);

// True when `object` is the window's cell (or tile) of its own index.
bool isCellOf(const GameView* w, const QObject* object)
{
    const auto* box = qobject_cast<const controls::PictureBox*>(object);
    return w && box && w->cellBox(box->index()) == box;
}

bool isTileOf(const GameView* w, const QObject* object)
{
    const auto* box = qobject_cast<const controls::PictureBox*>(object);
    return w && box && w->tileBox(box->index()) == box;
}

bool isPreviewOf(const GameView* w, const QObject* object)
{
    const auto* box = qobject_cast<const controls::PictureBox*>(object);
    return w && box && w->previewBox(box->index()) == box;
}

class BoardAccessible;
BoardAccessible* boardOf(const GameView* window);

// A tile: a picture box named by its face and its place.
class TileAccessible : public QAccessibleWidget {
public:
    explicit TileAccessible(QWidget* tile) : QAccessibleWidget(tile, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        const GameView* w = windowOf(widget());
        const auto* box = qobject_cast<const controls::PictureBox*>(widget());
        if (t == QAccessible::Name && w && box)
            return tileName(w->model(), box->index());
        if (t == QAccessible::Description && !newsHere().isEmpty())
            return newsHere();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override;
    QString newsHere() const;
};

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
    GameView* puzzle() const { return windowOf(widget()); }
    BoardAccessible* boardInterface() const { return boardOf(puzzle()); }
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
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

// The board: a table of 4 x 4 cells, focusable. While it has the keyboard focus a screen
// reader's focus is on one of its cells, the reader's cell, whose description, while it has
// one, is the news: what just happened there.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(QWidget* board) : QAccessibleWidget(board, QAccessible::Table) {}
    GameView* puzzle() const { return windowOf(object()); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return puzzle() ? QAccessible::queryAccessibleInterface(puzzle()->viewWidget()) : nullptr;
    }
    int childCount() const override { return board::kCellCount; }
    QAccessibleInterface* child(int index) const override
    {
        if (!puzzle() || index < 0 || index >= board::kCellCount)
            return nullptr;
        return QAccessible::queryAccessibleInterface(puzzle()->cellBox(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!puzzle() || !child)
            return -1;
        const auto* box = qobject_cast<const controls::PictureBox*>(child->object());
        return box && isCellOf(puzzle(), box) ? box->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < board::kCellCount; ++i) {
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return widget()->hasFocus() && m_reader ? QAccessible::queryAccessibleInterface(m_reader) : nullptr;
    }
    QRect rect() const override
    {
        const controls::PictureBox* first = puzzle() ? puzzle()->cellBox(0) : nullptr;
        const controls::PictureBox* last = puzzle() ? puzzle()->cellBox(board::kCellCount - 1) : nullptr;
        if (!first || !last)
            return {};
        const QRect r = first->geometry().united(last->geometry());
        return globalRect(puzzle()->viewWidget(), r);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Board");
        if (t == QAccessible::Description)  // the keys, until said once
            return m_keysSaid ? QString() : keys();
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.focused = s.focused && !m_reader;  // else on a cell or tile
        return s;
    }

    // Where a screen reader's focus is (a cell or the tile on it) while the
    // board has the keyboard focus, and the news said there.
    bool hasFocus() const { return widget()->hasFocus(); }
    bool hasReaderFocus(const QObject* part) const { return part && part == m_reader && hasFocus(); }
    QString newsAt(const QObject* part) const { return hasReaderFocus(part) ? m_news : QString(); }
    // Puts a screen reader's focus on `cell`, which says `news` (nothing: just where it is).
    // A screen reader says nothing of a focus that stays where it was, nor of a focus that
    // passes through a place and comes back at once: what is said again on the same cell is
    // said by the tile on it, or, on the empty cell, by a notice while the reader's focus
    // stays (a focus on the board itself would have the table introduced again).
    void focusCell(int cell, QString news)
    {
        // The first time: the keys too, which a screen reader would otherwise only say when
        // asked for the board's description.
        if (!std::exchange(m_keysSaid, true))
            news = news.isEmpty() ? keys() : news + QLatin1Char(' ') + keys();
        if (!news.isEmpty()) {
            m_lastNews = news;
            m_lastNewsClock.start();
        }
        const int tile = screenBoard(puzzle()->model())[static_cast<std::size_t>(cell)];
        QObject* next = puzzle()->cellBox(cell);
        if (next == m_reader && tile == board::kNoTile) {
            if (!news.isEmpty())
                sayBy(notice(), news);
            m_news = std::move(news);
            return;
        }
        m_news = std::move(news);
        if (next == m_reader)
            next = puzzle()->tileBox(tile);
        m_reader = next;
        QAccessibleEvent focus(m_reader, QAccessible::Focus);
        send(focus);
    }
    void leave() { m_reader = nullptr; }
    bool readerPlaced() const { return m_reader != nullptr; }
    // News for when the board has the focus again (it is away while a box is open).
    void sayOnFocus(QString news) { m_onFocus = std::move(news); }
    QString takeNewsOnFocus() { return std::exchange(m_onFocus, QString()); }
    bool hasNewsOnFocus() const { return !m_onFocus.isEmpty(); }
    // The last news said, if said within `ms`.
    QString newsSaidWithin(qint64 ms) const
    {
        return m_lastNewsClock.isValid() && !m_lastNewsClock.hasExpired(ms) ? m_lastNews : QString();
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

private:
    QString keys() const { return widget()->accessibleDescription(); }
    controls::Notice* notice()
    {
        if (!m_notice)
            m_notice = new controls::Notice(puzzle()->viewWidget(), QStringLiteral("boardNews"));
        return m_notice.data();
    }

    QObject* m_reader = nullptr;
    bool m_keysSaid = false;
    QString m_news;
    QString m_onFocus;  // said when the board has the focus again
    QString m_lastNews;
    QElapsedTimer m_lastNewsClock;  // since m_lastNews was said
    QPointer<controls::Notice> m_notice;  // made when first needed, a child of the window
};

// The board's interface in `window`.
BoardAccessible* boardOf(const GameView* window)
{
    QWidget* board = window ? window->boardObject() : nullptr;
    return board ? static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(board)) : nullptr;
}

QString CellAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && puzzle())
        return cellName(puzzle()->model(), cell());
    if (t == QAccessible::Description)  // news only: the place is in the name
        return boardInterface() ? boardInterface()->newsAt(widget()) : QString();
    return QAccessibleWidget::text(t);
}

QAccessible::State CellAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    s.focused = boardInterface() && boardInterface()->hasReaderFocus(widget());
    return s;
}

QAccessible::State TileAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const BoardAccessible* board = boardOf(windowOf(widget()));
    s.focused = board && board->hasReaderFocus(widget());
    // Read as its cell's content: a review of the screen (which reads what is visible) passes
    // over it, and a screen reader still speaks it when its focus comes here.
    s.invisible = true;
    return s;
}

QString TileAccessible::newsHere() const
{
    const BoardAccessible* board = boardOf(windowOf(widget()));
    return board ? board->newsAt(widget()) : QString();
}

QAccessibleInterface* CellAccessible::parent() const
{
    GameView* w = puzzle();
    QObject* board = w ? w->boardObject() : nullptr;
    return board ? QAccessible::queryAccessibleInterface(board) : QAccessibleWidget::parent();
}

// The main window: the board's table in place of its 16 cell widgets, the preview as one
// image in place of its 16, and the counters.
class WindowAccessible : public controls::ToolWindowAccessible {
public:
    WindowAccessible(controls::ToolWindow* w, GameView* view) : ToolWindowAccessible(w), m_view(view) {}
    QList<QObject*> children() const override
    {
        QList<QObject*> out;
        out << m_view->boardObject() << m_view->previewObject();
        for (QObject* child : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || w == m_view->boardObject() || isCellOf(m_view, w) || isPreviewOf(m_view, w)
                || m_view->keptFromReaders(w) || qobject_cast<controls::Notice*>(w))
                continue;
            out << w;
        }
        out << m_view->moveCounterObject() << m_view->durationCounterObject();
        return out;
    }

private:
    GameView* m_view;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (GameView* view = gameViewOf(object))
        if (auto* window = qobject_cast<controls::ToolWindow*>(view->viewWidget()))
            return new WindowAccessible(window, view);
    GameView* puzzle = windowOf(object);
    if (!puzzle)
        return nullptr;
    if (object == puzzle->boardObject())
        return new BoardAccessible(puzzle->boardObject());
    if (className == QLatin1String("QObject")) {
        if (object == puzzle->moveCounterObject() || object == puzzle->durationCounterObject())
            return counterAccessible(object);
        if (object == puzzle->previewObject())
            return previewAccessible(object);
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

void (*g_observer)(QAccessibleEvent*) = nullptr;

void send(QAccessibleEvent& event)
{
    if (g_observer)
        g_observer(&event);
    QAccessible::updateAccessibility(&event);
}

void sayBy(controls::Notice* notice, const QString& news)
{
    notice->say(news);  // the toolkit tells a screen reader as it shows
    if (g_observer) {
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        g_observer(&shown);
    }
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

GameView* gameViewOf(QObject* object) { return dynamic_cast<GameView*>(object); }

void boardChanged(GameView* window, const game::Puzzle& before, game::Cause cause)
{
    for (int t = 0; t < board::kTileCount; ++t)
        nameChanged(window->tileBox(t));
    for (int c = 0; c < board::kCellCount; ++c)
        nameChanged(window->cellBox(c));
    QAccessibleValueChangeEvent event(window->moveCounterObject(), QVariant::fromValue(window->model().moves));
    send(event);

    BoardAccessible* b = boardOf(window);
    if (!b || !b->hasFocus())
        return;
    const board::Board now = screenBoard(window->model());
    const int empty = board::emptyCellOf(now);
    switch (cause) {
    case game::Cause::Stop:  // the tiles home again, which is no move
        b->focusCell(empty, QStringLiteral("Game stopped. ") + noGameNews());
        return;
    case game::Cause::Deal:
        b->focusCell(empty, QStringLiteral("New game. Empty cell: %1. 0 moves.").arg(place(empty)));
        return;
    case game::Cause::Move:
    case game::Cause::Undo:
    case game::Cause::Redo: {
        // One tile into the cell that was empty.
        const int filled = board::emptyCellOf(screenBoard(before));
        const MoveKind kind = cause == game::Cause::Undo ? MoveKind::Undone
                              : cause == game::Cause::Redo ? MoveKind::Redone
                                                           : MoveKind::Made;
        b->focusCell(filled, moveNews(window->model(), filled, kind));
        return;
    }
    case game::Cause::Start:
    case game::Cause::Tick:
    case game::Cause::Option:
    case game::Cause::Picture:
        break;
    }
    b->focusCell(empty, QString());
}

void boardFocused(GameView* window)
{
    BoardAccessible* b = boardOf(window);
    if (!b)
        return;
    b->leave();
    // After the toolkit's own word of the board's focus, which follows this, and after a
    // screen reader has taken that in: a focus that follows another at once can be dropped
    // by a busy reader (Orca), which then says the table's row but not the cell. Unless a
    // move, refusal or hint has placed the reader's focus meanwhile.
    constexpr int kAfterBoardFocusMs = 150;
    QTimer::singleShot(kAfterBoardFocusMs, window->boardObject(), [window] {
        BoardAccessible* table = boardOf(window);
        if (!table || !table->hasFocus())
            return;
        QString news = table->takeNewsOnFocus();
        if (!table->readerPlaced() || !news.isEmpty())
            table->focusCell(board::emptyCellOf(screenBoard(window->model())), std::move(news));
    });
}

void boardLeft(GameView* window, Qt::FocusReason reason)
{
    // A screen reader takes news in well within this; a window that loses the keyboard sooner
    // (Weston's XWayland takes it from the main window just after a dialog closes, and gives it
    // back a second or two later) may leave the news unsaid.
    constexpr qint64 kNewsTakenInMs = 1000;
    BoardAccessible* b = boardOf(window);
    // Gone to no window of the program's: another of its windows opened by the player (How to
    // Play, a box) is the player's doing, and the news was heard before it.
    if (!b || reason != Qt::ActiveWindowFocusReason || QApplication::activeWindow())
        return;
    if (QString news = b->newsSaidWithin(kNewsTakenInMs); !news.isEmpty() && !b->hasNewsOnFocus())
        b->sayOnFocus(std::move(news));
}

namespace {

// Said on the empty cell while the board has the focus; nothing otherwise.
void sayOnEmptyCell(GameView* window, const QString& news)
{
    BoardAccessible* b = boardOf(window);
    if (b && b->hasFocus())
        b->focusCell(board::emptyCellOf(screenBoard(window->model())), news);
}

} // namespace

void nothingToTakeBack(GameView* window, bool undo)
{
    sayOnEmptyCell(window, undo ? QStringLiteral("Nothing to undo.") : QStringLiteral("Nothing to redo."));
}

void noGameSaid(GameView* window) { sayOnEmptyCell(window, noGameNews()); }

void stateSaid(GameView* window) { sayOnEmptyCell(window, stateNews(window->model())); }

void solvedSaid(GameView* window) { sayOnBoard(window, stateNews(window->model())); }

void sayOnBoard(GameView* window, const QString& news)
{
    BoardAccessible* b = boardOf(window);
    if (!b)
        return;
    if (b->hasFocus())
        b->focusCell(board::emptyCellOf(screenBoard(window->model())), news);
    else
        b->sayOnFocus(news);
}

void keyRefused(GameView* window, board::KeyMove direction) { sayOnEmptyCell(window, refusalNews(direction)); }

void hintShown(GameView* window, int tile)
{
    BoardAccessible* b = boardOf(window);
    if (b && b->hasFocus())
        b->focusCell(game::shownCell(window->model(), tile), hintNews(window->model(), tile));
}

void facesChanged(GameView* window)
{
    for (int t = 0; t < board::kTileCount; ++t)
        nameChanged(window->tileBox(t));
    nameChanged(window->previewObject());
}

} // namespace accessibility
