// The program with the deals chosen from outside, for the real-window tests that need a
// board of their own (one move from solved, say):
//   dealt-picture-puzzle CELLS
// CELLS gives, tile by tile, the cell each of the 15 tiles is dealt on, separated by commas
// ("0,1,2,...,13,15": tile 15 beside its home). Every deal of the run is that one. Otherwise
// the program is the real one: its window, its copy in the folder of this executable.
#include <QStringList>

#include <cstdio>

#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

int main(int argc, char* argv[])
{
    PuzzleApplication app(argc, argv);
    const QStringList cells = argc > 1 ? QString::fromLatin1(argv[1]).split(QLatin1Char(',')) : QStringList();
    if (cells.size() != board::kTileCount) {
        std::fprintf(stderr, "usage: dealt-picture-puzzle CELL,CELL,... (15 cells, tile by tile)\n");
        return 2;
    }
    board::Tags deal;
    for (int t = 0; t < board::kTileCount; ++t)
        deal[static_cast<std::size_t>(t)] = cells[t].trimmed().toStdString();
    setUpProgram();
    endWhenNoWindowIsLeft(app);
    PuzzleOptions options;
    options.shuffle = [deal] { return std::optional<board::Tags>(deal); };
    FrmPicturePuzzle window(options);
    window.showCentred();
    return app.exec();
}
