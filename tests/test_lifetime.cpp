// How the program ends: an untrapped error in a handler is reported in a message box naming
// it, then the program ends; with no window left open the program ends by itself.
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <stdexcept>

#include "app/lifetime.h"

namespace {

class Failing : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Overflow");
        return QObject::event(e);
    }
};

int failures = 0;
void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what);
    failures += ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    {
        PuzzleApplication app(argc, argv);
        endWhenNoWindowIsLeft(app);
        QWidget window(nullptr, Qt::Tool);
        window.show();
        QString shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        closer.start(10);
        Failing failing;
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
        const int code = app.exec();
        check(shown.contains(QStringLiteral("Overflow")), "the error is shown in a message box naming it");
        check(code == 1, "then the program ends");
        check(!window.isVisible(), "its windows close");
    }
    {
        PuzzleApplication app(argc, argv);
        endWhenNoWindowIsLeft(app);
        QWidget first(nullptr, Qt::Tool), second(nullptr, Qt::Tool);
        first.show();
        second.show();
        bool stillRunning = false;
        QTimer::singleShot(50, [&] { first.close(); });
        QTimer::singleShot(150, [&] {
            stillRunning = true;  // the loop went on with one tool window open
            second.close();
        });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
        const int code = app.exec();
        check(stillRunning, "closing one of two tool windows leaves the program running");
        check(code == 0, "closing the last one ends it");
    }
    std::printf("%d passed, %d failed\n", 5 - failures, failures);
    return failures == 0 ? 0 : 1;
}
