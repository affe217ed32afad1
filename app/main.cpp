#include <cstdio>

#include "controls/display.h"
#include "controls/fonts.h"
#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

int main(int argc, char* argv[])
{
    if (const auto problem = controls::displayProblem()) {
        std::fprintf(stderr, "picture-puzzle: %s\n", qPrintable(*problem));
        return 1;
    }
    PuzzleApplication app(argc, argv);
    QApplication::setFont(controls::defaultDialogFont());
    endWhenNoWindowIsLeft(app);
    FrmPicturePuzzle window;
    window.showCentred();
    return app.exec();
}
