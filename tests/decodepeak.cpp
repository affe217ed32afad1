// Loads one picture file as the program does (no copy) and prints what it gave and how much
// resident memory the load added at its peak: "cut|refused KB". For tests that show a
// refusal made from the header alone, before any pixel memory is touched.
//   decode_peak PATH
#include <QGuiApplication>

#include <cstdio>

#include "memory.h"
#include "picture/load.h"

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    // The peak starts again from what is resident now (a sanitizer's own start-up included).
    memory::resetPeak();
    const long before = memory::residentKb();
    const picture::PictureLoad load = picture::loadPicture(QString::fromLocal8Bit(argv[1]), 1.0, QString());
    std::printf("%s %ld\n", load.cut ? "cut" : "refused", memory::peakResidentKb() - before);
    return 0;
}
