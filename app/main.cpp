#include <cstdio>

#include "controls/display.h"
#include "controls/fonts.h"
#include "controls/look.h"
#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

int main(int argc, char* argv[])
{
    if (const auto problem = controls::displayProblem()) {
        std::fprintf(stderr, "picture-puzzle: %s\n", qPrintable(*problem));
        return 1;
    }
    PuzzleApplication app(argc, argv);
    // The names the desktop knows the program by: X's WM_CLASS (the desktop entry's
    // StartupWMClass), Wayland's app id and the per-user data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("picture-puzzle"));
    QGuiApplication::setDesktopFileName(QStringLiteral(PUZZLE_APP_ID));
    QApplication::setFont(controls::defaultDialogFont());
    QApplication::setPalette(controls::programPalette());
    endWhenNoWindowIsLeft(app);
    FrmPicturePuzzle window;
    window.showCentred();
    return app.exec();
}
