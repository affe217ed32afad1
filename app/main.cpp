#include "app/controls/fonts.h"
#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

int main(int argc, char* argv[])
{
    PuzzleApplication app(argc, argv);
    QApplication::setFont(controls::defaultDialogFont());
    endWhenNoWindowIsLeft(app);
    FrmPicturePuzzle window;
    window.showCentred();
    return app.exec();
}
