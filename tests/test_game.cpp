#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <set>

#include "about/frmabout.h"
#include "puzzlefixture.h"

namespace {

QSize outerSize(const QWidget& w) { return w.frameGeometry().size(); }

enum class Step { Start, Restart, Stop, StartTicked, TickDuringGame, ClearDuringGame, StopTicked };

} // namespace

Q_DECLARE_METATYPE(Step)

class TestGame : public QObject {
    Q_OBJECT
private slots:
    void modes_data()
    {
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
        const QPoint topLeft = w.frameGeometry().topLeft();
        for (Step step : steps) {
            switch (step) {
            case Step::StartTicked:
                QTest::mouseClick(w.chkDispLoadPic, Qt::LeftButton);
                QVERIFY(w.chkDispLoadPic->isChecked());
                QCOMPARE(outerSize(w), QSize(442, 297));  // idle: the option changes only the box
                [[fallthrough]];
            case Step::Start:
            case Step::Restart:
                QTest::mouseClick(w.cmdStart, Qt::LeftButton);
                break;
            case Step::Stop:
            case Step::StopTicked:
                QTest::mouseClick(w.cmdStop, Qt::LeftButton);
                break;
            case Step::TickDuringGame:
            case Step::ClearDuringGame:
                w.chkDispLoadPic->click();
                break;
            }
        }
        QCOMPARE(outerSize(w), outer);
        QCOMPARE(w.frameGeometry().topLeft(), topLeft);  // the top-left corner stays put
        QCOMPARE(w.picBtmPanel->geometry().bottom(), w.height() - 1);
        QCOMPARE(w.cmdStop->isVisible(), playing);
        QCOMPARE(w.shpStop->isVisible(), playing);
        QCOMPARE(w.cmdLoadPic->isVisible(), !playing);
        QCOMPARE(w.shpLoadPic->isVisible(), !playing);
        QCOMPARE(w.chkUsePic->isVisible(), !playing);
        QCOMPARE(w.cmdStart->text(), playing ? QStringLiteral("&Restart Game") : QStringLiteral("&Start New Game"));
        QCOMPARE(w.tmrDuration->isActive(), playing);
        for (auto* tile : w.picImage)
            QCOMPARE(tile->dragMode(), playing ? 1 : 0);
        if (!playing) {
            for (int t = 0; t < 15; ++t)
                QCOMPARE(w.picImage[t]->geometry(), w.picHolder[t]->geometry());
        }
    }

    void dealPlacesEveryTileOnItsRecordedCell()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        for (int game = 0; game < 3; ++game) {
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            std::set<std::string> cells;
            for (int t = 0; t < 15; ++t) {
                cells.insert(w.tileTag(t));
                const int cell = std::stoi(w.tileTag(t));
                QCOMPARE(w.picImage[t]->geometry(), w.picHolder[cell]->geometry());
            }
            QCOMPARE(cells.size(), std::size_t(15));
        }
    }

    void everyStartOfTheProgramDealsTheSameGames()
    {
        std::array<std::string, 15> first;
        for (int run = 0; run < 2; ++run) {
            PuzzleFixture f;
            QTest::mouseClick(f.w().cmdStart, Qt::LeftButton);
            for (int t = 0; t < 15; ++t) {
                if (run == 0)
                    first[t] = f.w().tileTag(t);
                else
                    QCOMPARE(f.w().tileTag(t), first[t]);
            }
        }
        QCOMPARE(first[0], std::string("12"));
    }

    void stopKeepsTheRecordsAndTheFigures()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        const std::string tag0 = w.tileTag(0);
        w.lblMoveCount->setText(QStringLiteral("7"));
        f.now = f.now.addSecs(65);
        w.tmrDuration_Timer();
        QTest::mouseClick(w.cmdStop, Qt::LeftButton);
        QCOMPARE(w.tileTag(0), tag0);  // until the next deal empties them
        QCOMPARE(w.lblMoveCount->text(), QStringLiteral("7"));
        QCOMPARE(w.lblTime->text(), QStringLiteral("0:01:05"));
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        QCOMPARE(w.lblMoveCount->text(), QStringLiteral("0"));
        QCOMPARE(w.lblTime->text(), QStringLiteral("0:00:00"));
    }

    void clockFollowsTicks()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        QCOMPARE(w.lblTime->text(), QStringLiteral("0:00:00"));
        f.now = f.now.addSecs(3780);
        QSignalSpy ticks(w.tmrDuration, &QTimer::timeout);
        QVERIFY(ticks.wait(1000));
        QCOMPARE(w.lblTime->text(), QStringLiteral("1:03:00"));
        // The display is refreshed by ticks only: a stop leaves the last tick's value.
        f.now = f.now.addSecs(10);
        QTest::mouseClick(w.cmdStop, Qt::LeftButton);
        QCOMPARE(w.lblTime->text(), QStringLiteral("1:03:00"));
        // A restart takes a new start time.
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        f.now = f.now.addSecs(2);
        QVERIFY(ticks.wait(1000));
        QCOMPARE(w.lblTime->text(), QStringLiteral("0:00:02"));
    }

    void exitEndsAtOnce()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        QTest::mouseClick(w.chkDispLoadPic, Qt::LeftButton);  // widen: Exit is in reach
        QTest::mouseClick(w.Command1, Qt::LeftButton);       // a second top-level window
        QVERIFY(w.aboutWindow()->isVisible());
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        QCOMPARE(f.endCalls, 1);
        QVERIFY(!w.tmrDuration->isActive());
        QVERIFY(!QFile::exists(QDir(f.programDirectory).filePath("Image.pic")));  // nothing saved
    }

    void exitStaysShownInTheNarrowWindow()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        QVERIFY(w.cmdExit->isVisible());
        QVERIFY(w.cmdExit->isEnabled());
        QVERIFY(w.cmdExit->geometry().left() > w.width());  // beyond the right edge
    }
};

QTEST_MAIN(TestGame)
#include "test_game.moc"
