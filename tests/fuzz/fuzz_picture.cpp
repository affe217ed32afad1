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
    const auto slicing = picture::slicingFor(picture.width(), picture.height());
    if (!slicing)
        return 0;
    (void)picture::renderPieces(picture, picture::pieceSources(*slicing), 1.0);
    return 0;
}
