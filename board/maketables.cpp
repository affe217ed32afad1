// Writes the hint's pattern tables to a file, for the program to carry: the build runs it once.
#include <cstdio>
#include <fstream>
#include <thread>

#include "board/solver.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
    const std::vector<std::uint8_t> tables = board::buildPatternTables(threads);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(tables.data()), static_cast<std::streamsize>(tables.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
