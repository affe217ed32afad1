// How the program ends: an untrapped error in a handler is reported in a message box naming
// it, then the program ends; with no window left open the program ends by itself.
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#include "app/lifetime.h"
#include "hangguard.h"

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

// Ends a loop that would otherwise run for ever, with a status no test expects.
void guardTheLoop()
{
    QTimer::singleShot(kHangGuardMs, [] { QCoreApplication::exit(99); });
}

} // namespace

class TestLifetime : public QObject {
    Q_OBJECT
private slots:
    void anUntrappedErrorIsShownAndEndsTheProgram()
    {
        QWidget window(nullptr, Qt::Tool);
        window.show();
        QString shown;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        closer.start(10);
        Failing failing;
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        guardTheLoop();
        const int code = QCoreApplication::exec();
        QVERIFY2(shown.contains(QStringLiteral("Overflow")), qPrintable(shown));  // the box names the error
        QCOMPARE(code, 1);                                                          // then the program ends
        QVERIFY(!window.isVisible());                                               // its windows close
    }

    void closingTheLastToolWindowEndsTheProgram()
    {
        QWidget first(nullptr, Qt::Tool), second(nullptr, Qt::Tool);
        first.show();
        second.show();
        bool stillRunning = false;
        QTimer::singleShot(50, [&] { first.close(); });
        QTimer::singleShot(150, [&] {
            stillRunning = true;  // the loop went on with one tool window open
            second.close();
        });
        guardTheLoop();
        const int code = QCoreApplication::exec();
        QVERIFY(stillRunning);
        QCOMPARE(code, 0);
    }
};

// The program's own application object, as main() makes it.
int main(int argc, char* argv[])
{
    PuzzleApplication app(argc, argv);
    endWhenNoWindowIsLeft(app);
    TestLifetime test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_lifetime.moc"
