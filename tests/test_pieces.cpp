#include <QTest>

#include <QColor>
#include <QImage>

#include <cmath>

#include "picture/pieces.h"
#include "picture/slicing.h"
#include "picture/tileface.h"

// A piece as a preview cell shows it, pixel by pixel against the rule: the piece's source
// rectangle (x / 15, y / 15, W / 60, H / 60 picture pixels) stretched to 51 x 51, of which the
// cell's 49 x 49 drawing area shows the top-left part.
namespace {

// The picture's colour at a point between pixel centres, each channel interpolated linearly.
QRgb between(const QImage& picture, double x, double y)
{
    const double fx = x - 0.5;
    const double fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const double ax = fx - x0;
    const double ay = fy - y0;
    auto at = [&](int px, int py) {
        return picture.pixel(std::clamp(px, 0, picture.width() - 1), std::clamp(py, 0, picture.height() - 1));
    };
    auto channel = [&](int (*part)(QRgb)) {
        const double top = part(at(x0, y0)) * (1 - ax) + part(at(x0 + 1, y0)) * ax;
        const double bottom = part(at(x0, y0 + 1)) * (1 - ax) + part(at(x0 + 1, y0 + 1)) * ax;
        return static_cast<int>(std::lround(top * (1 - ay) + bottom * ay));
    };
    return qRgb(channel(qRed), channel(qGreen), channel(qBlue));
}

int difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

std::vector<picture::PieceSource> sourcesOf(const QImage& picture)
{
    const auto slicing = picture::slicingFor(picture.width(), picture.height());
    return slicing ? picture::pieceSources(*slicing) : std::vector<picture::PieceSource>{};
}

// Red alternates from column to column and green from row to row, so that a piece drawn a
// fraction of a pixel out of place shows it.
QImage checkered(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 2 ? 255 : 0, y % 2 ? 255 : 0, 96));
    return picture;
}

} // namespace

class TestPieces : public QObject {
    Q_OBJECT
private slots:
    // An enlarged piece: each pixel of the drawing area shows the picture where the rule puts
    // it, the piece's right and bottom 2/51 cut off, not squeezed into the area.
    void aPieceShowsItsSourceRectangle_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("40 x 40") << QSize(40, 40);
        QTest::newRow("44 x 24") << QSize(44, 24);
        QTest::newRow("24 x 44") << QSize(24, 44);
    }
    void aPieceShowsItsSourceRectangle()
    {
        QFETCH(QSize, size);
        const QImage picture = checkered(size.width(), size.height());
        const auto sources = sourcesOf(picture);
        QCOMPARE(sources.size(), std::size_t(16));
        for (const auto& source : sources) {
            const QImage piece = picture::renderPiece(picture, source, 1.0);
            QCOMPARE(piece.size(), QSize(picture::kDrawingAreaPixels, picture::kDrawingAreaPixels));
            int worst = 0;
            QString where;
            // The outer three pixels are left out: there the drawing meets the piece's own edge.
            for (int py = 3; py < picture::kDrawingAreaPixels - 3; ++py) {
                for (int px = 3; px < picture::kDrawingAreaPixels - 3; ++px) {
                    const double sx = source.x + (px + 0.5) * source.width / picture::kPieceTargetPixels;
                    const double sy = source.y + (py + 0.5) * source.height / picture::kPieceTargetPixels;
                    if (sx > picture.width() - 0.5 || sy > picture.height() - 0.5)
                        continue;
                    const int d = difference(piece.pixel(px, py), between(picture, sx, sy));
                    if (d > worst) {
                        worst = d;
                        where = QStringLiteral("piece %1 at (%2, %3)").arg(source.piece).arg(px).arg(py);
                    }
                }
            }
            QVERIFY2(worst <= 24, qPrintable(QStringLiteral("%1 off by %2 levels").arg(where).arg(worst)));
        }
    }

    // A piece shrunk to a twentieth across shows the average of the stripes it covers, not
    // some of them: the wide picture is averaged before it is drawn even where its height is
    // enlarged.
    void aPanoramasPiecesAreAveraged()
    {
        QImage picture(4000, 100, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        for (const auto& source : sourcesOf(picture)) {
            const QImage piece = picture::renderPiece(picture, source, 1.0);
            for (int py = 1; py < picture::kDrawingAreaPixels - 1; ++py)
                for (int px = 1; px < picture::kDrawingAreaPixels - 1; ++px)
                    QVERIFY2(std::abs(qGray(piece.pixel(px, py)) - 128) <= 24,
                             qPrintable(QStringLiteral("piece %1 at (%2, %3): grey %4")
                                            .arg(source.piece)
                                            .arg(px)
                                            .arg(py)
                                            .arg(qGray(piece.pixel(px, py)))));
        }
    }

    // The last column's and row's pieces end at the picture's edges: the picture's red up to
    // them, at its scale, white beyond them, and nothing of the next row's first pixel (the next
    // pixel in memory). In small pictures the last pieces reach the edge or a little beyond.
    void theEdgesAreThePicturesOwn_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(4, 4), QSize(8, 8), QSize(8, 3), QSize(12, 30), QSize(200, 100)})
            QTest::addRow("%d x %d", size.width(), size.height()) << size;
    }
    void theEdgesAreThePicturesOwn()
    {
        QFETCH(QSize, size);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(0, y, qRgb(0, 0, 255));
        const auto sources = sourcesOf(picture);
        QVERIFY(!sources.empty());
        for (const auto& source : sources) {
            if (source.x + source.width < picture.width() - 1 && source.y + source.height < picture.height() - 1)
                continue;  // neither in the last column nor in the last row
            for (const qreal ratio : {1.0, 2.0}) {
                const QImage piece = picture::renderPiece(picture, source, ratio);
                for (int py = 0; py < piece.height(); ++py) {
                    for (int px = 0; px < piece.width(); ++px) {
                        const QRgb shown = piece.pixel(px, py);
                        const double sx =
                            source.x + (px + 0.5) / ratio * source.width / picture::kPieceTargetPixels;
                        const double sy =
                            source.y + (py + 0.5) / ratio * source.height / picture::kPieceTargetPixels;
                        if (sx < 1.6)
                            continue;  // the picture's own blue column
                        const bool inside = sx < picture.width() - 0.6 && sy < picture.height() - 0.6;
                        const bool beyond = sx > picture.width() + 0.1 || sy > picture.height() + 0.1;
                        const bool ok = qBlue(shown) <= qGreen(shown) + 4 &&
                                        (!inside || (qRed(shown) >= 250 && qGreen(shown) <= 4)) &&
                                        (!beyond || qGray(shown) >= 250);
                        QVERIFY2(ok, qPrintable(QStringLiteral("piece %1 at (%2, %3), ratio %4, (%5, %6): %7")
                                                    .arg(source.piece)
                                                    .arg(px)
                                                    .arg(py)
                                                    .arg(ratio)
                                                    .arg(sx)
                                                    .arg(sy)
                                                    .arg(QColor(shown).name())));
                    }
                }
            }
        }
    }

    // A tile's face from the pieces kept over the loads: a later load's pieces replace their
    // cells and leave the others; a tile shows its number, or its home cell's piece.
    void aTileShowsThePieceOfItsHomeCell()
    {
        const auto filled = [](QColor colour) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(colour);
            return image;
        };
        std::vector<picture::Piece> first;
        first.reserve(16);
        for (int cell = 0; cell < 16; ++cell)
            first.push_back({cell, filled(QColor::fromHsv(cell * 20, 200, 200))});
        const std::vector<picture::Piece> small{{0, filled(Qt::black)}, {1, filled(Qt::white)}};

        picture::Pieces kept;
        QVERIFY(picture::tileFace(kept, 3, true).picture);
        QVERIFY(picture::tileFace(kept, 3, true).piece.isNull());  // no load reached its cell
        picture::keepPieces(kept, first);
        picture::keepPieces(kept, small);
        QCOMPARE(picture::tileFace(kept, 0, true).piece, filled(Qt::black));
        QCOMPARE(picture::tileFace(kept, 1, true).piece, filled(Qt::white));
        for (int tile = 2; tile < 15; ++tile)
            QCOMPARE(picture::tileFace(kept, tile, true).piece, first[static_cast<std::size_t>(tile)].drawing);
        for (int tile : {0, 9, 14}) {
            const picture::TileFace number = picture::tileFace(kept, tile, false);
            QVERIFY(!number.picture);
            QCOMPARE(number.text, picture::numberedFaceText(tile));
        }
    }
};

QTEST_GUILESS_MAIN(TestPieces)
#include "test_pieces.moc"
