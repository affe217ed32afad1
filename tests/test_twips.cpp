/*
 * Checks the conversion of twips to whole pixels, at 15 twips to the pixel, one table row at a
 * time.
 */
#include <QTest>

#include "controls/twips.h"

class TestTwips : public QObject {
    Q_OBJECT
private slots:
    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("window width") << 6630 << 442;
        QTest::newRow("element") << 765 << 51;
        // 3849 / 15 is 256.6, so plain truncation would give 256 and fail here.
        QTest::newRow("Shape1 top rounds up") << 3849 << 257;
        // 3725 / 15 is 248.33, which rules out rounding every fraction up.
        QTest::newRow("Command1 top rounds down") << 3725 << 248;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("negative") << -150 << -10;
    }
    void twipsToPixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(twips::toPixels(twips), pixels);
    }
};

QTEST_GUILESS_MAIN(TestTwips)
#include "test_twips.moc"
