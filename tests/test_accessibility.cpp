// What a screen reader finds in the windows, through Qt's accessibility interfaces: the board
// as a 4 x 4 table whose cells tell their tiles, tiles named by face and place, the counters
// as labelled values, the commands under their captions; and what it is told on a move.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "about/frmabout.h"
#include "app/hint.h"
#include "accessibility/accessibility.h"
#include "accessibility/news.h"
#include "board/moves.h"
#include "puzzlefixture.h"

Q_DECLARE_METATYPE(accessibility::LoadReport)

namespace {

// The accessibility events the program sends, as (name of the object's interface, event).
QList<std::pair<QString, QAccessible::Event>> events;
void record(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    events.append({iface ? iface->text(QAccessible::Name) : QString(), event->type()});
}

// What a screen reader is told as the program tells it: what each Focus event's object says,
// its news apart from the keys said with the board's first news; and what a notice says as it
// shows, where the reader's focus stays (its name "(notice)").
struct Focused {
    QString name;
    QString description;
    bool focusedState;
    bool keysSaid = false;
};
QList<Focused> focuses;
QList<QVariant> movesValues;  // the values the move counter's changes carry

void recordAll(QAccessibleEvent* event)
{
    record(event);
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::Focus && iface) {
        // The keys come alone, or after the news.
        QString said = iface->text(QAccessible::Description);
        bool keysSaid = false;
        if (said.startsWith(QStringLiteral("Arrow keys: "))) {
            said.clear();
            keysSaid = true;
        }
        else if (const auto at = said.indexOf(QStringLiteral(" Arrow keys: ")); at >= 0) {
            said.truncate(at);
            keysSaid = true;
        }
        focuses.append({iface->text(QAccessible::Name), said, iface->state().focused != 0, keysSaid});
    }
    if (event->type() == QAccessible::ObjectShow && iface && iface->role() == QAccessible::Notification)
        focuses.append({QStringLiteral("(notice)"), iface->text(QAccessible::Name), false, false});
    if (event->type() == QAccessible::ValueChanged && iface && iface->text(QAccessible::Name) == QLatin1String("Total Moves"))
        movesValues.append(static_cast<QAccessibleValueChangeEvent*>(event)->value());
}

// A game dealt as given, its window active, and the board reached as a keyboard player
// reaches it: Tab from the last command. The reader's focus is then on the empty cell.
template <typename Cells>
void dealAndTabToTheBoard(PuzzleFixture& f, const Cells& cells)
{
    std::array<int, 15> deal{};
    std::copy(cells.begin(), cells.end(), deal.begin());
    f.startWith(deal);
    f.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.w()));
    f.ui->Command1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(!focuses.isEmpty() && focuses.last().name.startsWith(QStringLiteral("Empty, ")), kHangGuardMs);
}

QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name, QAccessible::Role role)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* c = parent->child(i);
        if (c && c->role() == role && c->text(QAccessible::Name) == name)
            return c;
    }
    return nullptr;
}

// A game dealt with cell 13 empty, tile 14 moved onto it and a hint asked for, from the Start
// button where the focus is: by the keyboard (Enter, Left, H) or by the mouse (a click, a drag,
// H). The window as it looks after each of the three, in `seen`.
void dealMoveAndHint(PuzzleFixture& f, bool keyboard, std::vector<QImage>& seen)
{
    FrmPicturePuzzle& w = f.w();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    f.ui->cmdStart->setFocus();
    f.dealNext({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15});
    if (keyboard)
        QTest::keyClick(f.ui->cmdStart, Qt::Key_Return);
    else
        QTest::mouseClick(f.ui->cmdStart, Qt::LeftButton);
    seen.push_back(w.grab().toImage());
    if (keyboard)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    else
        f.drag(13, {f.cellCentre(13)});
    seen.push_back(w.grab().toImage());
    QSignalSpy shown(&w.hint(), &Hint::shown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    QVERIFY(shown.count() > 0 || shown.wait(int(kHangGuardMs)));
    seen.push_back(w.grab().toImage());
}

// A picture the fixture's player loads: red, 200 x 100.
void loadARedPicture(PuzzleFixture& f)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = f.dir.filePath("red.png");
    QVERIFY(picture.save(path));
    f.load(path);
}

QAccessibleTableInterface* boardOf(FrmPicturePuzzle& w)
{
    QAccessibleInterface* board = childNamed(QAccessible::queryAccessibleInterface(&w), "Board", QAccessible::Table);
    return board ? board->tableInterface() : nullptr;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        accessibility::setEventObserver(recordAll);
    }

    void theBoardIsATable()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QAccessibleTableInterface* table = boardOf(w);
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Tile 5, row 2, column 1"));
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Description), QString());  // no news
        QCOMPARE(table->cellAt(3, 3)->text(QAccessible::Name), QStringLiteral("Empty, row 4, column 4"));
        QCOMPARE(table->cellAt(3, 3)->role(), QAccessible::Cell);
        QAccessibleTableCellInterface* cell = table->cellAt(2, 1)->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->rowIndex(), 2);
        QCOMPARE(cell->columnIndex(), 1);
        QCOMPARE(table->cellAt(2, 1)->parent()->role(), QAccessible::Table);

        // A deal: the cells follow the tiles.
        f.startWith({1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15});
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Tile 2, row 1, column 1"));
        QCOMPARE(table->cellAt(3, 2)->text(QAccessible::Name), QStringLiteral("Empty, row 4, column 3"));
        // Stopped: the tiles are home again, whatever the records of the game say.
        QTest::mouseClick(ui.cmdStop, Qt::LeftButton);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Tile 1, row 1, column 1"));
    }

    void tilesAreNamedByFaceAndPlace()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(ui.picImage[4]);
        QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Tile 5, row 2, column 1"));
        QCOMPARE(tile->parent(), QAccessible::queryAccessibleInterface(&w));
        QVERIFY(QAccessible::queryAccessibleInterface(&w)->indexOfChild(tile) >= 0);
        // Read once, as its cell: a review of the screen, which reads what is visible, passes over it.
        QVERIFY(tile->state().invisible);
        QVERIFY(!QAccessible::queryAccessibleInterface(ui.picHolder[4])->state().invisible);
        f.startWith({0, 1, 2, 3, 15, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Tile 5, row 4, column 4"));
        // With a picture on the tiles.
        QTest::mouseClick(ui.cmdStop, Qt::LeftButton);
        loadARedPicture(f);
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);
        QVERIFY(ui.chkUsePic->isChecked());
        QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Tile 5, picture piece, row 2, column 1"));
    }

    // The preview is one image, not 16 pieces: what it shows, where the window shows it.
    void thePreviewIsOneImage()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
        QAccessibleInterface* preview = childNamed(window, "No picture loaded", QAccessible::Graphic);
        QVERIFY(preview);
        QVERIFY(!preview->state().invisible);
        const QRect pieces = ui.picImageShow[0]->geometry().united(ui.picImageShow[15]->geometry());
        QCOMPARE(preview->rect(), QRect(w.mapToGlobal(pieces.topLeft()), pieces.size()));
        for (int i = 0; i < window->childCount(); ++i)
            QVERIFY(std::find(ui.picImageShow.begin(), ui.picImageShow.end(), window->child(i)->object())
                    == ui.picImageShow.end());
        events.clear();
        loadARedPicture(f);
        QCOMPARE(preview->text(QAccessible::Name), QStringLiteral("Preview of the loaded picture"));
        QVERIFY(events.contains(std::pair(QStringLiteral("Preview of the loaded picture"), QAccessible::NameChanged)));
        // In play mode the window shows no preview, unless it is kept.
        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
        QVERIFY(preview->state().invisible);
        QTest::mouseClick(ui.cmdStop, Qt::LeftButton);
        ui.chkDispLoadPic->click();
        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
        QVERIFY(!preview->state().invisible);
    }

    void countersAreLabelledValues()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
        QAccessibleInterface* moves = childNamed(window, "Total Moves", QAccessible::StaticText);
        QAccessibleInterface* duration = childNamed(window, "Duration", QAccessible::StaticText);
        QVERIFY(moves);
        QVERIFY(duration);
        f.startWith({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15});  // cell 13 empty
        QCOMPARE(moves->text(QAccessible::Value), QStringLiteral("0"));
        events.clear();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Left);  // tile 14 from cell 14 onto 13
        QCOMPARE(moves->text(QAccessible::Value), QStringLiteral("1"));
        QVERIFY(events.contains(std::pair(QStringLiteral("Total Moves"), QAccessible::ValueChanged)));
        // Values a reader can take: the number shown, carried by the change too.
        QVERIFY(moves->valueInterface());
        QCOMPARE(moves->valueInterface()->currentValue().toInt(), 1);
        QCOMPARE(moves->valueInterface()->minimumValue().toInt(), 0);
        QCOMPARE(movesValues.last().toInt(), 1);
        QVERIFY(events.contains(std::pair(QStringLiteral("Tile 14, row 4, column 2"), QAccessible::NameChanged)));
        // The two cells of the move say what stands on them now, and say it changed.
        QAccessibleTableInterface* table = boardOf(w);
        QVERIFY(table);
        QCOMPARE(table->cellAt(3, 1)->text(QAccessible::Name), QStringLiteral("Tile 14, row 4, column 2"));
        QCOMPARE(table->cellAt(3, 2)->text(QAccessible::Name), QStringLiteral("Empty, row 4, column 3"));
        QVERIFY2(events.contains(std::pair(QStringLiteral("Tile 14, row 4, column 2"), QAccessible::NameChanged)),
                 "the cell the tile moved onto sent no name change");
        QVERIFY2(events.contains(std::pair(QStringLiteral("Empty, row 4, column 3"), QAccessible::NameChanged)),
                 "the cell the tile left sent no name change");
        // The clock is read when asked, never announced.
        events.clear();
        f.now = f.now.addSecs(5);
        QSignalSpy ticks(ui.tmrDuration, &QTimer::timeout);
        QVERIFY(ticks.wait(kHangGuardMs));
        QCOMPARE(duration->text(QAccessible::Value), QStringLiteral("0:00:05"));
        QVERIFY(duration->valueInterface());
        QCOMPARE(duration->valueInterface()->currentValue().toInt(), 5);  // seconds
        // And as text, which a reader's review of the screen reads as it shows.
        QVERIFY(duration->textInterface() && moves->textInterface());
        QCOMPARE(duration->textInterface()->text(0, duration->textInterface()->characterCount()),
                 QStringLiteral("Duration 0:00:05"));
        QCOMPARE(moves->textInterface()->text(0, moves->textInterface()->characterCount()), QStringLiteral("Total Moves 1"));
        for (const auto& e : std::as_const(events))
            QVERIFY(e.first != QStringLiteral("Duration"));
    }

    // The board is the last stop of the Tab order. With the focus there, a reader's focus is on
    // a cell: the empty one first, then the one each move fills, which says what moved where
    // and the count; a refused arrow and a hint are said on their cells; saying something on
    // the cell that has the reader's focus goes by the tile on it (or the board, for the empty
    // cell), as a reader says nothing of a focus that stays.
    void theBoardTakesTheFocus()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        f.startWith({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15});  // cell 13 empty
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QAccessibleInterface* board = childNamed(QAccessible::queryAccessibleInterface(&w), "Board", QAccessible::Table);
        QVERIFY(board);
        QVERIFY(board->state().focusable);
        QVERIFY(!board->state().focused);

        // A move while the board has no focus moves no reader's focus.
        ui.cmdStart->setFocus();
        focuses.clear();
        QTest::keyClick(&w, Qt::Key_Left);
        QTest::keyClick(&w, Qt::Key_Right);
        QVERIFY(focuses.isEmpty());

        // Tab after the last command reaches the board; the reader's focus lands on the empty cell.
        ui.Command1->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("board"));
        QTRY_VERIFY_WITH_TIMEOUT(!focuses.isEmpty() && focuses.last().name.startsWith(QStringLiteral("Empty, ")), kHangGuardMs);
        QCOMPARE(focuses.last().name, QStringLiteral("Empty, row 4, column 2"));
        QCOMPARE(focuses.last().description, QString());
        QVERIFY2(focuses.last().keysSaid, "the keys were not said when the board first took the focus");
        QVERIFY(focuses.last().focusedState);
        QCOMPARE(board->focusChild()->text(QAccessible::Name), QStringLiteral("Empty, row 4, column 2"));

        const struct {
            Qt::Key key;
            const char* name;
            const char* said;
        } steps[] = {
            {Qt::Key_Left, "Tile 14, row 4, column 2", "Tile 14 to row 4, column 2. 3 moves."},  // the same cell: by the tile
            {Qt::Key_Right, "Tile 14, row 4, column 3", "Tile 14 to row 4, column 3. 4 moves."},
            {Qt::Key_Down, "Tile 10, row 4, column 2", "Tile 10 to row 4, column 2. 5 moves."},
            {Qt::Key_Up, "Tile 10, row 3, column 2", "Tile 10 to row 3, column 2. 6 moves."},
            {Qt::Key_Up, "Empty, row 4, column 2", "No tile to move from below."},
            {Qt::Key_Up, "(notice)", "No tile to move from below."},  // said again, the reader's focus stays
            {Qt::Key_T, "(notice)", "6 moves, 0 seconds"},
        };
        for (const auto& step : steps) {
            focuses.clear();
            QTest::keyClick(QApplication::focusWidget(), step.key);
            QVERIFY2(!focuses.isEmpty(), step.said);
            QCOMPARE(focuses.last().name, QLatin1String(step.name));
            QCOMPARE(focuses.last().description, QLatin1String(step.said));
            QVERIFY2(!focuses.last().keysSaid, "the keys were said again");
        }
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("6"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("board"));
        // Never the board itself, which a screen reader would introduce again as a table.
        QCOMPARE(board->focusChild()->text(QAccessible::Name), QStringLiteral("Empty, row 4, column 2"));
        QVERIFY(!board->state().focused);
        QCOMPARE(board->focusChild()->text(QAccessible::Description), QStringLiteral("6 moves, 0 seconds"));

        // The hint, said on the hinted tile's cell.
        focuses.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
        QTRY_VERIFY_WITH_TIMEOUT(!focuses.isEmpty(), kHangGuardMs);
        QCOMPARE(focuses.last().name, QStringLiteral("Tile 14, row 4, column 3"));
        QCOMPARE(focuses.last().description, QStringLiteral("Hint: move tile 14, row 4, column 3, to the left."));
    }

    // News the window's activation went with at once, the keyboard going to no window (as
    // Weston's XWayland takes it from the main window just after a dialog closes and gives it
    // back a second or two later), is said again when the window has the keyboard back; news
    // said well before is not, nor news a window of the program opened at once went with.
    void newsCutShortIsSaidAgain_data()
    {
        QTest::addColumn<int>("awayAfterMs");
        QTest::addColumn<bool>("toAWindow");
        QTest::addColumn<bool>("saidAgain");
        QTest::newRow("to no window, at once") << 0 << false << true;
        QTest::newRow("to no window, after a while") << 1500 << false << false;
        QTest::newRow("to another window, at once") << 0 << true << false;
    }
    void newsCutShortIsSaidAgain()
    {
        QFETCH(int, awayAfterMs);
        QFETCH(bool, toAWindow);
        QFETCH(bool, saidAgain);
        PuzzleFixture f;
        dealAndTabToTheBoard(f, std::array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15});  // cell 13 empty
        focuses.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QVERIFY(!focuses.isEmpty());
        const QString news = focuses.last().description;
        QCOMPARE(news, QStringLiteral("Tile 14 to row 4, column 2. 1 move."));
        QTest::qWait(awayAfterMs);
        QWidget other;
        if (toAWindow) {
            other.resize(100, 100);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else {
            QApplication::setActiveWindow(nullptr);
            QVERIFY(!QApplication::activeWindow());
        }
        focuses.clear();
        QApplication::setActiveWindow(&f.w());  // as the window system gives the keyboard back
        QTRY_VERIFY_WITH_TIMEOUT(!focuses.isEmpty(), kHangGuardMs);
        QCOMPARE(focuses.last().name, QStringLiteral("Empty, row 4, column 3"));
        QCOMPARE(focuses.last().description, saidAgain ? news : QString());
    }

    // While a screen reader listens, what a key or command does is said on the board wherever
    // the focus was: a deal from the Start button, a move, the state on T, an undo from another
    // button, the result once the solved box closes, a key with no game to act on, and a stop.
    void aReaderHearsTheGameWhereverTheFocusIs()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        f.readerListening = true;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui.cmdStart->setFocus();
        const auto said = [&](QWidget* where, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            focuses.clear();
            QTest::keyClick(where, Qt::Key(key), modifiers);
            return focuses.isEmpty() ? QString() : focuses.last().description;
        };
        f.dealNext({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15});  // cell 14 empty
        QCOMPARE(said(ui.cmdStart, Qt::Key_Return), QStringLiteral("New game. Empty cell: row 4, column 3. 0 moves."));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("board"));
        QCOMPARE(said(QApplication::focusWidget(), Qt::Key_Right), QStringLiteral("Tile 14 to row 4, column 3. 1 move."));
        QCOMPARE(said(QApplication::focusWidget(), Qt::Key_T), QStringLiteral("1 move, 0 seconds"));
        f.now = f.now.addSecs(67);
        QSignalSpy ticks(ui.tmrDuration, &QTimer::timeout);
        QVERIFY(ticks.wait(kHangGuardMs));
        QCOMPARE(said(QApplication::focusWidget(), Qt::Key_T), QStringLiteral("1 move, 1 minute 7 seconds"));
        // From another button: the board takes the focus and says it.
        ui.cmdStop->setFocus();
        QCOMPARE(said(ui.cmdStop, Qt::Key_Z, Qt::ControlModifier),
                 QStringLiteral("Undone: tile 14 back to row 4, column 2. 0 moves."));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("board"));
        // The solving move; once the box closes, the result.
        ui.cmdStop->setFocus();
        f.closeMessageBoxSoon();
        QTest::keyClick(ui.cmdStop, Qt::Key_Left);
        QCOMPARE(f.lastBoxTitle, QStringLiteral("Great Job!!!"));
        QTRY_VERIFY_WITH_TIMEOUT(!focuses.isEmpty() && focuses.last().description.startsWith(QStringLiteral("Solved")),
                                 kHangGuardMs);
        QCOMPARE(focuses.last().description, QStringLiteral("Solved in 1 move, 1 minute 7 seconds."));
        QCOMPARE(said(QApplication::focusWidget(), Qt::Key_H), QStringLiteral("No game in progress. Enter deals."));
        // A new deal from the Start button, and Stop: no move, the game over.
        f.dealNext({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15});
        ui.cmdStart->setFocus();
        QCOMPARE(said(ui.cmdStart, Qt::Key_Return), QStringLiteral("New game. Empty cell: row 4, column 3. 0 moves."));
        // Stop, as its mnemonic takes it (the keyboard focus stays on the board).
        focuses.clear();
        ui.cmdStop->click();
        QCOMPARE(w.model().phase, game::Phase::Idle);
        QVERIFY(!focuses.isEmpty());
        QCOMPARE(focuses.last().description, QStringLiteral("Game stopped. No game in progress. Enter deals."));
    }

    // Without a screen reader the focus stays where the player put it, and no frame appears.
    void withoutAReaderTheFocusStays()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui.cmdStart->setFocus();
        QTest::keyClick(ui.cmdStart, Qt::Key_Return);
        QCOMPARE(w.model().phase, game::Phase::Playing);
        QCOMPARE(QApplication::focusWidget(), ui.cmdStart);
        QTest::keyClick(ui.cmdStart, Qt::Key_T);
        QTest::keyClick(ui.cmdStart, Qt::Key_H);
        QCOMPARE(QApplication::focusWidget(), ui.cmdStart);
    }

    // Without a screen reader, a game dealt, played and hinted from the keyboard looks pixel for
    // pixel as the same game played with the mouse: no focus moved, no frame shown, nothing
    // drawn for a reader.
    void withoutAReaderTheKeyboardShowsNothingNew()
    {
        PuzzleFixture byMouse;
        std::vector<QImage> mouse;
        dealMoveAndHint(byMouse, false, mouse);
        QCOMPARE(mouse.size(), std::size_t{3});
        QCOMPARE(byMouse.model().moves, 1u);
        PuzzleFixture byKeys;
        std::vector<QImage> keys;
        dealMoveAndHint(byKeys, true, keys);
        QCOMPARE(keys.size(), std::size_t{3});
        QCOMPARE(byKeys.model().moves, 1u);
        const std::array<const char*, 3> steps{"the deal", "the move", "the hint"};
        for (std::size_t i = 0; i < steps.size(); ++i)
            QVERIFY2(keys[i] == mouse[i], steps[i]);
    }

    // A refused arrow names the side the tile would have come from, for each of the four.
    void everyRefusalNamesItsSide_data()
    {
        QTest::addColumn<std::vector<int>>("cells");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("said");
        const std::vector<int> emptyLast{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        const std::vector<int> emptyFirst{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("Left, empty bottom right") << emptyLast << int(Qt::Key_Left) << "No tile to move from the right.";
        QTest::newRow("Up, empty bottom right") << emptyLast << int(Qt::Key_Up) << "No tile to move from below.";
        QTest::newRow("Right, empty top left") << emptyFirst << int(Qt::Key_Right) << "No tile to move from the left.";
        QTest::newRow("Down, empty top left") << emptyFirst << int(Qt::Key_Down) << "No tile to move from above.";
    }
    void everyRefusalNamesItsSide()
    {
        QFETCH(std::vector<int>, cells);
        QFETCH(int, key);
        QFETCH(QString, said);
        PuzzleFixture f;
        dealAndTabToTheBoard(f, cells);
        if (QTest::currentTestFailed())
            return;
        focuses.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(!focuses.isEmpty());
        QCOMPARE(focuses.last().description, said);
        QCOMPARE(f.ui->lblMoveCount->text(), QStringLiteral("0"));
    }

    // With the board's focus, a move taken back and made again is said as such, and so is
    // nothing left to take back or make again, and a new deal (Enter there is Restart Game).
    void undoAndRedoAreSaid()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        dealAndTabToTheBoard(f, std::array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15});  // cell 13 empty
        if (QTest::currentTestFailed())
            return;
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* said;
        } steps[] = {
            {Qt::Key_T, Qt::NoModifier, "0 moves, 0 seconds"},
            {Qt::Key_Z, Qt::ControlModifier, "Nothing to undo."},
            {Qt::Key_Left, Qt::NoModifier, "Tile 14 to row 4, column 2. 1 move."},
            {Qt::Key_T, Qt::NoModifier, "1 move, 0 seconds"},
            {Qt::Key_Y, Qt::ControlModifier, "Nothing to redo."},
            {Qt::Key_Z, Qt::ControlModifier, "Undone: tile 14 back to row 4, column 3. 0 moves."},
            {Qt::Key_T, Qt::NoModifier, "0 moves, 0 seconds"},
            {Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier, "Redone: tile 14 to row 4, column 2. 1 move."},
            {Qt::Key_Z, Qt::ControlModifier, "Undone: tile 14 back to row 4, column 3. 0 moves."},
            {Qt::Key_Right, Qt::NoModifier, "Tile 13 to row 4, column 2. 1 move."},  // a new move, no redo
            {Qt::Key_Y, Qt::ControlModifier, "Nothing to redo."},
        };
        for (const auto& step : steps) {
            focuses.clear();
            QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
            QVERIFY2(!focuses.isEmpty(), step.said);
            QCOMPARE(focuses.last().description, QLatin1String(step.said));
        }
        // Restart: the new deal, where its empty cell is.
        focuses.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.model().moves, 0u);
        const int empty = board::emptyCellOf(board::boardOf(w.model().tags));
        QVERIFY(!focuses.isEmpty());
        QCOMPARE(focuses.last().description, QStringLiteral("New game. Empty cell: row %1, column %2. 0 moves.")
                                                 .arg(empty / 4 + 1)
                                                 .arg(empty % 4 + 1));
    }

    // A hint says which way the tile goes, in words for the four ways, and across a row's end
    // names the key that makes it.
    // The end of a load in words, for each way it can end.
    void aLoadsEndInWords_data()
    {
        using accessibility::LoadReport;
        QTest::addColumn<LoadReport>("load");
        QTest::addColumn<QString>("said");
        const QSize size(400, 300);
        QTest::newRow("on the tiles") << LoadReport{"sunset.jpg", size, true, true, false, true}
                                      << QStringLiteral("Picture loaded: sunset.jpg, 400 \u00d7 300.");
        QTest::newRow("its copy not saved")
            << LoadReport{"sunset.jpg", size, true, false, false, true}
            << QStringLiteral("Picture loaded: sunset.jpg, 400 \u00d7 300. Its copy for the next start could not be saved.");
        QTest::newRow("the tiles numbered")
            << LoadReport{"pasted picture", size, true, true, false, false}
            << QStringLiteral("Picture loaded: pasted picture, 400 \u00d7 300. The tiles show numbers: tick Use Picture "
                              "in Puzzle to play with the picture.");
        QTest::newRow("not a picture") << LoadReport{"words.jpg", {}, false, true, false, true}
                                       << QStringLiteral("Nothing loaded: not a picture.");
        QTest::newRow("no such file") << LoadReport{"gone.jpg", {}, false, true, true, true}
                                      << QStringLiteral("Nothing loaded: no file of that name.");
        QTest::newRow("cancelled") << LoadReport{"huge.png", {}, false, true, false, true, true}
                                   << QStringLiteral("Nothing loaded: the load was cancelled.");
    }
    void aLoadsEndInWords()
    {
        QFETCH(accessibility::LoadReport, load);
        QFETCH(QString, said);
        QCOMPARE(accessibility::loadNews(load), said);
    }

    void aHintSaysWhichWay_data()
    {
        QTest::addColumn<QList<int>>("cells");  // tile by tile
        QTest::addColumn<QString>("said");
        QTest::newRow("back: Left") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}
                                    << "Hint: press Left: tile 12 from row 4, column 1 to row 3, column 4.";
        QTest::newRow("forward: Right") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 11, 13, 14}
                                        << "Hint: press Right: tile 13 from row 3, column 4 to row 4, column 1.";
        QTest::newRow("to the left") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}
                                     << "Hint: move tile 15, row 4, column 4, to the left.";
        QTest::newRow("to the right") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 9, 11, 12, 14, 15}
                                      << "Hint: move tile 11, row 3, column 2, to the right.";
        QTest::newRow("up") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 12, 13, 14}
                            << "Hint: move tile 12, row 4, column 4, up.";
        QTest::newRow("down") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 12, 13, 10}
                              << "Hint: move tile 15, row 3, column 3, down.";
    }
    void aHintSaysWhichWay()
    {
        QFETCH(QList<int>, cells);
        QFETCH(QString, said);
        PuzzleFixture f;
        dealAndTabToTheBoard(f, cells);
        if (QTest::currentTestFailed())
            return;
        focuses.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
        QTRY_VERIFY_WITH_TIMEOUT(!focuses.isEmpty() && focuses.last().description.startsWith(QStringLiteral("Hint")),
                                 4 * kHangGuardMs);
        QCOMPARE(focuses.last().description, said);
    }

    // The board's focus frame lies in the margin round the cells, and nothing of it shows
    // without the focus.
    void theBoardsFocusFrame()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui.cmdStart->setFocus();
        const QImage unfocused = w.grab().toImage();
        ui.Command1->setFocus();
        const QImage buttonFocused = w.grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QImage focused = w.grab().toImage();
        const QRect cells = ui.picHolder[0]->geometry().united(ui.picHolder[15]->geometry());
        const QRect about = ui.Command1->geometry();
        int ring = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == buttonFocused.pixel(x, y) || about.contains(x, y))
                    continue;
                QVERIFY2(!cells.contains(x, y) && cells.adjusted(-3, -3, 3, 3).contains(x, y),
                         qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
                ++ring;
            }
        }
        QVERIFY2(ring > cells.width(), "no focus frame round the board");
        ui.cmdStart->setFocus();
        QCOMPARE(w.grab().toImage(), unfocused);
    }

    void commandsKeepTheirNames()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QCOMPARE(QAccessible::queryAccessibleInterface(ui.cmdStart)->text(QAccessible::Name), QStringLiteral("Start New Game"));
        QCOMPARE(QAccessible::queryAccessibleInterface(ui.chkUsePic)->text(QAccessible::Name),
                 QStringLiteral("Use Picture in Puzzle"));
        QCOMPARE(QAccessible::queryAccessibleInterface(ui.Command1)->text(QAccessible::Name), QStringLiteral("About"));
        ui.Command1->click();
        QAccessibleInterface* about = QAccessible::queryAccessibleInterface(w.aboutWindow());
        QAccessibleInterface* web = childNamed(about, about::webLink(), QAccessible::Link);
        QVERIFY(web);
        QVERIFY(web->text(QAccessible::Description).contains(QStringLiteral("web page")));
        QAccessibleInterface* mail = childNamed(about, QStringLiteral("Contact us"), QAccessible::Link);
        QVERIFY(mail);
        QVERIFY(mail->text(QAccessible::Description).contains(QStringLiteral("mail")));
        QVERIFY(childNamed(about, QStringLiteral("Version " PUZZLE_PROJECT_VERSION), QAccessible::StaticText));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
