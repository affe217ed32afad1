// Loads one picture file as the program does (no copy) and prints what it gave and how much
// resident memory the load added at its peak: "cut|refused KB". For tests that show a
// refusal made from the header alone, before any pixel memory is touched.
//   decode_peak PATH
#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <string>

#include "picture/load.h"

namespace {

long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    // The peak starts again from what is resident now (a sanitizer's own start-up included).
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS");
    const picture::PictureLoad load = picture::loadPicture(QString::fromLocal8Bit(argv[1]), 1.0, QString());
    std::printf("%s %ld\n", load.cut ? "cut" : "refused", statusKb("VmHWM") - before);
    return 0;
}
