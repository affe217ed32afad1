/*
 * Draws for each preview cell the part of its piece that stays visible. renderPieces spreads the
 * indexes over a few threads; renderPiece clips the source rectangle, shrinks it in one or two
 * stages and paints it on white. The threads share the picture and only read it, so it must not
 * change meanwhile.
 */
#include "picture/pieces.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <thread>

#include "picture/onethread.h"
#include "picture/sharedwork.h"

namespace picture {

namespace {
// Downscaling by more than this is first done by area averaging, then the
// exact (fractional) geometry is drawn with bilinear filtering from the smaller copy.
constexpr double kPrescaleFactor = 2.0;
constexpr std::size_t kMaxThreads = 4;
} // namespace

QImage renderPiece(const QImage& picture, const PieceSource& source, qreal devicePixelRatio)
{
    // Rounded up so a fractional ratio still covers the area: 49 at 1.5 is 73.5, giving 74.
    const int side = static_cast<int>(std::ceil(kDrawingAreaPixels * devicePixelRatio));
    QImage area(side, side, QImage::Format_RGB32);
    area.fill(Qt::white);

    // The visible part of the source: the top-left 49/51 of the piece, clipped to the picture.
    const double visible = double(kDrawingAreaPixels) / kPieceTargetPixels;
    const double srcW = source.width * visible;
    const double srcH = source.height * visible;
    const double clippedW = std::min(srcW, picture.width() - source.x);
    const double clippedH = std::min(srcH, picture.height() - source.y);
    if (clippedW > 0 && clippedH > 0 && srcW > 0 && srcH > 0) {
        // Divided by the unclipped width, so a piece half inside the picture fills half the side
        // instead of being stretched.
        const double targetW = side * clippedW / srcW;
        const double targetH = side * clippedH / srcH;

        // Widened to whole pixels, where a view can start; `from` keeps the fractional offset. The
        // view counts 4 bytes a pixel, so the picture must be RGB32.
        const int left = static_cast<int>(std::floor(source.x));
        const int top = static_cast<int>(std::floor(source.y));
        const int right = std::min(picture.width(), static_cast<int>(std::ceil(source.x + clippedW)));
        const int bottom = std::min(picture.height(), static_cast<int>(std::ceil(source.y + clippedH)));
        // A view of the region's pixels in the picture, not a copy.
        QImage region(picture.constScanLine(top) + static_cast<qsizetype>(left) * 4, right - left, bottom - top,
                      picture.bytesPerLine(), QImage::Format_RGB32);
        QRectF from(source.x - left, source.y - top, clippedW, clippedH);

        const double scaleX = targetW / clippedW;
        const double scaleY = targetH / clippedH;
        // An 800-pixel-wide picture at ratio 1 has a visible piece width of about 193.68, so
        // scaleX is 0.253 and the first column's 194 pixels are averaged to 98 before the final
        // draw to 49.
        if (scaleX * kPrescaleFactor < 1.0 || scaleY * kPrescaleFactor < 1.0) {
            const double fx = std::min(1.0, scaleX * kPrescaleFactor);
            const double fy = std::min(1.0, scaleY * kPrescaleFactor);
            const int w = std::max(1, static_cast<int>(std::lround(region.width() * fx)));
            const int h = std::max(1, static_cast<int>(std::lround(region.height() * fy)));
            // Rounding w and h shifts the ratio slightly from fx and fy, so `from` follows the
            // ratio really obtained.
            const double rx = double(w) / region.width();
            const double ry = double(h) / region.height();
            region = areaScaled(region, w, h);
            from = QRectF(from.x() * rx, from.y() * ry, from.width() * rx, from.height() * ry);
        }

        QPainter painter(&area);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, targetW, targetH), region, from);
    }

    // Set after painting, because a painter on an image with a ratio would take the coordinates
    // above as logical pixels and scale them again.
    area.setDevicePixelRatio(devicePixelRatio);
    return area;
}

std::vector<QImage> renderPieces(const QImage& picture, const std::vector<PieceSource>& sources,
                                 qreal devicePixelRatio)
{
    // Sized beforehand so each thread fills its own slots without a lock.
    std::vector<QImage> pieces(sources.size());
    // hardware_concurrency() may return 0 when unknown; the clamp makes that 1.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads);
    shareWork(sources.size(), threads,
              [&](std::size_t i) { pieces[i] = renderPiece(picture, sources[i], devicePixelRatio); });
    return pieces;
}

} // namespace picture
