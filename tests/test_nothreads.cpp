// The picture load when no thread can be made (a process or cgroup thread limit), run with
// the thread refuser preloaded: the program's own work goes on in sequence, and a load is
// refused whole (nothing cut, the old copy kept), never ending or hanging the program.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <pthread.h>

#include "picture/load.h"
#include "picture/sharedwork.h"

namespace {

// Refuses new threads while it lives.
struct NoNewThreads {
    NoNewThreads() { qputenv("PUZZLE_REFUSE_THREADS", "1"); }
    ~NoNewThreads() { qunsetenv("PUZZLE_REFUSE_THREADS"); }
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;
};

void* nothing(void*) { return nullptr; }

} // namespace

class TestNoThreads : public QObject {
    Q_OBJECT
private slots:
    void theRefuserIsLoaded()
    {
        const NoNewThreads refused;
        pthread_t thread{};
        if (pthread_create(&thread, nullptr, nothing, nullptr) == 0) {
            pthread_join(thread, nullptr);
            QSKIP("run without the thread refuser preloaded");
        }
    }

    void workIsDoneInSequence()
    {
        std::vector<int> done(40, 0);
        bool besideRan = false;
        {
            const NoNewThreads refused;
            QVERIFY(!picture::threadsCanBeMade());
            picture::shareWork(done.size(), 4, [&](std::size_t i) { ++done[i]; });
            picture::Beside beside([&] { besideRan = true; });
            beside.wait();
        }
        QCOMPARE(std::count(done.begin(), done.end(), 1), qsizetype(done.size()));
        QVERIFY(besideRan);
    }

    void loads_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small, 200 x 100") << QSize(200, 100);
        QTest::newRow("a photo's 4000 x 3000") << QSize(4000, 3000);  // Qt's own scaling uses threads
    }
    void loads()
    {
        QFETCH(QSize, size);
        QTemporaryDir dir;
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.fillRect(QRect(QPoint(0, 0), size / 2), QColor(200, 30, 40));
        }
        const QString source = dir.filePath("picture.jpg");
        QVERIFY(picture.save(source, "JPEG", 90));
        const QString copy = dir.filePath("Image.pic");
        QVERIFY(picture::loadPicture(source, 1.0, copy).copySaved);
        const QByteArray before = [&] {
            QFile f(copy);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        picture::PictureLoad load;
        {
            const NoNewThreads refused;
            load = picture::loadPicture(source, 1.0, copy);
        }
        QVERIFY(!load.cut);
        QVERIFY(!load.copySaved);
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // With threads back, the same load succeeds.
        load = picture::loadPicture(source, 1.0, copy);
        QVERIFY(load.cut && load.copySaved);
        QCOMPARE(load.pieces.size(), std::size_t(16));
    }
};

QTEST_MAIN(TestNoThreads)
#include "test_nothreads.moc"
