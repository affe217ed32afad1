// Pictures that claim 100 megapixels: a GIF and a JPEG of a few hundred bytes that are only
// headers, and a 10000 x 10000 PNG of 16 bits a channel (under a megabyte, compressed), plain
// and interlaced (Adam7). For each, the whole load (decode, cut, pieces, the copy saved into
// $TMPDIR): its time and its peak resident memory above the idle program, each measured in a
// process of its own. The PNGs also against their floor: libpng alone reading the file into a
// picture of 4 bytes a pixel, as the program holds it, 16 bits scaled to 8.
//   bench_bombs
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <png.h>

#include <cstdio>
#include <vector>

#include "memory.h"
#include "picture/load.h"

namespace {

constexpr int kSide = 10000;

void putBig16(QByteArray& b, int offset, int v) { qToBigEndian<quint16>(quint16(v), b.data() + offset); }

// A GIF that declares a 10000 x 10000 image and ends after its first code.
QByteArray gifHeader()
{
    QByteArray b("GIF89a");
    const auto le16 = [&b](int v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    le16(kSide);
    le16(kSide);
    b.append(char(0x80)).append('\0').append('\0');  // a global table of two colours
    b.append("\xFF\x00\x00\x00\xFF\x00", 6);
    b.append(',');
    le16(0);
    le16(0);
    le16(kSide);
    le16(kSide);
    b.append('\0');
    b.append(char(2)).append(char(1)).append(char(0x44)).append('\0').append(';');
    return b;
}

// A small JPEG whose frame header is made to declare 10000 x 10000, cut after its scan header.
QByteArray jpegHeader()
{
    QImage tiny(8, 8, QImage::Format_RGB32);
    tiny.fill(Qt::red);
    QByteArray b;
    QTemporaryDir dir;
    const QString path = dir.filePath("tiny.jpg");
    tiny.save(path, "JPEG", 90);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    b = f.readAll();
    const int sof = int(b.indexOf("\xFF\xC0"));
    putBig16(b, sof + 5, kSide);
    putBig16(b, sof + 7, kSide);
    const int sos = int(b.indexOf("\xFF\xDA"));
    const int length = (quint8(b[sos + 2]) << 8) | quint8(b[sos + 3]);
    return b.left(sos + 2 + length);
}

// A solid 10000 x 10000 PNG of 16 bits a channel, written a row at a time (a pass at a time
// when interlaced).
bool writeDeepPng(const QString& path, bool interlaced)
{
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, kSide, kSide, 16, PNG_COLOR_TYPE_RGB, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    std::vector<png_byte> row(std::size_t(kSide) * 6);
    for (std::size_t x = 0; x < std::size_t(kSide); ++x) {
        row[x * 6] = 0x20;
        row[x * 6 + 2] = 0x80;
        row[x * 6 + 4] = 0xE0;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < kSide; ++y)
            png_write_row(png, row.data());  // libpng takes what each pass needs of the row
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return true;
}

// The floor: libpng alone, the file into 4 bytes a pixel (16 bits scaled to 8), all passes.
bool readWithLibpng(const QString& file)
{
    FILE* in = std::fopen(QFile::encodeName(file).constData(), "rb");
    if (!in)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    std::vector<png_byte> pixels;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    png_set_scale_16(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t width = png_get_image_width(png, info);
    const std::size_t height = png_get_image_height(png, info);
    pixels.resize(width * height * 4);
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t y = 0; y < height; ++y)
            png_read_row(png, pixels.data() + y * width * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return true;
}

int measureFloor(const QString& file)
{
    const long idle = memory::residentKb();
    memory::resetPeak();
    QElapsedTimer clock;
    clock.start();
    const bool read = readWithLibpng(file);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%s %.1f %ld\n", read ? "cut" : "refused", ms, memory::peakResidentKb() - idle);
    return 0;
}

// In the child: one load, its time and its peak above idle.
int measure(const QString& file)
{
    QTemporaryDir copyDir;
    const long idle = memory::residentKb();
    memory::resetPeak();
    QElapsedTimer clock;
    clock.start();
    const picture::PictureLoad load = picture::loadPicture(file, 1.0, copyDir.filePath("Image.pic"));
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const long peakAbove = memory::peakResidentKb() - idle;
    std::printf("%s %.1f %ld\n", load.cut ? "cut" : "refused", ms, peakAbove);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--measure")
        return measure(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--floor")
        return measureFloor(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    if (!write("header.gif", gifHeader()) || !write("header.jpg", jpegHeader())
        || !writeDeepPng(dir.filePath("deep.png"), false) || !writeDeepPng(dir.filePath("adam7.png"), true)) {
        std::printf("could not write the pictures\n");
        return 1;
    }
    // One child's figures: the outcome, the time in ms, the peak in kB above idle.
    struct Figures {
        bool ok = false;
        char outcome[16] = {};
        double ms = 0;
        long kb = 0;
    };
    const auto inChild = [](const char* how, const QString& path) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(how), path});
        child.waitForFinished(-1);
        Figures f;
        f.ok = std::sscanf(child.readAllStandardOutput().constData(), "%15s %lf %ld", f.outcome, &f.ms, &f.kb) == 3;
        return f;
    };
    bool within = true;
    for (const char* name : {"header.gif", "header.jpg", "deep.png", "adam7.png"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const Figures load = inChild("--measure", path);
        if (!load.ok) {
            std::printf("%-10s the measuring process failed\n", name);
            within = false;
            continue;
        }
        const bool ok = load.ms <= 1500 && load.kb <= 600L * 1024;
        within = within && ok;
        std::printf("%-10s (%7lld bytes) %-7s load %7.1f ms, peak %6.1f MB above idle (budget 1500 ms, 600 MB: %s)\n", name,
                    static_cast<long long>(QFileInfo(path).size()), load.outcome, load.ms, double(load.kb) / 1024,
                    ok ? "within" : "OVER");
        if (!QByteArray(name).endsWith(".png"))
            continue;
        const Figures floor = inChild("--floor", path);
        if (!floor.ok || floor.ms <= 0 || floor.kb <= 0) {
            std::printf("           the floor's process failed\n");
            within = false;
            continue;
        }
        const double time = load.ms / floor.ms;
        const double peak = double(load.kb) / double(floor.kb);
        const bool atFloor = time <= 1.15 && peak <= 1.1;
        std::printf("           libpng alone %7.1f ms, peak %6.1f MB: %.2f x its time (budget 1.15), %.2f x its peak "
                    "(budget 1.10): %s\n",
                    floor.ms, double(floor.kb) / 1024, time, peak, atFloor ? "within" : "OVER");
    }
    return within ? 0 : 1;
}
