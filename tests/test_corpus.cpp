#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QTest>

#include <QTemporaryDir>

#include "picture/load.h"
#include "picture/savedcopy.h"
#include "hangguard.h"

namespace {

struct Entry {
    QString path;
    QString expectedClass;
};

// The columns are found by their header names, so their order in the manifest is free. A manifest
// that cannot be opened gives an empty list, which makes the test skip.
QList<Entry> manifest(const QString& corpus)
{
    QList<Entry> entries;
    QFile file(QDir(corpus).filePath("MANIFEST.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    const QStringList header = QString::fromUtf8(file.readLine()).trimmed().split('\t');
    const auto fileColumn = header.indexOf("file");
    const auto classColumn = header.indexOf("expected_class");
    while (!file.atEnd()) {
        const QStringList row = QString::fromUtf8(file.readLine()).trimmed().split('\t');
        // With the two columns at 0 and 2 a row needs three cells; a shorter one, such as a blank
        // line, is passed over.
        if (row.size() > qMax(fileColumn, classColumn))
            entries.push_back({row[fileColumn], row[classColumn]});
    }
    return entries;
}

// Good files in the formats Qt's readers take: 8-bit baseline and progressive (Huffman) JPEG
// and bmpsuite's good bitmaps. Qt's JPEG reader takes neither 12-bit samples nor a height
// given late by a DNL marker.
bool mustLoad(const Entry& e)
{
    return e.expectedClass == "good" && !e.path.contains("x12_") && !e.path.contains("_dnl")
        && (e.path.startsWith("jpeg/jpegsuite/baseline/") || e.path.startsWith("jpeg/jpegsuite/progressive_huffman/")
            || e.path.startsWith("bmp/bmpsuite/g/"));
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCorpus : public QObject {
    Q_OBJECT
private slots:
    void noFileHangsAndARefusalChangesNothing()
    {
        const QString corpus = QStringLiteral(PUZZLE_CORPUS_DIR);
        const QList<Entry> entries = manifest(corpus);
        if (entries.isEmpty())
            QSKIP("no picture corpus beside the project");
        QTemporaryDir programDir;
        const QString copyPath = picture::savedCopyPath(programDir.path());
        const QStringList onlyTheCopy{QString::fromLatin1(picture::kSavedCopyName)};
        int loaded = 0, refused = 0;
        QStringList slow, wrong, notWritten;
        for (const Entry& e : entries) {
            const QByteArray copyBefore = contentOf(copyPath);
            QElapsedTimer clock;
            clock.start();
            const picture::PictureLoad load = picture::loadPicture(QDir(corpus).filePath(e.path), 1.0, copyPath);
            if (clock.elapsed() > kHangGuardMs)
                slow << QStringLiteral("%1 (%2 ms)").arg(e.path).arg(clock.elapsed());
            const QStringList left = QDir(programDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            if (!left.isEmpty() && left != onlyTheCopy)
                wrong << e.path + " left " + left.join(", ") + " beside the copy";
            if (load.cut && load.copySaved) {
                ++loaded;
                if (!contentOf(copyPath).startsWith("BM"))
                    wrong << e.path + " left no bitmap copy";
            } else if (load.cut) {
                // Cut, but its copy not written: a file that claims a large picture in a few
                // bytes needs up to a few hundred megabytes for it, more than a full disk
                // has. The old copy must stay as it was.
                notWritten << QStringLiteral("%1 (%2 x %3, %4 MB free)")
                                  .arg(e.path)
                                  .arg(load.size.width())
                                  .arg(load.size.height())
                                  .arg(QStorageInfo(programDir.path()).bytesAvailable() >> 20);
                if (contentOf(copyPath) != copyBefore)
                    wrong << e.path + " changed the old copy although its own was not written";
                if (mustLoad(e))  // a small picture: a disk with no room for it is no disk to test on
                    wrong << e.path + " is good but its copy was not written";
            } else {
                ++refused;
                if (!load.pieces.empty() || contentOf(copyPath) != copyBefore)
                    wrong << e.path + " changed something although refused";
                if (mustLoad(e))
                    wrong << e.path + " is good but was refused";
            }
        }
        qInfo("%d files: %d loaded, %d refused, %d cut with no room for their copy", int(entries.size()), loaded,
              refused, int(notWritten.size()));
        for (const QString& n : std::as_const(notWritten))
            qInfo("copy not written: %s", qPrintable(n));
        QVERIFY2(slow.isEmpty(), qPrintable(slow.join(", ")));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    }
};

QTEST_MAIN(TestCorpus)
#include "test_corpus.moc"
