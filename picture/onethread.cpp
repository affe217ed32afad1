#include "picture/onethread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace picture {

namespace {

// Qt splits a conversion over its threads from two segments of 65536 pixels up.
constexpr qsizetype kPixelsPerBand = 65536;

// The source pixels a target pixel covers along one axis: `count` of them from `first`, the
// first and the last covered only in part (by `head` and `tail` of a pixel; the one pixel of
// a span of one by `head`), those between whole. `norm` is one over the area covered.
struct Span {
    int first = 0;
    int count = 1;
    float head = 1;
    float tail = 1;
    float norm = 1;
};

std::vector<Span> spans(int from, int to)
{
    std::vector<Span> result(static_cast<std::size_t>(to));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double lo = i * step;
        const double hi = std::min<double>(from, (i + 1) * step);
        Span& span = result[static_cast<std::size_t>(i)];
        span.first = std::min(from - 1, static_cast<int>(std::floor(lo)));
        const int end = std::max(span.first + 1, std::min(from, static_cast<int>(std::ceil(hi))));
        span.count = end - span.first;
        span.head = static_cast<float>(std::min<double>(hi, span.first + 1) - lo);
        span.tail = static_cast<float>(hi - std::max<double>(lo, end - 1));
        span.norm = static_cast<float>(1.0 / (hi - lo));
    }
    return result;
}

// The weighted sum of a span's values, each given by value(index): whole ones summed as they
// are, the two ends in part.
template <typename Value>
auto spanSum(const Span& span, Value value)
{
    if (span.count == 1)
        return value(span.first) * span.head;
    auto whole = value(span.first + 1);
    whole = whole - whole;
    for (int j = span.first + 1; j < span.first + span.count - 1; ++j)
        whole = whole + value(j);
    return value(span.first) * span.head + whole + value(span.first + span.count - 1) * span.tail;
}

// Three channels, for the sums.
struct Rgb {
    float r = 0, g = 0, b = 0;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
};

} // namespace

QImage convertedHere(const QImage& image, QImage::Format format)
{
    if (image.format() == format || image.isNull())
        return image;
    QImage result(image.size(), format);
    if (result.isNull())
        return result;
    const int rowsPerBand = static_cast<int>(std::max<qsizetype>(1, kPixelsPerBand / std::max(1, image.width())));
    for (int top = 0; top < image.height(); top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, image.height() - top);
        // A view of the band's rows in the source, not a copy.
        QImage band(image.constScanLine(top), image.width(), rows, image.bytesPerLine(), image.format());
        band.setColorTable(image.colorTable());
        const QImage converted = band.convertToFormat(format);
        if (converted.isNull())
            return {};
        const auto bytes = static_cast<std::size_t>(std::min(converted.bytesPerLine(), result.bytesPerLine()));
        for (int r = 0; r < rows; ++r)
            std::memcpy(result.scanLine(top + r), converted.constScanLine(r), bytes);
    }
    return result;
}

QImage areaScaled(const QImage& rgb32, int width, int height)
{
    const int sw = rgb32.width();
    const int sh = rgb32.height();
    width = std::clamp(width, 1, std::max(1, sw));
    height = std::clamp(height, 1, std::max(1, sh));
    QImage result(width, height, QImage::Format_RGB32);
    if (result.isNull() || rgb32.isNull())
        return {};
    const std::vector<Span> across = spans(sw, width);
    const std::vector<Span> down = spans(sh, height);

    // Each source row averaged across first, then the target rows down from those.
    std::vector<Rgb> rows(static_cast<std::size_t>(sh) * static_cast<std::size_t>(width));
    for (int y = 0; y < sh; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        Rgb* out = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (const Span& span : across) {
            // The whole pixels between the ends summed in integers: most of the work.
            int r = 0, g = 0, b = 0;
            for (int x = span.first + 1; x < span.first + span.count - 1; ++x) {
                const QRgb p = line[x];
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
            const auto channels = [](QRgb p) {
                return Rgb{static_cast<float>(qRed(p)), static_cast<float>(qGreen(p)), static_cast<float>(qBlue(p))};
            };
            const QRgb first = line[span.first];
            const QRgb last = line[span.first + span.count - 1];
            const Rgb ends = span.count == 1
                ? channels(first) * span.head
                : channels(first) * span.head + channels(last) * span.tail;
            *out++ = (ends + Rgb{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)}) * span.norm;
        }
    }
    const auto channel = [](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    for (int y = 0; y < height; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Rgb sum = spanSum(span, [&](int row) {
                return rows[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            }) * span.norm;
            line[x] = qRgb(channel(sum.r), channel(sum.g), channel(sum.b));
        }
    }
    return result;
}

} // namespace picture
