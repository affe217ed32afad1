// Loading a 12-megapixel JPEG (4000 x 3000, made here) with its bitmap copy saved, against
// decoding the same file alone with Qt; resident memory before, during and after the load.
//   bench_load                   run the benchmark
//   bench_load --bitmap PATH     only write a 12-megapixel bitmap to PATH (for the start-up bench)
#include <QApplication>
#include <QFile>
#include <QFuture>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtConcurrent>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <vector>

#include "controls/fonts.h"
#include "memory.h"
#include "picture/decode.h"
#include "picture/load.h"
#include "picture/pieces.h"
#include "picture/savedcopy.h"
#include "picture/slicing.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRuns = 7;

// The pixels depend only on their coordinates, so each run encodes the same picture; the small
// noise keeps the gradients from being perfectly smooth.
QImage photoLike()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int noise = static_cast<int>((x * 7919u + y * 104729u) % 23u);
            // Red and green wrap past 255 (x = 3999 with noise 22 gives 271, stored as 15), while
            // blue stays between 28 and 228.
            line[x] = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256,
                           static_cast<int>(128 + 100 * std::sin((x + y) / 150.0)));
        }
    }
    return image;
}

// The same load with Qt's own bitmap writer on a worker thread in place of the program's
// encoder: the comparison that decides which of the two saves the copy.
bool loadWithQtWriter(const QString& path, const QString& copyPath)
{
    const QImage decoded = picture::decodePicture(path);
    const auto slicing = picture::slicingFor(decoded.width(), decoded.height());
    if (decoded.isNull() || !slicing)
        return false;
    QSaveFile file(copyPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The writer borrows the file and the decoded picture by reference while this thread cuts the
    // pieces from the same picture, so neither may change or go away before the result is
    // collected.
    QFuture<bool> written = QtConcurrent::run([&] { return QImageWriter(&file, "bmp").write(decoded); });
    const auto pieces = picture::renderPieces(decoded, picture::pieceSources(*slicing), 1.0);
    // Waiting here ends the borrowing: the file is committed, and the locals destroyed, only after
    // the worker has finished.
    if (!written.result()) {
        // Cancelling discards the temporary data, so a failed write leaves the file at the copy's
        // path as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit() && pieces.size() == 16;
}

int bitsPerPixelOf(const QString& bitmap)
{
    QFile file(bitmap);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // In a bitmap the bits per pixel start at byte 28, and the low byte is enough for depths up to
    // 32. A shorter file yields 0.
    const QByteArray header = file.read(30);
    return header.size() == 30 ? static_cast<unsigned char>(header[28]) : 0;
}

template <typename F>
double medianMs(F&& run)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // With seven runs this is index 3, the true middle, so one slow run does not shift the result.
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--bitmap")
        return photoLike().save(QString::fromLocal8Bit(argv[2]), "BMP") ? 0 : 1;

    QApplication::setFont(controls::defaultDialogFont());
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("photo.jpg");
    if (!photoLike().save(jpeg, "JPEG", 90))
        return 1;
    QTemporaryDir programDir;
    const QString copyPath = picture::savedCopyPath(programDir.path());
    const auto load = [&] { return picture::loadPicture(jpeg, 1.0, copyPath).copySaved; };

    const double decodeMs = medianMs([&] {
        QImageReader reader(jpeg);
        reader.setAllocationLimit(0);
        const QImage image = reader.read();
        if (image.isNull())
            std::printf("decode failed\n");
    });
    load();  // warm up
    const double loadMs = medianMs([&] {
        if (!load())
            std::printf("load failed\n");
    });

    // As the window loads it: the pieces shown once they are cut, the copy finished after.
    std::vector<double> toPieces;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        picture::PictureCut cut = picture::cutPicture(picture::decodePicture(jpeg), 1.0, copyPath);
        toPieces.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (!cut.copy || !cut.copy->finish())
            std::printf("load failed\n");
    }
    std::sort(toPieces.begin(), toPieces.end());
    const double piecesMs = toPieces[toPieces.size() / 2];

    loadWithQtWriter(jpeg, copyPath);  // warm up
    const double qtWriterMs = medianMs([&] {
        if (!loadWithQtWriter(jpeg, copyPath))
            std::printf("load with Qt's writer failed\n");
    });
    const int qtBits = bitsPerPixelOf(copyPath);

    malloc_trim(0);
    const long before = memory::residentKb();
    memory::resetPeak();
    load();
    const long peak = memory::peakResidentKb();
    malloc_trim(0);
    const long after = memory::residentKb();
    const double decodedKb = kWidth * kHeight * 4 / 1024.0;

    std::printf("12-megapixel JPEG: decode alone %.1f ms, the load with the copy %.1f ms (medians of %d)\n",
                decodeMs, loadMs, kRuns);
    std::printf("  ratio %.2f (budget 1.30): %s\n", loadMs / decodeMs, loadMs <= 1.3 * decodeMs ? "within" : "OVER");
    std::printf("  the pieces there, the copy finished after them: %.1f ms, ratio %.2f (goal 1.20): %s\n", piecesMs,
                piecesMs / decodeMs, piecesMs <= 1.2 * decodeMs ? "within" : "OVER");
    std::printf("  the same load with Qt's bitmap writer on a worker thread: %.1f ms (%d-bit copy), %.2f x the "
                "program's\n", qtWriterMs, qtBits, qtWriterMs / loadMs);
    std::printf("  resident before %ld kB, peak during %ld kB, after %ld kB; decoded picture %.0f kB\n", before, peak,
                after, decodedKb);
    std::printf("  peak above idle %.2f x the decoded picture (budget 1.30): %s\n", static_cast<double>(peak - before) / decodedKb,
                static_cast<double>(peak - before) <= 1.3 * decodedKb ? "within" : "OVER");
    std::printf("  after minus before %ld kB (budget 2048): %s\n", after - before,
                std::labs(after - before) <= 2048 ? "within" : "OVER");
    return 0;
}
