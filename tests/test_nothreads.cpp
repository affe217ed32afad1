// The picture load when no thread can be made (a process, cgroup or address-space limit), run
// with the thread refuser preloaded: the work goes on in sequence and gives what it gives
// with threads, never ending or hanging the program.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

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
            QFAIL("a thread was made: the refuser is not preloaded, and nothing here would be tested");
        }
    }

    void workIsDoneInSequence()
    {
        std::vector<int> done(40, 0);
        bool besideRan = false;
        {
            const NoNewThreads refused;
            picture::shareWork(done.size(), 4, [&](std::size_t i) { ++done[i]; });
            picture::Beside beside([&] { besideRan = true; });
            beside.wait();
        }
        QCOMPARE(std::count(done.begin(), done.end(), 1), qsizetype(done.size()));
        QVERIFY(besideRan);
    }

    // Qt converts and smooth-scales large images on threads of its own pool and would wait
    // for them for ever: each case is large enough for that, in each of the load's paths.
    void loads_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("small, 200 x 100 JPEG") << QSize(200, 100) << QByteArray("JPEG");
        QTest::newRow("a photo's 4000 x 3000 JPEG (scaled down)") << QSize(4000, 3000) << QByteArray("JPEG");
        QTest::newRow("a 1200 x 900 bitmap of 256 colours (converted)") << QSize(1200, 900) << QByteArray("BMP");
        QTest::newRow("a 1200 x 900 PNG with alpha (flattened)") << QSize(1200, 900) << QByteArray("PNG");
    }
    void loads()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.fillRect(QRect(QPoint(0, 0), size / 2), QColor(200, 30, 40));
            p.fillRect(QRect(QPoint(size.width() / 2, 0), size / 3), QColor(20, 60, 220, 128));
        }
        const QString source = dir.filePath("picture");
        if (format == "BMP")
            picture = picture.convertToFormat(QImage::Format_Indexed8);
        QVERIFY(picture.save(source, format.constData(), 90));
        const auto bytesOf = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };

        const QString withThreads = dir.filePath("threads/Image.pic");
        const QString without = dir.filePath("none/Image.pic");
        QVERIFY(QDir(dir.path()).mkpath("threads") && QDir(dir.path()).mkpath("none"));
        picture::PictureLoad load;
        {
            // Threads Qt's pool kept from earlier work would serve it still: they are ended.
            QThreadPool::globalInstance()->waitForDone();
            const NoNewThreads refused;
            load = picture::loadPicture(source, 1.0, without);
        }
        const picture::PictureLoad expected = picture::loadPicture(source, 1.0, withThreads);
        QVERIFY(expected.cut && expected.copySaved);
        QVERIFY2(load.cut, "the load was refused");
        QVERIFY2(load.copySaved, "the copy was not saved");
        QCOMPARE(bytesOf(without), bytesOf(withThreads));
        QCOMPARE(load.pieces.size(), expected.pieces.size());
        for (std::size_t i = 0; i < load.pieces.size(); ++i) {
            QCOMPARE(load.pieces[i].number, expected.pieces[i].number);
            QVERIFY2(load.pieces[i].drawing == expected.pieces[i].drawing,
                     qPrintable(QString("piece %1 differs").arg(load.pieces[i].number)));
        }
    }
};

QTEST_MAIN(TestNoThreads)
#include "test_nothreads.moc"
