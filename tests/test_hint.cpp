// The hint as a player meets it, each case in a process of its own (CTest runs them one by
// one) that starts from nothing: the solver's tables are built because a game was dealt, not
// because a test asked.
#include <QApplication>
#include <QTest>

#include "app/hint.h"
#include "board/solver.h"
#include "hangguard.h"
#include "puzzlefixture.h"

class TestHint : public QObject {
    Q_OBJECT
private slots:
    // The first deal starts the tables' build: they are ready without H being pressed, and
    // the first H then marks a tile.
    void theFirstDealBuildsTheTables()
    {
        QVERIFY(!board::solverReady());
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::qWait(50);
        QVERIFY(!board::solverReady());  // not built for an idle window
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.model().phase, game::Phase::Playing);
        QTRY_VERIFY_WITH_TIMEOUT(board::solverReady(), 4 * kHangGuardMs);
        QTest::keyClick(&w, Qt::Key_H);
        QTRY_VERIFY_WITH_TIMEOUT(w.hint().isShown(), kHangGuardMs);
        QVERIFY(w.hintMark()->isVisible());
    }

    // H pressed at once after the first deal, while the tables are still being built, is
    // answered once they are there.
    void aHintAskedDuringTheBuildIsShownAfterIt()
    {
        QVERIFY(!board::solverReady());
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::keyClick(&w, Qt::Key_Return);
        QTest::keyClick(&w, Qt::Key_H);
        QVERIFY(w.hint().isPreparing());
        QTRY_VERIFY_WITH_TIMEOUT(w.hint().isShown(), 4 * kHangGuardMs);
        QVERIFY(board::solverReady());
    }

    // A window closed while its tables are being built goes (the build told to stop); the
    // next window builds them again.
    void aWindowClosedDuringTheBuildGoes()
    {
        QVERIFY(!board::solverReady());
        {
            PuzzleFixture f;
            QTest::keyClick(&f.w(), Qt::Key_Return);
            QVERIFY(f.w().hint().isPreparing());
        }
        PuzzleFixture g;
        QTest::keyClick(&g.w(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(board::solverReady(), 4 * kHangGuardMs);
    }
};

QTEST_MAIN(TestHint)
#include "test_hint.moc"
