#include <QFile>
#include <QTest>

#include <cstdlib>
#include <ctime>

#include "game/clock.h"
#include "game/playmode.h"

class TestClock : public QObject {
    Q_OBJECT
    bool m_zone = false;  // Europe/Berlin's zone data is there

private slots:
    // The tests run in UTC; the wall-clock spans are taken in a zone that changes its clocks,
    // where its data is installed. Nothing else needs it.
    void initTestCase()
    {
        m_zone = QFile::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"));
        if (m_zone) {
            setenv("TZ", "Europe/Berlin", 1);
            tzset();
        }
    }

    void elapsedText_data()
    {
        QTest::addColumn<qint64>("span");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "0:00:00";
        QTest::newRow("59 s") << qint64(59) << "0:00:59";
        QTest::newRow("1:03:00") << qint64(3780) << "1:03:00";
        QTest::newRow("23:59:59") << qint64(86399) << "23:59:59";
        QTest::newRow("whole days dropped: 25 h 3 min") << qint64(25 * 3600 + 180) << "1:03:00";
        QTest::newRow("negative span shows its size") << qint64(-61) << "0:01:01";
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "15:30:08";
    }
    void elapsedText()
    {
        QFETCH(qint64, span);
        QFETCH(QString, text);
        QCOMPARE(game::elapsedText(span), text);
    }

    void spansBetweenWallClockReadings_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QString>("text");
        const QDate day(2026, 12, 18);
        QTest::newRow("past midnight")
            << game::wallClock(day, QTime(23, 59, 30)) << game::wallClock(day.addDays(1), QTime(0, 0, 45))
            << "0:01:15";
        QTest::newRow("across the year")
            << game::wallClock(QDate(2026, 12, 31), QTime(22, 0, 0))
            << game::wallClock(QDate(2027, 1, 1), QTime(1, 2, 3)) << "3:02:03";
        QTest::newRow("clock set back") << game::wallClock(day, QTime(10, 0, 0))
                                        << game::wallClock(day, QTime(9, 58, 0)) << "0:02:00";
        // The display follows the wall clock: the hour skipped in spring and the hour repeated
        // in autumn show in the span.
        QTest::newRow("clocks forward") << game::wallClock(QDate(2026, 3, 29), QTime(1, 59, 0))
                                        << game::wallClock(QDate(2026, 3, 29), QTime(3, 1, 0)) << "1:02:00";
        QTest::newRow("clocks back") << game::wallClock(QDate(2026, 10, 25), QTime(1, 30, 0))
                                     << game::wallClock(QDate(2026, 10, 25), QTime(3, 30, 0)) << "2:00:00";
        QTest::newRow("three days") << game::wallClock(day, QTime(10, 0, 0))
                                    << game::wallClock(day.addDays(3), QTime(10, 0, 5)) << "0:00:05";
    }
    void spansBetweenWallClockReadings()
    {
        if (!m_zone)
            QSKIP("no time-zone data for Europe/Berlin");
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QString, text);
        QCOMPARE(game::elapsedText(game::spanSeconds(from, to)), text);
    }

    void localReadingDropsFractions()
    {
        QCOMPARE(game::localClockReading().time().msec(), 0);
    }

    // A reading of the local clock spans to a wall-clock reading by the difference of the
    // two wall clocks, whatever the zone's offset from UTC.
    void theLocalClockIsAWallClock()
    {
        const game::ClockReading now = game::localClockReading();
        const QDateTime local = QDateTime::currentDateTime();
        const game::ClockReading hourLater = game::wallClock(now.date(), now.time()).addSecs(3600);
        QCOMPARE(game::spanSeconds(now, hourLater), 3600);
        // Within a second or two of the local wall clock, not of UTC (an hour or two away here).
        const QDateTime shown(now.date(), now.time());
        QVERIFY2(qAbs(shown.secsTo(QDateTime(local.date(), local.time()))) <= 2,
                 qPrintable(now.toString(Qt::ISODate) + " against " + local.toString(Qt::ISODate)));
    }

    void playModes()
    {
        const auto idle = game::playModeSettings(false, true);
        QCOMPARE(idle.widthTwips, std::optional<int>(6630));
        QCOMPARE(idle.heightTwips, 4455);
        QCOMPARE(idle.startCaption, QStringLiteral("&Start New Game"));
        QCOMPARE(game::playModeSettings(true, false).widthTwips, std::optional<int>(3330));
        QCOMPARE(game::playModeSettings(true, true).widthTwips, std::nullopt);
        QCOMPARE(game::playModeSettings(true, true).heightTwips, 5445);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "test_clock.moc"
