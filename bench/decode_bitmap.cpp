// Decodes a picture file with the program's decoder and prints the median time in ms.
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "picture/decode.h"

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // Nothing but the number is printed, and only after nine good decodes; a missing argument
    // exits with 2, a failed decode with 1.
    const QString path = QString::fromLocal8Bit(argv[1]);
    std::vector<double> ms;
    for (int i = 0; i < 9; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const QImage image = picture::decodePicture(path);
        const auto t1 = std::chrono::steady_clock::now();
        // The null test stands outside the timed span, and index 4 of the sorted times is the
        // median.
        if (image.isNull())
            return 1;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.2f\n", ms[ms.size() / 2]);
    return 0;
}
