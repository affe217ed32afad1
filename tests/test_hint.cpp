// The hint as a player meets it, each case in a process of its own (CTest runs them one by
// one) that starts from nothing: the solver's tables come because the program started, not
// because a test asked.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "app/hint.h"
#include "board/moves.h"
#include "board/solver.h"
#include "hangguard.h"
#include "puzzlefixture.h"

class TestHint : public QObject {
    Q_OBJECT
private slots:
    // The window coming up unpacks the tables: they are there before any deal, and the first
    // H after the first deal marks a tile.
    void theTablesComeWithTheWindow()
    {
        QVERIFY(!board::solverReady());
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTRY_VERIFY_WITH_TIMEOUT(board::solverReady(), kHangGuardMs);
        QCOMPARE(w.model().phase, game::Phase::Idle);
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.model().phase, game::Phase::Playing);
        QTest::keyClick(&w, Qt::Key_H);
        QTRY_VERIFY_WITH_TIMEOUT(w.hint().isShown(), kHangGuardMs);
        QVERIFY(w.hintMark()->isVisible());
    }

    // Enter and H at once after the start, whether the tables are there yet or not: a tile
    // next to the empty cell is marked, never waited for.
    void aHintAtOnceAfterTheStart()
    {
        QVERIFY(!board::solverReady());
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::keyClick(&w, Qt::Key_Return);
        QSignalSpy shown(&w.hint(), &Hint::shown);
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(shown.wait(kHangGuardMs));
        auto* marked = shown.takeFirst().at(0).value<QWidget*>();
        const auto& tiles = f.ui->picImage;
        const auto it = std::find(tiles.begin(), tiles.end(), marked);
        QVERIFY(it != tiles.end());
        const int tile = int(it - tiles.begin());
        QVERIFY(board::mayMoveOnto(board::leadingNumber(w.model().tags.at(tile)), std::int16_t(f.emptyCell())));
    }

    // A window closed at once, its tables perhaps still being unpacked, goes; the next window
    // has them.
    void aWindowClosedAtOnceGoes()
    {
        QVERIFY(!board::solverReady());
        {
            PuzzleFixture f;
            QTest::qWait(1);
        }
        PuzzleFixture g;
        QTRY_VERIFY_WITH_TIMEOUT(board::solverReady(), kHangGuardMs);
    }

    // With no thread to be had once the window is up (its own test, with the thread refuser
    // loaded): the window deals and moves, H marks a tile or says nothing, and the window goes
    // at once. (The test process must then end: CTest's time-out is the guard.)
    void theGameWithNoThreads()
    {
        if (!qEnvironmentVariableIsSet("PUZZLE_REFUSE_THREADS"))
            QSKIP("run with every new thread refused, as a test of its own");
        QElapsedTimer clock;
        clock.start();
        {
            PuzzleFixture f;
            FrmPicturePuzzle& w = f.w();
            qputenv("PUZZLE_REFUSE_THREADS", "1");  // from here on
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(w.model().phase, game::Phase::Playing);
            const int empty = f.emptyCell();
            QTest::keyClick(&w, empty % 4 == 3 ? Qt::Key_Right : Qt::Key_Left);
            QCOMPARE(w.model().moves, 1u);
            QTest::keyClick(&w, Qt::Key_H);
            QTest::qWait(300);  // a mark or none: either way the game goes on
            QTest::keyClick(&w, Qt::Key_Right);
            QTest::keyClick(&w, Qt::Key_Left);
            QVERIFY(w.model().moves >= 2);
        }
        QVERIFY2(clock.elapsed() < kHangGuardMs, qPrintable(QString::number(clock.elapsed())));
    }

    // The tables the program carries are the ones the tables' breadth-first searches build.
    void theCarriedTablesAreTheBuiltOnes()
    {
        QVERIFY(!board::solverReady());
        QVERIFY(installCarriedTables());
        const std::span<const std::uint8_t> carried = board::installedPatternTables();
        const std::vector<std::uint8_t> built =
            finishedWithin("the tables' build", [] { return board::buildPatternTables(4); });
        QCOMPARE(carried.size(), built.size());
        QVERIFY(std::equal(carried.begin(), carried.end(), built.begin()));
    }
};

QTEST_MAIN(TestHint)
#include "test_hint.moc"
