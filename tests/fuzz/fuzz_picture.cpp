// libFuzzer target: arbitrary bytes through decoding and slicing, as a loaded picture file
// goes. Any crash, hang, sanitizer report or runaway allocation is a finding.
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

#include "picture/decode.h"
#include "picture/pieces.h"
#include "picture/slicing.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QImage picture = picture::decodePicture(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (picture.isNull())
        return 0;
    // The pieces of a large picture are plain arithmetic over its pixels, the same for every
    // file, and under the fuzzer's instrumentation of every comparison they take minutes (a
    // 102-byte bitmap claiming 4 x 16,776,963 pixels: 0.6 s in a normal build, 2 minutes
    // here). Their time and memory are measured in bench_bombs and their result tested in
    // test_picture; the fuzzer cuts what fits a screen-sized picture, and only decodes the rest.
    constexpr qint64 kPiecesUpTo = 4'000'000;
    if (qint64{picture.width()} * picture.height() > kPiecesUpTo)
        return 0;
    const auto slicing = picture::slicingFor(picture.width(), picture.height());
    if (!slicing)
        return 0;
    (void)picture::renderPieces(picture, picture::pieceSources(*slicing), 1.0);
    return 0;
}
