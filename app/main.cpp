#include <QApplication>

#include <exception>

#include "app/controls/fonts.h"
#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

namespace {

class PuzzleApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            return reportUntrappedError(e.what());
        } catch (...) {
            return reportUntrappedError("unknown error");
        }
    }
};

} // namespace

int main(int argc, char* argv[])
{
    PuzzleApplication app(argc, argv);
    QApplication::setFont(controls::defaultDialogFont());
    endWhenNoWindowIsLeft(app);
    FrmPicturePuzzle window;
    window.showCentred();
    return app.exec();
}
