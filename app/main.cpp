#include <cstdio>

#include "controls/display.h"
#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

int main(int argc, char* argv[])
{
    if (const auto problem = controls::threadProblem()) {
        std::fprintf(stderr, "picture-puzzle: %s\n", qPrintable(*problem));
        return 1;
    }
    if (const auto problem = controls::displayProblem()) {
        std::fprintf(stderr, "picture-puzzle: %s\n", qPrintable(*problem));
        return 1;
    }
    PuzzleApplication app(argc, argv);
    setUpProgram();
    endWhenNoWindowIsLeft(app);
    FrmPicturePuzzle window;
    window.showCentred();
    return app.exec();
}
