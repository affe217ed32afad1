/*
 * Checks the rules of a 4 by 4 board with 15 tiles: where cells are drawn, how tiles are dealt,
 * which moves are legal and when the board is solved. Position is held in Tags, indexed by tile,
 * each entry being the text of that tile's cell or empty while unplaced; boardOf turns this round
 * into a lookup by cell. Dealing draws floats from a Generator, which drawCell maps to cells 0 to
 * 15. The tests share no state, since each builds its own tags and generator. The deal and count
 * tests compare exact results, so the number and order of draws matter.
 */
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "board/generator.h"
#include "board/grid.h"
#include "board/moves.h"
#include "board/shuffle.h"
#include "board/tags.h"

using namespace board;

// Lets QFETCH and addColumn carry these types in the data tables. The macro has to stand at global
// scope, outside any namespace.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(board::KeyMove)

namespace {

// Puts tile t in cell t, which leaves cell 15 as the empty one.
Tags solvedTags()
{
    Tags tags;
    for (int t = 0; t < kTileCount; ++t)
        tags[t] = cellText(t);
    return tags;
}

// Takes the cell of each tile, by tile index, so the first number of a deal is where tile 0 lies.
Tags tagsFrom(const std::array<int, kTileCount>& cells)
{
    Tags tags;
    for (int t = 0; t < kTileCount; ++t)
        tags[t] = cellText(cells[t]);
    return tags;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row.
class TestBoard : public QObject {
    Q_OBJECT
private slots:
    void gridPlacesFromTheBoardOrigin()
    {
        const auto places = gridPlaces(75, 75);
        QCOMPARE(places.size(), std::size_t(16));
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(places[i].index, i);
            QCOMPARE(places[i].leftTwips, 75 + 750 * (i % 4));
            QCOMPARE(places[i].topTwips, 75 + 750 * (i / 4));
        }
        // The last place is column 3, row 3, so it lies 3 * 750 = 2250 from the origin both ways:
        // 3375 + 2250 = 5625 and 75 + 2250 = 2325.
        const auto preview = gridPlaces(3375, 75);
        QCOMPARE(preview.front().leftTwips, 3375);
        QCOMPARE(preview.back().leftTwips, 5625);
        QCOMPARE(preview.back().topTwips, 2325);
    }

    void gridPlacesStopAtThe32BitLimit_data()
    {
        QTest::addColumn<std::int32_t>("left0");
        QTest::addColumn<std::int32_t>("top0");
        QTest::addColumn<int>("places");
        constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
        // The last row or column starts 2250 past the origin. From max - 100 that bound does not
        // fit in 32 bits, so nothing is placed at all.
        QTest::newRow("bound of the rows overflows") << 0 << max - 100 << 0;
        QTest::newRow("bound of the columns overflows") << max - 100 << 0 << 0;
        // From max - 2295 the bound fits with 45 to spare, but the step to 3000 does not. For the
        // rows that step comes after all 16 places are made; for the columns it comes at the end
        // of the first row, so only 4 exist.
        QTest::newRow("step after the last row overflows: all placed") << 0 << max - 2295 << 16;
        QTest::newRow("column step overflows after the row") << max - 2295 << 0 << 4;
        QTest::newRow("negative origin") << -3000 << -3000 << 16;
    }
    void gridPlacesStopAtThe32BitLimit()
    {
        QFETCH(std::int32_t, left0);
        QFETCH(std::int32_t, top0);
        QFETCH(int, places);
        QCOMPARE(static_cast<int>(gridPlaces(left0, top0).size()), places);
    }

    void leadingNumber_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << std::string() << 0.0;
        QTest::newRow("cell") << std::string("12") << 12.0;
        QTest::newRow("trailing letters") << std::string("7abc") << 7.0;
        QTest::newRow("letters only") << std::string("abc") << 0.0;
        QTest::newRow("leading blanks") << std::string("  15") << 15.0;
        QTest::newRow("fraction") << std::string("2.5x") << 2.5;
        // This is 2^31, one more than a signed 32-bit integer holds, so the value must not pass
        // through one.
        QTest::newRow("big count") << std::string("2147483648") << 2147483648.0;
    }
    void leadingNumber()
    {
        QFETCH(std::string, text);
        QFETCH(double, value);
        // The board:: prefix is needed because the test slot of the same name hides the function
        // inside the class.
        QCOMPARE(board::leadingNumber(text), value);
    }

    void generatorWalksEveryValueOnce()
    {
        // A full period: 2^24 draws give every k / 2^24 exactly once, each an exact float
        // below one; the next draw begins the same cycle again.
        Generator g;
        std::vector<bool> seen(std::size_t(1) << 24);
        for (int i = 0; i < (1 << 24); ++i) {
            const float r = g.next();
            const double k = double(r) * double(1 << 24);
            // The range test comes first so that a bad draw never indexes seen. With 2^24 draws,
            // 2^24 possible values and no repeats, every value must have come up.
            if (!(r >= 0.0f && r < 1.0f) || k != std::floor(k) || seen[static_cast<std::size_t>(k)])
                QFAIL(qPrintable(QString("draw %1 gave %2: out of range, not k / 2^24, or seen before")
                                     .arg(i).arg(double(r), 0, 'g', 10)));
            seen[static_cast<std::size_t>(k)] = true;
        }
        Generator fresh;
        for (int i = 0; i < 3; ++i)
            QCOMPARE(g.next(), fresh.next());
    }

    void drawRoundsHalfToEven_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("cell");
        // The draw is scaled by 15 and rounded. A tie needs r * 15 to end in .5, and among
        // multiples of 1 / 2^24 below one only r = 0.5 does that, giving 7.5.
        QTest::newRow("zero") << 0.0f << 0;
        QTest::newRow("just under the first half") << 0.49f / 15 << 0;
        QTest::newRow("the one exact half: 7.5 goes to 8") << 0.5f << 8;
        QTest::newRow("largest value") << 16777215.0f / 16777216.0f << 15;
        QTest::newRow("middle of cell 3") << 3.0f / 15 << 3;
    }
    void drawRoundsHalfToEven()
    {
        QFETCH(float, r);
        QFETCH(int, cell);
        QCOMPARE(drawCell(r), cell);
    }

    void firstDealsArePinned()
    {
        // The generator is never seeded: every run of the program deals these games first.
        const std::array<std::array<int, 15>, 3> expected{{
            {12, 13, 3, 8, 6, 5, 10, 9, 14, 1, 2, 11, 15, 0, 7},
            {2, 12, 5, 4, 10, 3, 7, 13, 6, 8, 9, 0, 14, 11, 1},
            {12, 6, 1, 5, 4, 14, 7, 13, 3, 2, 8, 0, 10, 15, 11},
        }};
        Generator g;
        Tags tags;
        // One generator runs through all three deals, so a change in the number of draws used by
        // one deal shifts those after it. The first deal leaves cell 4 empty, the second 15, the
        // third 9.
        for (const auto& deal : expected) {
            ShuffleTiles(tags, g);
            QCOMPARE(tags, tagsFrom(deal));
        }
    }

    void dealsAreDistinctCellsAndFromScratch()
    {
        Generator g;
        Tags tags;
        for (auto& t : tags)
            t = "3";  // whatever an earlier game left
        for (int deal = 0; deal < 500; ++deal) {
            std::array<int, kTileCount> placed{};
            // In this form the callback stores the tag itself. A failed QVERIFY returns from the
            // lambda only, so the test goes on to the checks below.
            ShuffleTiles(tags, g, [&](int tile, int cell) {
                QVERIFY(tags[tile].empty());  // emptied before the deal places it
                placed[tile] = cell;
                tags[tile] = cellText(cell);
            });
            // A cell used twice would shrink the set below 15. An unplaced tile would keep an
            // empty tag, which the comparison with cellText below catches.
            std::set<std::string> cells(tags.begin(), tags.end());
            QCOMPARE(cells.size(), std::size_t(15));
            for (int t = 0; t < kTileCount; ++t) {
                QCOMPARE(tags[t], cellText(placed[t]));
                QVERIFY(placed[t] >= 0 && placed[t] < 16);
            }
        }
    }

    void twoFreshGeneratorsDealAlike()
    {
        Generator a, b;
        Tags ta, tb;
        ShuffleTiles(ta, a);
        ShuffleTiles(tb, b);
        QCOMPARE(ta, tb);
    }

    // Rounding gives cell 0 only the scaled range 0 to 0.5 and cell 15 only 14.5 to 15, while the
    // others get a full unit. Of 300000 draws that is about 10000 against 20000.
    void cellsZeroAndFifteenComeHalfAsOften()
    {
        Generator g;
        std::array<int, 16> counts{};
        constexpr int draws = 300000;
        for (int i = 0; i < draws; ++i)
            ++counts[drawCell(g.next())];
        // Exact for this generator; the rule is 1/30 for the corner cells and 1/15 for the rest.
        const std::array<int, 16> expected{9794,  20031, 19934, 19929, 20005, 19859, 19913, 20072,
                                           20111, 19844, 20090, 19933, 20223, 20131, 20199, 9932};
        QCOMPARE(counts, expected);
    }

    // The generator starts the same way each time, so the 400 deals are fixed and the result does
    // not vary between runs.
    void emptyCellVariesOverDeals()
    {
        Generator g;
        Tags tags;
        std::set<int> empties;
        for (int deal = 0; deal < 400; ++deal) {
            ShuffleTiles(tags, g);
            for (int c = 0; c < 16; ++c) {
                if (!IsCellOccupied(tags, static_cast<std::int16_t>(c)))
                    empties.insert(c);
            }
        }
        QCOMPARE(empties.size(), std::size_t(16));  // cells 0 and 15 included
    }

    void isCellOccupiedSkipsUnplacedTiles()
    {
        Tags tags;
        // An empty tag reads as the number 0, so without skipping unplaced tiles cell 0 would look
        // occupied on a blank board.
        QVERIFY(!IsCellOccupied(tags, 0));
        tags[3] = "0";
        QVERIFY(IsCellOccupied(tags, 0));
        // Tile 3 lies in cell 0; its index must not be taken for its cell.
        QVERIFY(!IsCellOccupied(tags, 3));
    }

    void moveRule_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("allowed");
        // Legal distances are 1 and 4. The refused rows cover the diagonals, the cell itself and
        // 13, two rows below.
        for (int from : {1, 4, 6, 9})
            QTest::addRow("%d onto 5", from) << from << 5 << true;
        for (int from : {0, 2, 8, 10, 5, 13})
            QTest::addRow("%d onto 5 refused", from) << from << 5 << false;
        // Only the difference of the cell numbers counts, so the end of one row and the start of
        // the next are neighbours.
        QTest::newRow("row wrap 3 to 4") << 3 << 4 << true;
        QTest::newRow("row wrap 4 to 3") << 4 << 3 << true;
        QTest::newRow("row wrap 7 to 8") << 7 << 8 << true;
        QTest::newRow("row wrap 12 to 11") << 12 << 11 << true;
        QTest::newRow("15 to 14") << 15 << 14 << true;
    }
    void moveRule()
    {
        QFETCH(int, from);
        QFETCH(int, target);
        QFETCH(bool, allowed);
        QCOMPARE(mayMoveOnto(from, static_cast<std::int16_t>(target)), allowed);
    }

    // An arrow takes the tile beyond the empty cell, against the arrow's direction; -1: none.
    void keyMoveSource_data()
    {
        QTest::addColumn<int>("empty");
        QTest::addColumn<KeyMove>("move");
        QTest::addColumn<int>("from");
        // The source is empty + 1 for Left, - 1 for Right, + 4 for Up and - 4 for Down, and there
        // is none when that falls outside 0 to 15. Empty cell 2 with Down would give -2, hence
        // none.
        QTest::newRow("corner 0, Left") << 0 << KeyMove::Left << 1;
        QTest::newRow("corner 0, Up") << 0 << KeyMove::Up << 4;
        QTest::newRow("corner 0, Right: none") << 0 << KeyMove::Right << -1;
        QTest::newRow("corner 0, Down: none") << 0 << KeyMove::Down << -1;
        QTest::newRow("corner 15, Right") << 15 << KeyMove::Right << 14;
        QTest::newRow("corner 15, Down") << 15 << KeyMove::Down << 11;
        QTest::newRow("corner 15, Left: none") << 15 << KeyMove::Left << -1;
        QTest::newRow("corner 15, Up: none") << 15 << KeyMove::Up << -1;
        QTest::newRow("edge 2, Down: none") << 2 << KeyMove::Down << -1;
        QTest::newRow("edge 13, Up: none") << 13 << KeyMove::Up << -1;
        QTest::newRow("edge 13, Down") << 13 << KeyMove::Down << 9;
        QTest::newRow("inside 5, Left") << 5 << KeyMove::Left << 6;
        QTest::newRow("inside 5, Right") << 5 << KeyMove::Right << 4;
        QTest::newRow("inside 5, Up") << 5 << KeyMove::Up << 9;
        QTest::newRow("inside 5, Down") << 5 << KeyMove::Down << 1;
        QTest::newRow("row end 4, Right takes 3") << 4 << KeyMove::Right << 3;
        QTest::newRow("row end 3, Left takes 4") << 3 << KeyMove::Left << 4;
        QTest::newRow("row end 8, Right takes 7") << 8 << KeyMove::Right << 7;
        QTest::newRow("row end 11, Left takes 12") << 11 << KeyMove::Left << 12;
    }
    void keyMoveSource()
    {
        QFETCH(int, empty);
        QFETCH(KeyMove, move);
        QFETCH(int, from);
        QCOMPARE(board::keyMoveSource(empty, move).value_or(-1), from);
        if (from >= 0)
            QVERIFY(mayMoveOnto(from, static_cast<std::int16_t>(empty)));  // always a legal move
    }

    void boardOfTheRecords()
    {
        Tags tags = solvedTags();
        Board b = boardOf(tags);
        for (int c = 0; c < 15; ++c)
            QCOMPARE(b[c], c);
        QCOMPARE(emptyCellOf(b), 15);
        // After the swap tile 3 is in cell 9 and tile 9 in cell 3. Moving tile 9 on to cell 15
        // then leaves cell 3 empty.
        std::swap(tags[3], tags[9]);
        tags[9] = "15";
        b = boardOf(tags);
        QCOMPARE(b[15], 9);
        QCOMPARE(b[9], 3);
        QCOMPARE(emptyCellOf(b), 3);
    }

    void solvedTest()
    {
        Tags tags = solvedTags();
        QVERIFY(IsSolved(tags));
        // The tiles are still in rising order here, but the gap is at cell 14 instead of 15, which
        // does not count as solved.
        tags[14] = "15";
        QVERIFY(!IsSolved(tags));
        tags = solvedTags();
        std::swap(tags[0], tags[1]);
        QVERIFY(!IsSolved(tags));
    }
};

// Runs the tests under a QCoreApplication, without a display. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBoard)
#include "test_board.moc"
