// Loads one picture file as the program does (no copy) and prints what it gave and how much
// resident memory the load added at its peak: "cut|refused KB". For tests that show a
// refusal made from the header alone, before any pixel memory is touched.
//   decode_peak PATH
#include <QGuiApplication>

#include <sys/resource.h>

#include <cstdio>

#include "picture/load.h"

namespace {
long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const long before = peakKb();
    const picture::PictureLoad load = picture::loadPicture(QString::fromLocal8Bit(argv[1]), 1.0, QString());
    std::printf("%s %ld\n", load.cut ? "cut" : "refused", peakKb() - before);
    return 0;
}
