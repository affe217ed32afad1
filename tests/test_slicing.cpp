#include <QTest>

#include "picture/slicing.h"

using picture::slicingFor;

class TestSlicing : public QObject {
    Q_OBJECT
private slots:
    void workedExample()
    {
        // 200 x 100 pixels: 5292 x 2646 hundredths of a mm, W 3024, H 1512.
        const auto s = slicingFor(200, 100);
        QVERIFY(s);
        QCOMPARE(s->widthUnits, 3024);
        QCOMPARE(s->heightUnits, 1512);
        QCOMPARE(s->stepX, 756);
        QCOMPARE(s->stepY, 378);
        QCOMPARE(s->columns, (std::vector<std::int32_t>{0, 756, 1512, 2268}));
        QCOMPARE(s->rows, (std::vector<std::int32_t>{0, 378, 756, 1134}));
        QCOMPARE(s->pieceWidthUnits, 756.0);
        QCOMPARE(s->pieceHeightUnits, 378.0);
        const auto pieces = picture::pieceSources(*s);
        QCOMPARE(pieces.size(), std::size_t(16));
        QCOMPARE(pieces[5].piece, 5);
        QCOMPARE(pieces[5].x, 50.4);
        QCOMPARE(pieces[5].y, 25.2);
        QCOMPARE(pieces[5].width, 50.4);
        QCOMPARE(pieces[5].height, 25.2);
        QCOMPARE(pieces[15].x + pieces[15].width, 201.6);  // a little beyond the right edge
    }

    void hundredthsOfMm_data()
    {
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("200 px") << qint64(200) << 5292;
        QTest::newRow("1 px") << qint64(1) << 26;
        QTest::newRow("exact half rounds up: 12 px is 317.5") << qint64(12) << 318;
        QTest::newRow("36 px is 952.5") << qint64(36) << 953;
        QTest::newRow("96 px is an inch") << qint64(96) << 2540;
    }
    void hundredthsOfMm()
    {
        QFETCH(qint64, pixels);
        QFETCH(int, hundredths);
        QCOMPARE(picture::hundredthsOfMm(pixels), std::optional<std::int32_t>(hundredths));
    }

    void piecesPerSide_data()
    {
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<int>("pieces");
        QTest::newRow("1 px") << qint64(1) << 1;
        QTest::newRow("2 px") << qint64(2) << 2;
        QTest::newRow("3 px") << qint64(3) << 3;
        QTest::newRow("4 px") << qint64(4) << 4;
        QTest::newRow("huge") << qint64(30000) << 4;
    }
    void piecesPerSide()
    {
        QFETCH(qint64, pixels);
        QFETCH(int, pieces);
        const auto s = slicingFor(pixels, pixels);
        QVERIFY(s);
        QCOMPARE(static_cast<int>(s->columns.size()), pieces);
        QCOMPARE(static_cast<int>(s->rows.size()), pieces);
    }

    // Pieces along a side of S slicing units: none below 15, else floor((S - 15) / step) + 1.
    void piecesInTheBandBelow63()
    {
        const std::map<int, int> expected{{57, 4}, {58, 4}, {59, 3}, {60, 4}, {61, 4}, {62, 3}, {63, 4}};
        int found = 0;
        for (qint64 p = 1; p < 40; ++p) {
            const auto s = slicingFor(p, 1);
            QVERIFY(s);
            const auto it = expected.find(s->widthUnits);
            if (it == expected.end())
                continue;
            ++found;
            QCOMPARE(static_cast<int>(s->columns.size()), it->second);
        }
        // Not every S is the size of some picture; check the rule on the band itself too.
        for (const auto& [size, pieces] : expected) {
            const int step = static_cast<int>(std::nearbyint(size / 4.0));
            QCOMPARE((size - 15) / step + 1, pieces);
        }
        QVERIFY(found >= 1);
    }

    // The cut of every width and height from 1 to 700 pixels, and some large ones, against the
    // rule worked out here in whole numbers: 0.01 mm half up, the slicing unit as 4/7 of it
    // (never a tie), the step a quarter of that with ties to even, a piece from every
    // multiple of the step that leaves at least 15 units.
    void everySizeFollowsTheRule()
    {
        const auto units = [](qint64 pixels) {
            const qint64 hundredths = (2 * pixels * 2540 + 96) / 192;  // p x 2540 / 96, half up
            return (8 * hundredths + 7) / 14;
        };
        const auto stepOf = [](qint64 size) {
            const qint64 q = size / 4, r = size % 4;
            return r < 2 ? q : r > 2 ? q + 1 : q + (q % 2);
        };
        const auto originsOf = [](qint64 size, qint64 step) {
            std::vector<std::int32_t> out;
            for (qint64 o = 0; o <= size - 15; o += step)
                out.push_back(static_cast<std::int32_t>(o));
            return out;
        };
        std::vector<qint64> sizes;
        for (qint64 p = 1; p <= 700; ++p)
            sizes.push_back(p);
        for (qint64 p : {1023, 1024, 4000, 9999, 10000, 65535, 1000000})
            sizes.push_back(p);
        for (qint64 p : sizes) {
            const qint64 other = sizes[static_cast<std::size_t>(p * 7919 % 700)];
            const auto s = slicingFor(p, other);
            QVERIFY(s);
            const qint64 w = units(p), h = units(other);
            QCOMPARE(s->widthUnits, w);
            QCOMPARE(s->heightUnits, h);
            QCOMPARE(s->stepX, stepOf(w));
            QCOMPARE(s->stepY, stepOf(h));
            QCOMPARE(s->columns, originsOf(w, stepOf(w)));
            QCOMPARE(s->rows, originsOf(h, stepOf(h)));
            const auto pieces = picture::pieceSources(*s);
            QCOMPARE(pieces.size(), s->columns.size() * s->rows.size());
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                const std::size_t row = k / s->columns.size(), column = k % s->columns.size();
                QCOMPARE(pieces[k].piece, static_cast<int>(k));
                QCOMPARE(pieces[k].x, s->columns[column] / 15.0);
                QCOMPARE(pieces[k].y, s->rows[row] / 15.0);
                QCOMPARE(pieces[k].width, static_cast<double>(w) / 60.0);
                QCOMPARE(pieces[k].height, static_cast<double>(h) / 60.0);
            }
        }
    }

    void threeByThreeGivesNinePieces()
    {
        const auto s = slicingFor(3, 3);
        QVERIFY(s);
        const auto pieces = picture::pieceSources(*s);
        QCOMPARE(pieces.size(), std::size_t(9));
        QCOMPARE(pieces[3].piece, 3);
        QCOMPARE(pieces[3].x, 0.0);  // the first piece of the second row
        QVERIFY(pieces[3].y > 0.0);
    }

    void outOfRange()
    {
        QVERIFY(!slicingFor(-1, 10));
        QVERIFY(!slicingFor(std::int64_t(1) << 40, 10));
        QVERIFY(slicingFor(0, 0));
        QCOMPARE(picture::pieceSources(*slicingFor(0, 0)).size(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestSlicing)
#include "test_slicing.moc"
