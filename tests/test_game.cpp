#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <set>

#include "about/frmabout.h"
#include "puzzlefixture.h"

namespace {

// A frame as a failure message gives it: "x,y wxh".
QByteArray placeText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toLatin1();
}

QSize outerSize(const QWidget& w) { return w.frameGeometry().size(); }

// A step names the state it is used in as well as the act, so that modes() can check what must
// hold midway.
enum class Step { Start, Restart, Stop, StartTicked, TickDuringGame, ClearDuringGame, StopTicked, TickIdle, ClearIdle };

} // namespace

Q_DECLARE_METATYPE(Step)

class TestGame : public QObject {
    Q_OBJECT
private slots:
    void modes_data()
    {
        // The rows share two widths and two heights: 442 by 297 when idle, 363 high during a game,
        // and then 222 wide unless the display option is ticked. These are 6630, 4455, 5445 and
        // 3330 twips at 15 to the pixel.
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("start") << QList<Step>{Step::Start} << true << QSize(222, 363);
        QTest::newRow("restart") << QList<Step>{Step::Start, Step::Restart} << true << QSize(222, 363);
        QTest::newRow("stop") << QList<Step>{Step::Start, Step::Stop} << false << QSize(442, 297);
        QTest::newRow("start with the option ticked") << QList<Step>{Step::StartTicked} << true << QSize(442, 363);
        QTest::newRow("ticked during a game") << QList<Step>{Step::Start, Step::TickDuringGame} << true
                                              << QSize(442, 363);
        QTest::newRow("cleared during a game") << QList<Step>{Step::StartTicked, Step::ClearDuringGame} << true
                                               << QSize(222, 363);
        QTest::newRow("restart with the option ticked")
            << QList<Step>{Step::StartTicked, Step::Restart} << true << QSize(442, 363);
        // While idle the option changes the box alone, ticked or cleared.
        QTest::newRow("ticked and cleared while idle") << QList<Step>{Step::TickIdle, Step::ClearIdle} << false
                                                       << QSize(442, 297);
        QTest::newRow("cleared while idle after a game with it")
            << QList<Step>{Step::StartTicked, Step::StopTicked, Step::ClearIdle} << false << QSize(442, 297);
        QTest::newRow("stop with the option ticked") << QList<Step>{Step::StartTicked, Step::StopTicked} << false
                                                     << QSize(442, 297);
    }
    void modes()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(bool, playing);
        QFETCH(QSize, outer);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        // Taken before the first step, so a window that shifts while it changes size is caught at
        // the end.
        const QPoint topLeft = w.frameGeometry().topLeft();
        for (Step step : steps) {
            switch (step) {
            case Step::StartTicked:
                // The option is ticked before the game starts, while the window is still idle; the
                // case then falls through to the click on Start.
                QTest::mouseClick(ui.chkDispLoadPic, Qt::LeftButton);
                QVERIFY(ui.chkDispLoadPic->isChecked());
                QCOMPARE(outerSize(w), QSize(442, 297));  // idle: the option changes only the box
                [[fallthrough]];
            case Step::Start:
            case Step::Restart:
                QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
                break;
            case Step::Stop:
            case Step::StopTicked:
                QTest::mouseClick(ui.cmdStop, Qt::LeftButton);
                break;
            case Step::TickDuringGame:
            case Step::ClearDuringGame:
                ui.chkDispLoadPic->click();
                break;
            case Step::TickIdle:
            case Step::ClearIdle:
                QTest::mouseClick(ui.chkDispLoadPic, Qt::LeftButton);
                QCOMPARE(ui.chkDispLoadPic->isChecked(), step == Step::TickIdle);
                QCOMPARE(outerSize(w), QSize(442, 297));
                break;
            }
        }
        QCOMPARE(outerSize(w), outer);
        QCOMPARE(w.frameGeometry().topLeft(), topLeft);  // the top-left corner stays put
        // QRect::bottom() is the last row inside the rectangle, so a panel flush with the window's
        // lower edge ends at height minus one.
        QCOMPARE(ui.picBtmPanel->geometry().bottom(), w.height() - 1);
        QCOMPARE(ui.cmdStop->isVisible(), playing);
        QCOMPARE(ui.shpStop->isVisible(), playing);
        QCOMPARE(ui.cmdLoadPic->isVisible(), !playing);
        QCOMPARE(ui.shpLoadPic->isVisible(), !playing);
        QCOMPARE(ui.chkUsePic->isVisible(), !playing);
        QCOMPARE(ui.cmdStart->text(), playing ? QStringLiteral("&Restart Game") : QStringLiteral("&Start New Game"));
        QCOMPARE(ui.tmrDuration->isActive(), playing);
        for (auto* tile : ui.picImage)
            QCOMPARE(tile->dragMode(), playing ? controls::DragMode::Automatic : controls::DragMode::Manual);
        // Only an idle board has its tiles at home, each on the cell of its own number; during a
        // game the deal decides their places.
        if (!playing) {
            for (int t = 0; t < 15; ++t)
                QCOMPARE(ui.picImage[t]->geometry(), ui.picHolder[t]->geometry());
        }
    }

    // A window that grows near the screen's edge moves up or left just enough to stay whole
    // on the screen; where it fits, nothing moves.
    void aGrowingWindowStaysOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("fromEdges");  // how far the idle frame's bottom-right corner is from the area's
        QTest::addColumn<bool>("wide");         // the display option ticked: the playing window stays wide
        QTest::newRow("at the bottom edge") << QPoint(100, 0) << false;
        QTest::newRow("near the bottom edge, wide") << QPoint(0, 10) << true;
        QTest::newRow("room enough below") << QPoint(10, 80) << true;
    }
    void aGrowingWindowStaysOnTheScreen()
    {
        QFETCH(QPoint, fromEdges);
        QFETCH(bool, wide);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const QRect area = w.screen()->availableGeometry();
        w.move(area.bottomRight() - fromEdges - QPoint(w.frameGeometry().width(), w.frameGeometry().height()) + QPoint(1, 1));
        const QRect idle = w.frameGeometry();
        QVERIFY(area.contains(idle));
        if (wide)
            QTest::mouseClick(f.ui->chkDispLoadPic, Qt::LeftButton);
        QTest::mouseClick(f.ui->cmdStart, Qt::LeftButton);
        const QRect playing = w.frameGeometry();
        QCOMPARE(playing.height(), 363 + idle.height() - 297);  // grown
        QVERIFY2(area.contains(playing), placeText(playing).constData());
        QCOMPARE(playing.left(), idle.left());
        const int grownBelow = playing.height() - idle.height();
        QCOMPARE(playing.top(), idle.top() - std::max(0, grownBelow - fromEdges.y()));
    }

    // Ticked during a game, the display option widens the window to the right: near the right
    // edge it moves left just enough to stay on the screen.
    void aWideningWindowStaysOnTheScreen_data()
    {
        QTest::addColumn<int>("fromEdge");  // from the narrow frame's right side to the area's
        QTest::newRow("at the right edge") << 0;
        QTest::newRow("near the right edge") << 10;
        QTest::newRow("room enough to the right") << 400;
    }
    void aWideningWindowStaysOnTheScreen()
    {
        QFETCH(int, fromEdge);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::mouseClick(f.ui->cmdStart, Qt::LeftButton);
        const QRect area = w.screen()->availableGeometry();
        w.move(area.right() - fromEdge - w.frameGeometry().width() + 1, area.top() + 20);
        const QRect narrow = w.frameGeometry();
        QVERIFY(area.contains(narrow));
        QTest::mouseClick(f.ui->chkDispLoadPic, Qt::LeftButton);
        const QRect wide = w.frameGeometry();
        QCOMPARE(wide.width(), 442 + narrow.width() - 222);  // grown
        QVERIFY2(area.contains(wide), placeText(wide).constData());
        QCOMPARE(wide.top(), narrow.top());
        QCOMPARE(wide.left(), narrow.left() - std::max(0, wide.width() - narrow.width() - fromEdge));
    }

    void dealPlacesEveryTileOnItsRecordedCell()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        // Later rounds deal again without a stop between, so tags left from the game before would
        // show up here.
        for (int game = 0; game < 3; ++game) {
            QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
            std::set<std::string> cells;
            for (int t = 0; t < 15; ++t) {
                // A tag is the number of the tile's cell, written as text. Fifteen different tags
                // mean that no two tiles share a cell and that one of the sixteen cells is empty.
                cells.insert(w.model().tags.at(t));
                const int cell = std::stoi(w.model().tags.at(t));
                QCOMPARE(ui.picImage[t]->geometry(), ui.picHolder[cell]->geometry());
            }
            QCOMPARE(cells.size(), std::size_t(15));
        }
    }

    void everyStartOfTheProgramDealsTheSameGames()
    {
        std::array<std::string, 15> first;
        // The first run records the deal and the second, in a new window of the same process, must
        // repeat it. The random sequence therefore has to begin afresh with each window and not
        // run on from the last one.
        for (int run = 0; run < 2; ++run) {
            PuzzleFixture f;
            QTest::mouseClick(f.ui->cmdStart, Qt::LeftButton);
            for (int t = 0; t < 15; ++t) {
                if (run == 0)
                    first[t] = f.model().tags.at(t);
                else
                    QCOMPARE(f.model().tags.at(t), first[t]);
            }
        }
        // Pins the sequence itself: two runs could agree with each other and still both differ
        // from the expected deal, which puts tile 0 on cell 12.
        QCOMPARE(first[0], std::string("12"));
    }

    void stopKeepsTheRecordsAndTheFigures()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        f.startWith(boardWithEmptyCell(3));
        // The empty cell travels from 3 to 2 and then to 1, as each drag fills the cell that the
        // one before left open. That makes two moves, with tile 1 now on cell 2.
        f.drag(f.tileOnCell(2), {f.cellCentre(3)});
        f.drag(f.tileOnCell(1), {f.cellCentre(2)});
        const board::Tags tags = w.model().tags;
        QCOMPARE(tags[1], std::string("2"));
        f.now = f.now.addSecs(65);
        QSignalSpy ticks(ui.tmrDuration, &QTimer::timeout);
        // The stop below does not refresh the time label, so without this tick it would still lack
        // the 65 seconds.
        QVERIFY(ticks.wait(kHangGuardMs));
        QTest::mouseClick(ui.cmdStop, Qt::LeftButton);
        QCOMPARE(w.model().tags, tags);  // until the next deal empties them
        QCOMPARE(ui.picImage[1]->geometry(), ui.picHolder[1]->geometry());  // home on screen
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("2"));
        QCOMPARE(ui.lblTime->text(), QStringLiteral("0:01:05"));
        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("0"));
        QCOMPARE(ui.lblTime->text(), QStringLiteral("0:00:00"));
    }

    void clockFollowsTicks()
    {
        PuzzleFixture f;
        const MainControls& ui = *f.ui;
        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
        QCOMPARE(ui.lblTime->text(), QStringLiteral("0:00:00"));
        f.now = f.now.addSecs(3780);
        QSignalSpy ticks(ui.tmrDuration, &QTimer::timeout);
        // The timer ticks every 500 ms, so a second is room enough for one tick.
        QVERIFY(ticks.wait(1000));
        QCOMPARE(ui.lblTime->text(), QStringLiteral("1:03:00"));
        // The display is refreshed by ticks only: a stop leaves the last tick's value.
        f.now = f.now.addSecs(10);
        QTest::mouseClick(ui.cmdStop, Qt::LeftButton);
        QCOMPARE(ui.lblTime->text(), QStringLiteral("1:03:00"));
        // A restart takes a new start time.
        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
        // Two seconds after the restart. Had the first start time been kept, the label would read
        // 1:03:12.
        f.now = f.now.addSecs(2);
        QVERIFY(ticks.wait(1000));
        QCOMPARE(ui.lblTime->text(), QStringLiteral("0:00:02"));
    }

    void exitEndsAtOnce()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
        QTest::mouseClick(ui.chkDispLoadPic, Qt::LeftButton);  // widen: Exit is in reach
        QTest::mouseClick(ui.Command1, Qt::LeftButton);       // a second top-level window
        QVERIFY(w.aboutWindow()->isVisible());
        QTest::mouseClick(ui.cmdExit, Qt::LeftButton);
        // The fixture counts the requests to end, so the test can go on and look at the window
        // afterwards.
        QCOMPARE(f.endCalls, 1);
        QVERIFY(!ui.tmrDuration->isActive());
        QVERIFY(!QFile::exists(QDir(f.programDirectory).filePath("Image.pic")));  // nothing saved
    }

    void exitStaysShownInTheNarrowWindow()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QTest::mouseClick(ui.cmdStart, Qt::LeftButton);
        QVERIFY(ui.cmdExit->isVisible());
        QVERIFY(ui.cmdExit->isEnabled());
        // Exit begins at 5475 twips, pixel 365, while the playing window is 222 wide. A widget
        // outside its parent's rectangle still counts as visible, so the place has to be checked
        // on its own.
        QVERIFY(ui.cmdExit->geometry().left() > w.width());  // beyond the right edge
    }
};

QTEST_MAIN(TestGame)
#include "test_game.moc"
