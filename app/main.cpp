#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "controls/display.h"
#include "controls/threads.h"
#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

int main(int argc, char* argv[])
{
    // A window system, bus or reader that drops the connection gives the program an error it
    // reports (one line, status 1), never SIGPIPE, which would end it silently (status 141).
    // Programs it starts get the default back (Qt's process launcher restores it).
    std::signal(SIGPIPE, SIG_IGN);
    // What would keep Qt from ever showing a window, or from painting it, said in one line
    // rather than waited on.
    std::optional<QString> problem = controls::keepThreadsQtWaitsFor();
    if (!problem)
        problem = controls::displayProblem();
    if (problem) {
        std::fprintf(stderr, "picture-puzzle: %s\n", qPrintable(*problem));
        std::fflush(stderr);
        // Not return: a drawing thread that never started would keep the exit waiting.
        std::_Exit(1);
    }
    std::optional<controls::OneLineOnFatal> connecting(std::in_place, "picture-puzzle");
    PuzzleApplication app(argc, argv);
    connecting.reset();
    setUpProgram();
    endWhenNoWindowIsLeft(app);
    quitOnTermination();
    FrmPicturePuzzle window;
    window.showCentred();
    return app.exec();
}
