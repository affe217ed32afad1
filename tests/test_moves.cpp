#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <set>

#include "app/hint.h"
#include "app/tiledrag.h"
#include "board/moves.h"
#include "board/solver.h"
#include "controls/twips.h"
#include "puzzlefixture.h"

namespace {

enum class Interruption { Stop, Restart, Minimised, Hidden, Deactivated, ReleasedElsewhere };

enum class Via { Nothing, OtherTile, Surface, Shadow, Label };
enum class ReleaseOver { Target, OwnTile, Button, Label, CheckBox, Panel, PreviewCell, Outside };

// Mouse events go through the window, as the platform delivers them: the widget under the
// pointer gets the press and keeps the mouse until the release.
void press(FrmPicturePuzzle& w, QPoint p) { QTest::mousePress(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, p); }
void move(FrmPicturePuzzle& w, QPoint p) { QTest::mouseMove(w.windowHandle(), p); }
void release(FrmPicturePuzzle& w, QPoint p) { QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, p); }

// Where every tile is shown: the cell whose place it covers, as the player sees the board.
board::Board shownBoard(const PuzzleFixture& f)
{
    board::Board shown;
    shown.fill(board::kNoTile);
    for (int t = 0; t < 15; ++t) {
        for (int c = 0; c < 16; ++c) {
            if (f.ui->picImage[t]->geometry() == f.ui->picHolder[c]->geometry())
                shown[c] = t;
        }
    }
    return shown;
}

} // namespace

Q_DECLARE_METATYPE(Interruption)
Q_DECLARE_METATYPE(Via)
Q_DECLARE_METATYPE(ReleaseOver)

class TestMoves : public QObject {
    Q_OBJECT

    // A game in progress with the tiles arranged so that `empty` is the empty cell.
    static void startWithEmptyCell(PuzzleFixture& f, int empty)
    {
        f.startWith(boardWithEmptyCell(empty));
    }

    static QPoint pointFor(PuzzleFixture& f, Via via, int fromCell)
    {
        const MainControls& ui = *f.ui;
        switch (via) {
        case Via::OtherTile:
            return f.cellCentre(fromCell == 2 ? 1 : 2);
        case Via::Surface:
            return QPoint(2, twips::toPixels(1000));  // left of the board
        case Via::Shadow:
            return QPoint(twips::toPixels(3120), twips::toPixels(1000));  // the board's shadow
        case Via::Label:
            return ui.lblMoves->pixelRect().center();
        case Via::Nothing:
            break;
        }
        return {};
    }

    static QPoint pointFor(PuzzleFixture& f, ReleaseOver over, int fromCell, int target)
    {
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        switch (over) {
        case ReleaseOver::Target:
            return f.cellCentre(target);
        case ReleaseOver::OwnTile:
            return f.cellCentre(fromCell) + QPoint(5, 5);
        case ReleaseOver::Button:
            return ui.picBtmPanel->mapTo(&w, ui.cmdStart->geometry().center());
        case ReleaseOver::Label:
            return ui.lblMoveCount->pixelRect().center();
        case ReleaseOver::CheckBox:
            return ui.picBtmPanel->mapTo(&w, ui.chkDispLoadPic->geometry().center());
        case ReleaseOver::Panel:
            return ui.picBtmPanel->mapTo(&w, QPoint(ui.picBtmPanel->width() - 3, 3));
        case ReleaseOver::PreviewCell:
            return ui.picImageShow[5]->geometry().center();
        case ReleaseOver::Outside:
            return QPoint(w.width() + 40, 20);
        }
        return {};
    }

private slots:
    void drags_data()
    {
        QTest::addColumn<int>("empty");
        QTest::addColumn<int>("from");
        QTest::addColumn<Via>("via");
        QTest::addColumn<ReleaseOver>("release");
        QTest::addColumn<bool>("moves");
        for (int from : {1, 4, 6, 9})
            QTest::addRow("%d onto 5", from) << 5 << from << Via::Nothing << ReleaseOver::Target << true;
        for (int from : {0, 2, 8, 10})
            QTest::addRow("%d onto 5 is cancelled", from) << 5 << from << Via::Nothing << ReleaseOver::Target << false;
        const int wraps[][2] = {{3, 4}, {4, 3}, {7, 8}, {8, 7}, {11, 12}, {12, 11}};
        for (const auto& pair : wraps)
            QTest::addRow("row wrap %d onto %d", pair[0], pair[1])
                << pair[1] << pair[0] << Via::Nothing << ReleaseOver::Target << true;
        // A row-end move's way crosses the board: the tiles on it let it go on, the surface not.
        QTest::newRow("row wrap 3 onto 4 over the tiles between") << 4 << 3 << Via::OtherTile << ReleaseOver::Target
                                                                 << true;
        QTest::newRow("row wrap 8 onto 7 over the surface") << 7 << 8 << Via::Surface << ReleaseOver::Target << false;
        QTest::newRow("1 onto 5 over another tile") << 5 << 1 << Via::OtherTile << ReleaseOver::Target << false;
        QTest::newRow("over the window's surface") << 5 << 1 << Via::Surface << ReleaseOver::Target << false;
        QTest::newRow("over a shadow on the surface") << 5 << 1 << Via::Shadow << ReleaseOver::Target << false;
        QTest::newRow("over a label the drag goes on") << 14 << 13 << Via::Label << ReleaseOver::Target << true;
        QTest::newRow("released over the own tile") << 5 << 1 << Via::Nothing << ReleaseOver::OwnTile << false;
        QTest::newRow("released over a button") << 15 << 14 << Via::Nothing << ReleaseOver::Button << false;
        QTest::newRow("released over a label") << 15 << 14 << Via::Nothing << ReleaseOver::Label << false;
        QTest::newRow("released over a check box") << 15 << 14 << Via::Nothing << ReleaseOver::CheckBox << false;
        QTest::newRow("released over the panel") << 15 << 14 << Via::Nothing << ReleaseOver::Panel << false;
        QTest::newRow("released over a preview cell") << 15 << 14 << Via::Nothing << ReleaseOver::PreviewCell
                                                      << false;
        QTest::newRow("released outside the window") << 15 << 14 << Via::Nothing << ReleaseOver::Outside << false;
    }
    void drags()
    {
        QFETCH(int, empty);
        QFETCH(int, from);
        QFETCH(Via, via);
        QFETCH(ReleaseOver, release);
        QFETCH(bool, moves);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        if (release == ReleaseOver::PreviewCell)
            ui.chkDispLoadPic->click();  // keep the preview in the window during play
        startWithEmptyCell(f, empty);
        const int tile = f.tileOnCell(from);
        QVERIFY(tile >= 0);
        QList<QPoint> path;
        if (via != Via::Nothing)
            path << pointFor(f, via, from);
        path << f.cellCentre(empty);
        if (release != ReleaseOver::Target)
            path << pointFor(f, release, from, empty);

        press(w, f.tileCentre(tile));
        QVERIFY(w.tileDrag().isDragging());
        QVERIFY(w.tileDrag().dragImage()->isVisible());
        for (const QPoint& p : path)
            move(w, p);
        ::release(w, path.back());

        QVERIFY(!w.tileDrag().isDragging());
        QVERIFY(!w.tileDrag().dragImage()->isVisible());
        const int landed = moves ? empty : from;
        QCOMPARE(w.model().tags.at(tile), std::to_string(landed));
        QCOMPARE(ui.picImage[tile]->geometry(), ui.picHolder[landed]->geometry());
        QCOMPARE(ui.lblMoveCount->text(), moves ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Only the left button drags: the right or the middle one pressed on a movable tile and
    // released over the empty cell moves nothing.
    void otherButtonsDragNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void otherButtonsDragNothing()
    {
        QFETCH(int, button);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        startWithEmptyCell(f, 5);
        const int tile = f.tileOnCell(4);
        const auto b = Qt::MouseButton(button);
        // The right button opens the menu of commands, which is closed as soon as it shows.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        closer.start(10);
        QTest::mousePress(w.windowHandle(), b, Qt::NoModifier, f.tileCentre(tile));
        QVERIFY(!w.tileDrag().isDragging());
        QTest::mouseMove(w.windowHandle(), f.cellCentre(5));
        QTest::mouseRelease(w.windowHandle(), b, Qt::NoModifier, f.cellCentre(5));
        QCOMPARE(w.model().tags.at(tile), std::string("4"));
        QCOMPARE(w.model().moves, 0u);
    }

    void dragImageFollowsThePointerAtTheGrabOffset()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        startWithEmptyCell(f, 15);
        const int tile = f.tileOnCell(14);
        const QPoint grab = ui.picImage[tile]->pos() + QPoint(7, 9);
        press(w, grab);
        const QPoint overEmptyCell = grab + QPoint(60, 3);
        move(w, overEmptyCell);
        QCOMPARE(w.tileDrag().dragImage()->pos(), ui.picImage[tile]->pos() + QPoint(60, 3));
        QCOMPARE(ui.picImage[tile]->geometry(), ui.picHolder[14]->geometry());  // stays put until the drop
        QCOMPARE(w.childAt(overEmptyCell), ui.picHolder[15]);                // the image is never hit
        release(w, overEmptyCell);
        QCOMPARE(w.model().tags.at(tile), std::string("15"));
    }

    void aJumpOntoAFarCellIsNoMove()
    {
        // A pointer can jump between two events: the drop applies the move rule too.
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        startWithEmptyCell(f, 15);
        const int tile = f.tileOnCell(0);
        press(w, f.tileCentre(tile));
        release(w, f.cellCentre(15));
        QCOMPARE(w.model().tags.at(tile), std::string("0"));
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("0"));
    }

    void aLostReleaseDoesNotBlockTheNextDrag()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        startWithEmptyCell(f, 15);
        press(w, f.tileCentre(f.tileOnCell(0)));  // its release never arrives
        const int tile = f.tileOnCell(14);
        press(w, f.tileCentre(tile));
        move(w, f.cellCentre(15));
        release(w, f.cellCentre(15));
        QCOMPARE(w.model().tags.at(tile), std::string("15"));
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("1"));
    }

    // A drag under way ends with the game it belongs to and with the window's hold on the
    // pointer: the tile then lands nowhere, whatever the release meets, and nothing counts.
    void aDragEndsWithItsGameOrItsWindow_data()
    {
        QTest::addColumn<Interruption>("interruption");
        QTest::newRow("Stop (Alt+S)") << Interruption::Stop;
        QTest::newRow("Restart (Enter)") << Interruption::Restart;
        QTest::newRow("window minimised") << Interruption::Minimised;
        QTest::newRow("window hidden") << Interruption::Hidden;
        QTest::newRow("another window active") << Interruption::Deactivated;
        QTest::newRow("released elsewhere") << Interruption::ReleasedElsewhere;
    }
    void aDragEndsWithItsGameOrItsWindow()
    {
        QFETCH(Interruption, interruption);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        startWithEmptyCell(f, 15);
        const int tile = f.tileOnCell(11);
        press(w, f.tileCentre(tile));
        move(w, f.tileCentre(tile) + QPoint(3, 0));
        QVERIFY(w.tileDrag().dragImage()->isVisible());
        QWidget other;
        switch (interruption) {
        case Interruption::Stop:
            QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(ui.cmdStop->isHidden());
            break;
        case Interruption::Restart:
            QTest::keyClick(&w, Qt::Key_Return);
            break;
        case Interruption::Minimised:
            w.showMinimized();
            QTRY_VERIFY(w.isMinimized());
            w.showNormal();
            break;
        case Interruption::Hidden:
            w.hide();
            w.show();
            break;
        case Interruption::Deactivated:
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            break;
        case Interruption::ReleasedElsewhere:
            // The release went to another program (one that took the pointer): the window
            // next hears of the pointer moving with no button held.
            QTestPrivate::qtestMouseButtons = Qt::NoButton;
            move(w, f.tileCentre(tile) + QPoint(20, 0));
            break;
        }
        QVERIFY(!w.tileDrag().dragImage()->isVisible());
        std::array<QRect, 15> before{};
        for (int t = 0; t < 15; ++t)
            before[t] = ui.picImage[t]->geometry();
        const QString count = ui.lblMoveCount->text();
        move(w, f.cellCentre(15));
        release(w, f.cellCentre(15));
        for (int t = 0; t < 15; ++t)
            QCOMPARE(ui.picImage[t]->geometry(), before[t]);
        QCOMPARE(ui.lblMoveCount->text(), count);
        QVERIFY(!w.tileDrag().dragImage()->isVisible());
        if (interruption == Interruption::Stop)
            QCOMPARE(ui.picImage[tile]->geometry(), ui.picHolder[tile]->geometry());  // home, on the idle board
    }

    // An arrow key moves the tile beyond the empty cell into it, as a drop would, and never
    // moves the focus; where no tile is beyond, nothing happens.
    void arrowKeys_data()
    {
        QTest::addColumn<int>("empty");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");  // -1: nothing moves
        QTest::newRow("corner 0, Left") << 0 << int(Qt::Key_Left) << 1;
        QTest::newRow("corner 0, Up") << 0 << int(Qt::Key_Up) << 4;
        QTest::newRow("corner 0, Right: nothing") << 0 << int(Qt::Key_Right) << -1;
        QTest::newRow("corner 15, Down") << 15 << int(Qt::Key_Down) << 11;
        QTest::newRow("corner 15, Left: nothing") << 15 << int(Qt::Key_Left) << -1;
        QTest::newRow("edge 13, Right") << 13 << int(Qt::Key_Right) << 12;
        QTest::newRow("edge 13, Up: nothing") << 13 << int(Qt::Key_Up) << -1;
        QTest::newRow("inside 6, Down") << 6 << int(Qt::Key_Down) << 2;
        QTest::newRow("inside 6, Up") << 6 << int(Qt::Key_Up) << 10;
        QTest::newRow("row end 4, Right brings 3") << 4 << int(Qt::Key_Right) << 3;
        QTest::newRow("row end 7, Left brings 8") << 7 << int(Qt::Key_Left) << 8;
    }
    void arrowKeys()
    {
        QFETCH(int, empty);
        QFETCH(int, key);
        QFETCH(int, from);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        startWithEmptyCell(f, empty);
        for (QWidget* focus : std::initializer_list<QWidget*>{ui.cmdStart, ui.chkDispLoadPic}) {
            focus->setFocus();
            const int tile = from >= 0 ? f.tileOnCell(from) : -1;
            const QString count = ui.lblMoveCount->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget(), focus);
            if (from < 0) {
                QCOMPARE(f.emptyCell(), empty);
                QCOMPARE(ui.lblMoveCount->text(), count);
                continue;
            }
            QCOMPARE(f.tileOnCell(empty), tile);
            QCOMPARE(ui.picImage[tile]->geometry(), ui.picHolder[empty]->geometry());
            QCOMPARE(f.emptyCell(), from);
            QCOMPARE(ui.lblMoveCount->text(), QString::number(count.toInt() + 1));
            // The opposite arrow takes it back.
            const int back = key == Qt::Key_Left ? Qt::Key_Right : key == Qt::Key_Right ? Qt::Key_Left
                           : key == Qt::Key_Up   ? Qt::Key_Down  : Qt::Key_Up;
            if (empty == 15)
                f.closeMessageBoxSoon();  // taking it back solves the board
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(back));
            QCOMPARE(f.emptyCell(), empty);
            if (empty == 15)
                break;
        }
    }

    // The keypad's arrows (NumLock off) play as the others do, unless a screen reader listens:
    // they are then its own (Orca's review keys), and no tile moves.
    void keypadArrows_data()
    {
        QTest::addColumn<bool>("reader");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("moves");
        QTest::newRow("keypad, no reader") << false << true << true;
        QTest::newRow("keypad, a reader") << true << true << false;
        QTest::newRow("plain, a reader") << true << false << true;
    }
    void keypadArrows()
    {
        QFETCH(bool, reader);
        QFETCH(bool, keypad);
        QFETCH(bool, moves);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        f.readerListening = reader;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        startWithEmptyCell(f, 6);
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
            const int empty = f.emptyCell();
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QCOMPARE(f.emptyCell() != empty, moves);
        }
        QCOMPARE(f.model().moves, moves ? 4U : 0U);
    }

    // Arrows move nothing in idle, once solved, while the solved box is open or during a drag.
    void arrowKeysOutsideAGame()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QRect home = ui.picImage[14]->geometry();
        QTest::keyClick(&w, Qt::Key_Right);  // idle
        QCOMPARE(ui.picImage[14]->geometry(), home);

        startWithEmptyCell(f, 15);
        const int tile = f.tileOnCell(14);
        press(w, f.tileCentre(tile));  // a drag under way
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(f.emptyCell(), 15);
        release(w, f.tileCentre(tile));
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("0"));

        // The solving key move: arrows pressed while its box is open, and after, move nothing.
        f.startWith({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15});  // a restart one move from solved
        bool movedWhileOpen = false;
        bool boxWasOpen = false;
        QTimer::singleShot(10, &w, [&] {
            boxWasOpen = QApplication::activeModalWidget() != nullptr;
            QTest::keyClick(&w, Qt::Key_Right);
            movedWhileOpen = f.emptyCell() != 15;  // the solving move left cell 15 empty
            f.closeMessageBoxSoon();  // only now
        });
        QTest::keyClick(&w, Qt::Key_Left);  // tile 14 from cell 15 onto 14: solved
        QVERIFY(boxWasOpen);
        QCOMPARE(f.lastBoxTitle, QStringLiteral("Great Job!!!"));
        QCOMPARE(f.lastBoxMoves, QStringLiteral("1"));
        QVERIFY(!movedWhileOpen);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Down);
        QCOMPARE(f.emptyCell(), 15);
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("1"));
    }

    // H marks the tile whose move starts a way to the solved board, for about a second or until
    // the next move; it is no move: the board, the counter, the clock and the faces stay.
    // Two moves from home with one shortest way back: the hint is its first move, not any
    // tile beside the empty cell.
    void theHintIsTheFirstMoveOfTheShortestWay()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        std::array<int, 15> cells{};
        for (int t = 0; t < 15; ++t)
            cells[t] = t;
        cells[11] = 15;  // tile 12 went down from cell 11,
        cells[10] = 11;  // then tile 11 right onto it: cell 10 is empty
        f.startWith(cells);
        QSignalSpy shown(&w.hint(), &Hint::shown);
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(shown.wait(kHangGuardMs));
        QCOMPARE(shown.takeFirst().at(0).value<QWidget*>(), static_cast<QWidget*>(ui.picImage[10]));
    }

    void theHint()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy shown(&w.hint(), &Hint::shown);
        QTest::keyClick(&w, Qt::Key_H);  // idle
        QVERIFY(!shown.wait(300));

        startWithEmptyCell(f, 5);
        // How long the mark stays, from its showing to its clearing.
        QElapsedTimer sinceShown;
        std::atomic<qint64> shownFor{-1};
        const QObject watching;  // goes before the two above
        connect(&w.hint(), &Hint::shown, &watching, [&] { sinceShown.start(); });
        connect(&w.hint(), &Hint::cleared, &watching, [&] { shownFor = sinceShown.elapsed(); });
        std::array<std::string, 15> tags{};
        std::array<QImage, 15> faces{};
        for (int t = 0; t < 15; ++t) {
            tags[t] = w.model().tags.at(t);
            faces[t] = ui.picImage[t]->image().toImage();
        }
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(shown.wait(10000));
        auto* marked = shown.takeFirst().at(0).value<QWidget*>();
        const auto it = std::find(ui.picImage.begin(), ui.picImage.end(), marked);
        QVERIFY(it != ui.picImage.end());
        const int tile = int(it - ui.picImage.begin());
        QVERIFY(board::mayMoveOnto(board::leadingNumber(w.model().tags.at(tile)), 5));
        QVERIFY(w.hint().isShown());
        QCOMPARE(w.hintMark()->geometry(), marked->geometry());
        QVERIFY(w.hintMark()->isVisible());
        // On screen an orange frame round the tile.
        const QImage shot = w.grab().toImage();
        const QRect tileRect = marked->geometry();
        const qreal dpr = shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor((tileRect.topLeft() + QPoint(0, tileRect.height() / 2)) * dpr), QColor(255, 128, 0));
        QCOMPARE(shot.pixelColor((tileRect.topRight() + QPoint(0, tileRect.height() / 2)) * dpr), QColor(255, 128, 0));
        QCOMPARE(shot.pixelColor((tileRect.topLeft() + QPoint(tileRect.width() / 2, 0)) * dpr), QColor(255, 128, 0));
        QCOMPARE(shot.pixelColor((tileRect.bottomLeft() + QPoint(tileRect.width() / 2, 0)) * dpr), QColor(255, 128, 0));
        // Three pixels wide on every side, the tile's face within.
        const QPoint across(tileRect.width() / 2, 0);
        const QPoint down(0, tileRect.height() / 2);
        const struct {
            QPoint edge;
            QPoint inward;
        } sides[] = {{tileRect.topLeft() + across, {0, 1}}, {tileRect.bottomLeft() + across, {0, -1}},
                     {tileRect.topLeft() + down, {1, 0}}, {tileRect.topRight() + down, {-1, 0}}};
        for (const auto& side : sides) {
            QCOMPARE(shot.pixelColor((side.edge + 2 * side.inward) * dpr), QColor(255, 128, 0));
            QVERIFY(shot.pixelColor((side.edge + 3 * side.inward) * dpr) != QColor(255, 128, 0));
        }
        QCOMPARE(marked->accessibleDescription(), QStringLiteral("Hint: move this tile"));
        for (int t = 0; t < 15; ++t) {
            QCOMPARE(w.model().tags.at(t), tags[t]);
            QCOMPARE(ui.picImage[t]->image().toImage(), faces[t]);
        }
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("0"));
        QCOMPARE(ui.lblTime->text(), QStringLiteral("0:00:00"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.hint().isShown(), 5000);
        // Shown for a second: a coarse timer may end up to 5 % early, and the clock here starts
        // a little after the mark's own, so a little less than that is allowed.
        QVERIFY2(shownFor.load() >= 900, qPrintable(QStringLiteral("shown for %1 ms").arg(shownFor.load())));
        QVERIFY(marked->accessibleDescription().isEmpty());

        // Gone at the next move, too. (Asked again on the same board, the kept solution answers
        // at once.)
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(!shown.isEmpty() || shown.wait(10000));
        shown.clear();
        QTest::keyClick(&w, Qt::Key_Left);
        QVERIFY(!w.hint().isShown());

        // Nothing during a drag.
        const int dragged = f.tileOnCell(f.emptyCell() == 6 ? 2 : 6);
        press(w, f.tileCentre(dragged));
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(!shown.wait(300));
        release(w, f.tileCentre(dragged));

        // Nothing once solved.
        f.startWith({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15});  // a restart one move from solved
        f.closeMessageBoxSoon();
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(f.lastBoxTitle, QStringLiteral("Great Job!!!"));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(!shown.wait(300));
    }

    // Ctrl+Z takes moves back one by one down to the deal, Ctrl+Shift+Z and Ctrl+Y make them
    // again; the board and the counter show it. A new move leaves nothing to redo.
    void undoAndRedoKeys()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        startWithEmptyCell(f, 15);
        std::vector<board::Board> after{shownBoard(f)};  // after[n]: the board after n moves
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
            QTest::keyClick(&w, key);
            after.push_back(shownBoard(f));
        }
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("3"));
        QCOMPARE(after[3][9], board::kNoTile);

        struct Press {
            Qt::KeyboardModifiers modifiers;
            Qt::Key key;
            int shownMoves;
        };
        const Press presses[] = {
            {Qt::ControlModifier, Qt::Key_Z, 2},
            {Qt::ControlModifier, Qt::Key_Z, 1},
            {Qt::ControlModifier, Qt::Key_Z, 0},
            {Qt::ControlModifier, Qt::Key_Z, 0},  // the deal: nothing before it
            {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, 1},
            {Qt::ControlModifier, Qt::Key_Y, 2},
            {Qt::ControlModifier, Qt::Key_Y, 3},
            {Qt::ControlModifier, Qt::Key_Y, 3},  // nothing more to redo
            {Qt::ControlModifier, Qt::Key_Z, 2},
        };
        for (const Press& p : presses) {
            QTest::keyClick(&w, p.key, p.modifiers);
            QCOMPARE(shownBoard(f), after[p.shownMoves]);
            QCOMPARE(ui.lblMoveCount->text(), QString::number(p.shownMoves));
        }
        QTest::keyClick(&w, Qt::Key_Down);  // the move taken back, made anew: redo is gone all the same
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("3"));
        const board::Board moved = shownBoard(f);
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(shownBoard(f), moved);
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("3"));

        // During a drag, nothing.
        const int dragged = f.tileOnCell(f.emptyCell() == 14 ? 10 : 14);
        press(w, f.tileCentre(dragged));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("3"));
        release(w, f.tileCentre(dragged));
        QCOMPARE(shownBoard(f), moved);

        // In idle, nothing: Stop ends the game and its history.
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(ui.cmdStop->isHidden());
        const QRect home = ui.picImage[14]->geometry();
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ui.picImage[14]->geometry(), home);
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("3"));
        startWithEmptyCell(f, 15);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);  // a new game has nothing to undo
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("0"));

        // After the solving move, nothing.
        f.startWith({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15});  // one move from solved
        f.closeMessageBoxSoon();
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(f.lastBoxTitle, QStringLiteral("Great Job!!!"));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.emptyCell(), 15);
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("1"));
    }

    // The tile a hint marks starts a shortest way home from the board shown: after a move and
    // its undo, and when the hinted moves are followed (then at once, from the kept solution).
    void aHintIsForTheBoardShown()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy shown(&w.hint(), &Hint::shown);
        f.startWith({0, 1, 2, 3, 5, 9, 6, 7, 4, 8, 10, 11, 12, 13, 14});  // a few moves from home
        const auto markedCell = [&]() -> int {
            if (shown.isEmpty() && !shown.wait(int(kHangGuardMs)))
                return -1;
            auto* marked = shown.takeFirst().at(0).value<QWidget*>();
            for (int c = 0; c < 16; ++c) {
                if (f.ui->picHolder[c]->geometry() == marked->geometry())
                    return c;
            }
            return -1;
        };
        const auto onAShortestWay = [&](int cell) {
            const board::Board now = shownBoard(f);
            const auto next = board::play(now, {cell});
            return next && board::solve(*next).fromCells.size() + 1 == board::solve(now).fromCells.size();
        };

        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(f.ui->lblMoveCount->text(), QStringLiteral("1"));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.emptyCell(), 15);
        QTest::keyClick(&w, Qt::Key_H);
        int cell = markedCell();
        QVERIFY(cell >= 0);
        QVERIFY(onAShortestWay(cell));

        // Followed to the end: each next hint at once, each on a shortest way.
        for (int moves = 0; moves < 20 && w.model().phase == game::Phase::Playing; ++moves) {
            const int tile = f.tileOnCell(cell);
            if (*board::play(shownBoard(f), {cell}) == board::solvedBoard())
                f.closeMessageBoxSoon();  // the solving move's box
            QTest::keyClick(&w, Qt::Key_H);
            QCOMPARE(markedCell(), cell);  // asked again on the same board: the same tile
            f.drag(tile, {f.cellCentre(f.emptyCell())});
            if (w.model().phase != game::Phase::Playing)
                break;
            QTest::keyClick(&w, Qt::Key_H);
            QVERIFY(!shown.isEmpty());  // at once: no search ran
            cell = markedCell();
            QVERIFY(onAShortestWay(cell));
        }
        QCOMPARE(w.model().phase, game::Phase::Solved);
    }

    // A hint shown while another is up has the other's mark cleared first (the window then
    // takes its frame and description away), and forget() clears the mark.
    void aNewHintClearsTheOldOne()
    {
        QWidget window;
        std::array<QWidget*, 16> tiles{};
        for (auto& t : tiles)
            t = new QWidget(&window);
        Hint hint(&window, [&](int cell) { return tiles[std::size_t(cell)]; });
        QStringList told;
        connect(&hint, &Hint::shown, &window, [&](QWidget* tile) {
            told << QStringLiteral("shown %1").arg(std::find(tiles.begin(), tiles.end(), tile) - tiles.begin());
        });
        connect(&hint, &Hint::cleared, &window, [&] { told << QStringLiteral("cleared"); });
        QSignalSpy shown(&hint, &Hint::shown);
        const board::Board first = *board::play(board::solvedBoard(), {14});       // home from cell 15
        const board::Board second = *board::play(board::solvedBoard(), {14, 13});  // home from cell 14 first
        hint.ask(first);
        QVERIFY(shown.wait(int(kHangGuardMs)));
        QCOMPARE(told, QStringList({"shown 15"}));
        hint.ask(second);
        QVERIFY(shown.count() == 2 || shown.wait(int(kHangGuardMs)));
        QCOMPARE(told, QStringList({"shown 15", "cleared", "shown 14"}));
        hint.forget();
        QCOMPARE(told, QStringList({"shown 15", "cleared", "shown 14", "cleared"}));
        hint.forget();  // nothing shown: nothing to clear
        QCOMPARE(told.size(), 4);
    }

    // Every change of the board takes the hint's mark away, and an answer still being worked
    // out for the board before it never shows: a move, an undo, a redo and Stop alike.
    void aHintGoesWithEveryChangeOfTheBoard_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("pending");  // asked just before the change, not yet answered
        for (const char* change : {"move", "undo", "redo", "stop"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, shown").arg(change))) << QString::fromLatin1(change) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, pending").arg(change))) << QString::fromLatin1(change) << true;
        }
    }
    void aHintGoesWithEveryChangeOfTheBoard()
    {
        QFETCH(QString, change);
        QFETCH(bool, pending);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy shown(&w.hint(), &Hint::shown);
        // A first hint, so that the solver's tables are built and the next answer comes
        // within milliseconds.
        startWithEmptyCell(f, 5);
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(shown.wait(kHangGuardMs));
        if (pending) {
            // A deal the kept solution does not pass through (tile 2 on cell 5, cell 1 empty):
            // the next hint is asked of the solver, answered while the events wait, after the
            // change below.
            std::array<int, 15> offThePath = boardWithEmptyCell(5);
            offThePath[1] = 5;
            f.startWith(offThePath);
        }
        QTest::keyClick(&w, Qt::Key_Left);
        QTest::keyClick(&w, Qt::Key_Up);
        if (change == QLatin1String("redo"))
            QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        shown.clear();
        QTest::keyClick(&w, Qt::Key_H);
        if (pending)
            QVERIFY(shown.isEmpty());  // not answered yet
        else
            QVERIFY(!shown.isEmpty() || shown.wait(kHangGuardMs));  // at once on the kept way
        shown.clear();
        if (change == QLatin1String("move"))
            QTest::keyClick(&w, Qt::Key_Right);
        else if (change == QLatin1String("undo")) {
            // Twice: the stale answer most likely takes the last move back, and a mark for the
            // cell one undo empties could not show.
            QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        } else if (change == QLatin1String("redo"))
            QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        else
            QTest::mouseClick(f.ui->cmdStop, Qt::LeftButton);
        QVERIFY(!w.hint().isShown());
        QVERIFY(!w.hintMark()->isVisible());
        QVERIFY2(!shown.wait(2000), "a hint for the board before the change was shown");
        for (auto* tile : f.ui->picImage)
            QVERIFY(tile->accessibleDescription().isEmpty());
    }

    void theSolvingMove()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        std::array<int, 15> oneFromSolved{};
        for (int t = 0; t < 15; ++t)
            oneFromSolved[t] = t;
        oneFromSolved[14] = 15;
        f.startWith(oneFromSolved);
        f.now = f.now.addSecs(42);
        QSignalSpy ticks(ui.tmrDuration, &QTimer::timeout);
        QVERIFY(ticks.wait(kHangGuardMs));
        QCOMPARE(ui.lblTime->text(), QStringLiteral("0:00:42"));
        f.closeMessageBoxSoon();
        f.drag(14, {f.cellCentre(14)});
        QCOMPARE(f.lastBoxTitle, QStringLiteral("Great Job!!!"));
        QCOMPARE(f.lastBoxText, QStringLiteral("You Have Solved the Picture Puzzle!!!"));
        QCOMPARE(f.lastBoxIcon, int(QMessageBox::NoIcon));
        QCOMPARE(f.lastBoxMoves, QStringLiteral("1"));  // counted before the box showed

        QVERIFY(!ui.tmrDuration->isActive());
        f.now = f.now.addSecs(30);
        QTest::qWait(600);
        QCOMPARE(ui.lblTime->text(), QStringLiteral("0:00:42"));  // stands still
        QCOMPARE(ui.cmdStart->text(), QStringLiteral("&Restart Game"));
        QVERIFY(ui.cmdStop->isVisible());
        bool dragging = false;
        f.drag(13, {}, [&] { dragging = w.tileDrag().isDragging(); });  // held where pressed
        f.drag(13, {f.cellCentre(15)});
        QVERIFY2(!dragging, "a press on a tile started a drag after the solving move");
        QCOMPARE(w.model().tags.at(13), std::string("13"));  // nothing can be dragged

        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);  // restart works
        QVERIFY(ui.tmrDuration->isActive());
        QCOMPARE(ui.picImage[0]->dragMode(), controls::DragMode::Automatic);
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("0"));
        QTest::mouseClick(ui.cmdStop, Qt::LeftButton);  // and stop
        QVERIFY(ui.cmdStop->isHidden());
    }

    void aSolvedDealIsNotReported()
    {
        PuzzleFixture f;
        const MainControls& ui = *f.ui;
        startWithEmptyCell(f, 15);  // the solved arrangement, as a deal could give
        f.closeMessageBoxSoon(20);
        f.drag(14, {f.cellCentre(15)});  // the first move unsolves it
        QTest::qWait(300);
        QVERIFY(f.lastBoxTitle.isEmpty());
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("1"));
        QVERIFY(ui.tmrDuration->isActive());
    }

    void longRandomPlayKeepsTheBoardWhole()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        ui.chkDispLoadPic->click();
        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
        // Close any solved message that random play happens to raise.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        closer.start(5);

        QRandomGenerator random(20261218);
        const QRect area = w.rect().adjusted(-20, -20, 20, 20);
        const auto anywhere = [&] {
            return QPoint(area.left() + random.bounded(area.width()), area.top() + random.bounded(area.height()));
        };
        qint64 changedCells = 0;
        for (int round = 0; round < 3000; ++round) {
            board::Tags before;
            for (int t = 0; t < 15; ++t)
                before[t] = w.model().tags.at(t);
            // Mostly presses on tiles next to the empty cell, so that many drags are moves.
            const int empty = f.emptyCell();
            const int neighbours[] = {empty - 1, empty + 1, empty - 4, empty + 4};
            const int pick = neighbours[random.bounded(4)];
            const QPoint at0 = (pick >= 0 && pick < 16 && random.bounded(4) != 0)
                ? f.cellCentre(pick) + QPoint(random.bounded(-20, 21), random.bounded(-20, 21))
                : anywhere();
            // Presses on the buttons and boxes would restart or stop the game: not part of a drag.
            if (!w.rect().contains(at0) || qobject_cast<QAbstractButton*>(w.childAt(at0)))
                continue;
            press(w, at0);
            const int moves = random.bounded(4);
            QPoint at = at0;
            for (int m = 0; m < moves; ++m) {
                at = random.bounded(2) ? f.cellCentre(empty) + QPoint(random.bounded(-24, 25), random.bounded(-24, 25))
                                       : anywhere();
                move(w, at);
            }
            release(w, at);
            for (int t = 0; t < 15; ++t)
                changedCells += before[t] != w.model().tags.at(t);
            if (ui.picImage[0]->dragMode() == controls::DragMode::Manual)
                break;  // solved by chance
        }
        closer.stop();

        std::set<std::string> cells;
        for (int t = 0; t < 15; ++t) {
            const int cell = std::stoi(w.model().tags.at(t));
            cells.insert(w.model().tags.at(t));
            QCOMPARE(ui.picImage[t]->geometry(), ui.picHolder[cell]->geometry());
        }
        QCOMPARE(cells.size(), std::size_t(15));
        QCOMPARE(ui.lblMoveCount->text().toLongLong(), changedCells);
        QVERIFY(changedCells > 100);
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(TestMoves)
#include "test_moves.moc"
