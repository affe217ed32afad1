#include <cstdio>
#include <optional>

#include "controls/display.h"
#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

int main(int argc, char* argv[])
{
    // What would keep Qt from ever showing a window, said in one line rather than waited on.
    std::optional<QString> problem = controls::threadProblem();
    if (!problem)
        problem = controls::displayProblem();
    if (problem) {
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
