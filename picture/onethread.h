#pragma once

#include <QImage>

namespace picture {

// Qt converts and smooth-scales large images on threads of its own pool and waits for them;
// when no thread can be made (a thread or address-space limit) it waits for ever. The load
// does both with these instead, on the calling thread alone; the pieces are already spread
// over threads of the program's own.

// `image` in `format`, converted in bands of rows small enough that Qt converts each on the
// calling thread.
QImage convertedHere(const QImage& image, QImage::Format format);

// An RGB32 image scaled down to `width` x `height` (each at most the source's) by area
// averaging: each pixel is the mean of the source area it covers, the pixels it covers in
// part weighted by their share.
QImage areaScaled(const QImage& rgb32, int width, int height);

} // namespace picture
