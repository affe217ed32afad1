#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QImageReader>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QMimeData>
#include <QFileSystemModel>
#include <QScopeGuard>
#include <QTimer>
#include <QtEndian>

#include <csignal>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "accessibility/accessibility.h"
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "picture/decode.h"
#include "picture/load.h"
#include "picture/savedcopy.h"
#include "pictures.h"
#include "puzzlefixture.h"

using pictures::middleOf;
using pictures::pieceColour;

namespace {

QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Everything a failed load must leave as it was.
struct Snapshot {
    std::vector<QImage> preview;
    std::vector<QImage> faces;
    bool pictureLoaded = false;
    QByteArray copy;

    static Snapshot of(const PuzzleFixture& f)
    {
        Snapshot s;
        for (auto* cell : f.ui->picImageShow)
            s.preview.push_back(cell->image().toImage());
        for (auto* tile : f.ui->picImage)
            s.faces.push_back(tile->image().toImage());
        s.pictureLoaded = f.model().pictureLoaded;
        s.copy = pictures::readFile(picture::savedCopyPath(f.programDirectory));
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

// Sets an environment variable (a null value: unsets it) for as long as it lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
    bool m_wasSet;
};

// What the open dialog shows once its listing has settled: the folder, the selected filter and
// the names listed in that folder.
struct DialogView {
    QString folder;
    QString filter;
    QStringList listed;
};

QStringList listedNames(QFileDialog* dialog)
{
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!view)
        return {};
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Opens the dialog with Load Picture, waits until it lists `awaited` names (the listing
// arrives from a thread), looks, and then runs `then` inside it (or cancels it).
DialogView openAndLook(PuzzleFixture& f, int awaited, const std::function<void(QFileDialog*)>& then = {})
{
    DialogView seen;
    QTimer::singleShot(0, f.window.get(), [&] {
        const ModalsClosedOnFailure failFast;
        auto* dialog = f.w().findChild<QFileDialog*>(QStringLiteral("cdgOpen"));
        QVERIFY(dialog);
        QTRY_COMPARE_WITH_TIMEOUT(listedNames(dialog).size(), awaited, 10000);
        seen = {dialog->directory().absolutePath(), dialog->selectedNameFilter(), listedNames(dialog)};
        if (then)
            then(dialog);
        else
            dialog->reject();
    });
    QTest::mouseClick(f.ui->cmdLoadPic, Qt::LeftButton);
    return seen;
}

bool isRoot() { return ::geteuid() == 0; }

// The cases the machine may not allow run as tests of their own (each reported as skipped
// where it cannot run), not within the whole suite.
bool runApart() { return qEnvironmentVariableIsSet("PUZZLE_CASES_APART"); }

// A program folder as an install leaves it, `games` with the desktop entry under the prefix
// beside it; empty if it cannot be made.
QString installedProgramFolder(const QTemporaryDir& prefix)
{
    const QString bin = prefix.filePath("games");
    const bool made = QDir().mkpath(bin) && QDir().mkpath(prefix.filePath("share/applications"))
        && pictures::writeFile(prefix.filePath("share/applications/com.example.QuorvelPicturePuzzle.desktop"),
                               "[Desktop Entry]\n");
    return made ? bin : QString();
}

bool run(const QString& program, const QStringList& args)
{
    return QProcess::execute(program, args) == 0;
}

// A real, compressed PNG, deflated row by row as its rows are made: `rowAt(y, x0, step,
// count)` gives the raw bytes of `count` pixels of row y, from column x0 on, every step-th.
// An interlaced one (Adam7) is given pass by pass, each pass's pixels of each of its rows.
using PngRows = std::function<QByteArray(int y, int x0, int step, int count)>;
QByteArray pngOf(int width, int height, char colourType, char bitDepth, bool interlaced, const PngRows& rowAt)
{
    const auto be32 = [](QByteArray& b, quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.append(char((v >> shift) & 0xFF));
    };
    const auto chunk = [&be32](QByteArray& out, const char* type, const QByteArray& data) {
        be32(out, quint32(data.size()));
        const QByteArray body = QByteArray(type, 4) + data;
        out.append(body);
        be32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    };
    QByteArray header;
    be32(header, quint32(width));
    be32(header, quint32(height));
    header.append(bitDepth).append(colourType).append(char(0)).append(char(0)).append(char(interlaced ? 1 : 0));
    z_stream z{};
    deflateInit(&z, 1);
    QByteArray idat;
    std::vector<unsigned char> out(1 << 16);
    const auto feed = [&](const QByteArray& bytes, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        z.avail_in = uInt(bytes.size());
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<const char*>(out.data()), qsizetype(out.size() - z.avail_out));
        } while (z.avail_out == 0);
    };
    struct Pass {
        int x0, y0, dx, dy;
    };
    const std::vector<Pass> passes = interlaced
        ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
        : std::vector<Pass>{{0, 0, 1, 1}};
    for (const Pass& pass : passes) {
        const int count = width > pass.x0 ? (width - pass.x0 + pass.dx - 1) / pass.dx : 0;
        if (count == 0)
            continue;
        for (int y = pass.y0; y < height; y += pass.dy)
            feed(QByteArray(1, char(0)) + rowAt(y, pass.x0, pass.dx, count), Z_NO_FLUSH);  // no filter
    }
    feed({}, Z_FINISH);
    deflateEnd(&z);
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

// A real, compressed PNG of `width` x `height` grey pixels, all alike.
QByteArray hugePng(int width, int height)
{
    return pngOf(width, height, 0, 8, false, [](int, int, int, int count) { return QByteArray(count, char(0x80)); });
}

// A 16-bit colour PNG, interlaced: red rises along each row and green down each column.
QByteArray interlacedDeepPng(int width, int height)
{
    return pngOf(width, height, 2, 16, true, [width, height](int y, int x0, int step, int count) {
        QByteArray row;
        row.reserve(qsizetype(count) * 6);
        for (int i = 0; i < count; ++i) {
            const auto x = x0 + i * step;
            const auto red = quint16(x * 65535 / std::max(1, width - 1));
            const auto green = quint16(y * 65535 / std::max(1, height - 1));
            for (const quint16 v : {red, green, quint16(0x8080)})
                row.append(char(v >> 8)).append(char(v & 0xFF));
        }
        return row;
    });
}

// A real GIF of `width` x `height` pixels of its first colour: LZW codes for ever longer runs,
// the table cleared when full, as an encoder writes them.
QByteArray hugeGif(int width, int height)
{
    QByteArray gif("GIF89a");
    const auto le16 = [&gif](int v) { gif.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    le16(width);
    le16(height);
    gif.append(char(0x80)).append('\0').append('\0');  // a global table of two colours
    gif.append("\xFF\x00\x00\x00\x00\xFF", 6);
    gif.append(',');
    le16(0);
    le16(0);
    le16(width);
    le16(height);
    gif.append('\0');
    constexpr int kMinCodeSize = 2, kClear = 4, kEnd = 5, kFirstFree = 6;
    gif.append(char(kMinCodeSize));
    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    int codeSize = kMinCodeSize + 1;
    const auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    put(kClear);
    int next = kFirstFree;  // the code the next run's entry takes
    int longest = 1;        // the longest run the table holds
    qint64 left = qint64(width) * height;
    while (left > 0) {
        const int run = int(std::min<qint64>(longest, left));
        put(run == 1 ? 0 : kFirstFree + run - 2);
        left -= run;
        if (run == longest) {  // the table learns the run one longer
            ++longest;
            ++next;
            // A decoder learns each entry a code later than the encoder: it widens its codes
            // once it holds the entry 1 << size, which the encoder has just made.
            if (next - 1 == (1 << codeSize) && codeSize < 12)
                ++codeSize;
            if (next == 4096) {
                put(kClear);
                codeSize = kMinCodeSize + 1;
                next = kFirstFree;
                longest = 1;
            }
        }
    }
    put(kEnd);
    if (bitCount > 0)
        data.append(char(bits & 0xFF));
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

// What a load of `path` gave, in a process of its own, and how much memory it touched (MiB).
std::pair<QString, double> loadInAProcessOfItsOwn(const QString& path)
{
    QProcess child;
    child.start(QStringLiteral(PUZZLE_DECODE_PEAK), {path});
    if (!child.waitForFinished(kHangGuardMs))
        return {QStringLiteral("hung"), 0};
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 2)
        return {QStringLiteral("failed"), 0};
    return {QString::fromLatin1(words[0]), words[1].toDouble() / 1024};
}

// What a reader's focus lands on says, as a reader hears it, while one of these lives.
class NewsHeard {
public:
    NewsHeard()
    {
        said().clear();
        accessibility::setEventObserver([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::Focus && event->accessibleInterface())
                said().append(event->accessibleInterface()->text(QAccessible::Description));
        });
    }
    ~NewsHeard() { accessibility::setEventObserver(nullptr); }
    NewsHeard(const NewsHeard&) = delete;
    NewsHeard& operator=(const NewsHeard&) = delete;
    // Whether news that starts with `start` has been heard.
    bool heard(const QString& start) const
    {
        return std::any_of(said().begin(), said().end(), [&start](const QString& n) { return n.startsWith(start); });
    }

private:
    static QList<QString>& said()
    {
        static QList<QString> news;
        return news;
    }
};

} // namespace

class TestPicture : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QString file(const QString& name) const { return m_files.filePath(name); }

private slots:
    void initTestCase()
    {
        const QImage picture = pictures::blocks(200, 100);
        QVERIFY(picture.save(file("blocks.png")));
        QVERIFY(picture.save(file("blocks.bmp")));
        QVERIFY(pictures::writeFile(file("blocks.jpg"), encoded(picture, "jpeg", 95)));
        QVERIFY(pictures::writeFile(file("blocks.gif"), pictures::gif(picture, pieceColour(15))));
        // The first version of the format: the same picture with no extension block.
        QByteArray gif87 = pictures::gif(picture);
        QVERIFY(gif87.startsWith("GIF89a"));
        gif87.replace(0, 6, "GIF87a");
        QVERIFY(pictures::writeFile(file("blocks87.gif"), gif87));
        QVERIFY(pictures::blocks(3, 3, 3, 3).save(file("tiny.png")));
        QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 75; y < 100; ++y)
            for (int x = 150; x < 200; ++x)
                alpha.setPixelColor(x, y, QColor(10, 20, 30, 0));  // piece 15 fully transparent
        QVERIFY(alpha.save(file("alpha.png")));
        QVERIFY(pictures::blocks(200, 100).mirrored(true, false).save(file("other.png")));
    }

    void piecesGoToTheirCellsAndTiles()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);  // tick: pieces on the tiles
        QVERIFY(ui.chkUsePic->isChecked());
        f.load(file("blocks.png"));
        QVERIFY(f.model().pictureLoaded);
        for (int k = 0; k < 16; ++k)
            QCOMPARE(middleOf(ui.picImageShow[k]->image()), pieceColour(k));
        for (int t = 0; t < 15; ++t) {
            QCOMPARE(middleOf(ui.picImage[t]->image()), pieceColour(t));
            // The face is the preview cell's drawing, unscaled from the top-left corner.
            QCOMPARE(ui.picImage[t]->image().toImage(), ui.picImageShow[t]->image().toImage());
        }
        QCOMPARE(ui.picImage[0]->image().deviceIndependentSize(), QSizeF(49, 49));
        // On screen: the middle of tile 6 and of preview cell 15.
        const QImage shot = w.grab().toImage();
        const qreal dpr = w.devicePixelRatioF();
        QCOMPARE(shot.pixelColor(f.tileCentre(6) * dpr), pieceColour(6));
        QCOMPARE(shot.pixelColor(ui.picImageShow[15]->geometry().center() * dpr), pieceColour(15));
    }

    void theSavedCopyIsA24BitBitmap()
    {
        PuzzleFixture f;
        f.load(file("blocks.jpg"));
        const QByteArray copy = pictures::readFile(QDir(f.programDirectory).filePath("Image.pic"));
        QVERIFY(copy.startsWith("BM"));
        QCOMPARE(static_cast<int>(copy[28]), 24);
        const QImage read = QImage::fromData(copy);
        QCOMPARE(read.size(), QSize(200, 100));
        // Its header says the resolution its pixels were cut at: 96 dots per inch.
        QCOMPARE(qFromLittleEndian<qint32>(copy.constData() + 38), 3780);
        QCOMPARE(qFromLittleEndian<qint32>(copy.constData() + 42), 3780);
    }

    void theCopyComesBackAtTheNextStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("JPEG") << "blocks.jpg";
        QTest::newRow("GIF with a transparent colour") << "blocks.gif";
        QTest::newRow("GIF87a") << "blocks87.gif";
        QTest::newRow("PNG") << "blocks.png";
        QTest::newRow("PNG with an alpha channel") << "alpha.png";
        QTest::newRow("BMP") << "blocks.bmp";
    }
    void theCopyComesBackAtTheNextStart()
    {
        QFETCH(QString, name);
        QTemporaryDir programDir;
        std::vector<QImage> first;
        {
            PuzzleFixture f(true, programDir.path());
            QTest::mouseClick(f.ui->chkUsePic, Qt::LeftButton);  // tick: pieces on the tiles
            f.load(file(name));
            QVERIFY(f.model().pictureLoaded);
            QCOMPARE(middleOf(f.ui->picImageShow[5]->image()), pieceColour(5));
            for (auto* cell : f.ui->picImageShow)
                first.push_back(cell->image().toImage());
            // A transparent pixel is white in the pieces.
            if (name == "blocks.gif" || name.startsWith("alpha"))
                QCOMPARE(middleOf(f.ui->picImageShow[15]->image()), QColor(Qt::white));
        }
        PuzzleFixture again(true, programDir.path());
        FrmPicturePuzzle& w = again.w();
        const MainControls& ui = *again.ui;
        QVERIFY(ui.chkUsePic->isChecked());
        QVERIFY(w.model().pictureLoaded);
        for (int k = 0; k < 16; ++k)
            QCOMPARE(ui.picImageShow[k]->image().toImage(), first[k]);
        for (int t = 0; t < 15; ++t)
            QCOMPARE(ui.picImage[t]->image().toImage(), first[t]);
    }

    // A start reads the copy and writes nothing: its bytes and its time stay as they were.
    void aStartLeavesTheCopyAsItIs()
    {
        QTemporaryDir programDir;
        {
            PuzzleFixture f(true, programDir.path());
            f.load(file("blocks.png"));
        }
        const QString path = picture::savedCopyPath(programDir.path());
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::ReadWrite));
        const QByteArray bytes = copy.readAll();
        const QDateTime long_ago(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
        QVERIFY(copy.setFileTime(long_ago, QFileDevice::FileModificationTime));
        copy.close();
        {
            PuzzleFixture again(true, programDir.path());
            QVERIFY(again.w().model().pictureLoaded);
        }
        QCOMPARE(QFileInfo(path).lastModified().toUTC(), long_ago);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
    }

    // A bitmap's rows are padded to four bytes: at 24 bits a pixel, every width here needs it.
    void theCopyKeepsEveryPixel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QImage::Format>("format");
        for (const int width : {1, 2, 3, 201, 202, 203}) {
            QTest::addRow("%d wide, 24-bit source", width) << width << QImage::Format_RGB888;
            QTest::addRow("%d wide, 32-bit source", width) << width << QImage::Format_RGB32;
        }
    }
    void theCopyKeepsEveryPixel()
    {
        QFETCH(int, width);
        QFETCH(QImage::Format, format);
        QImage source(width, 5, format);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < width; ++x)
                source.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 5 + y * 101) & 255, (x * x + y * 3) & 255));
        QTemporaryDir dir;
        const QString path = dir.filePath("Image.pic");
        picture::BitmapCopy copy(source, path);
        QVERIFY(copy.finish());
        const QImage back = picture::decodePicture(path);
        QCOMPARE(back.size(), source.size());
        const QImage expected = source.convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < width; ++x)
                wrong += back.pixel(x, y) != expected.pixel(x, y);
        QVERIFY2(wrong == 0, qPrintable(QString("%1 of %2 pixels differ in the copy read back").arg(wrong).arg(width * 5)));
    }

    void aTinyPictureFillsFewerCells()
    {
        PuzzleFixture f;
        const MainControls& ui = *f.ui;
        f.load(file("other.png"));
        const Snapshot before = Snapshot::of(f);
        f.load(file("tiny.png"));
        // Nine pieces of three by three pixels each take in parts of the neighbouring pixels.
        for (int k = 0; k < 9; ++k)
            QVERIFY(ui.picImageShow[k]->image().toImage() != before.preview[k]);
        QCOMPARE(middleOf(ui.picImageShow[0]->image()), pieceColour(0));
        for (int k = 9; k < 16; ++k)
            QCOMPARE(ui.picImageShow[k]->image().toImage(), before.preview[k]);  // nothing clears them
    }

    void numbersWhileTheBoxIsCleared()
    {
        PuzzleFixture f;
        const MainControls& ui = *f.ui;
        QVERIFY(!ui.chkUsePic->isChecked());
        const QImage numberOne = ui.picImage[0]->image().toImage();
        f.load(file("blocks.png"));
        QVERIFY(f.model().pictureLoaded);
        QCOMPARE(ui.picImage[0]->image().toImage(), numberOne);
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);
        QCOMPARE(middleOf(ui.picImage[0]->image()), pieceColour(0));
        // Taken from the preview cells: the file is not read again.
        QVERIFY(QFile::remove(file("blocks.png")));
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);
        QCOMPARE(ui.picImage[0]->image().toImage(), numberOne);
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);
        QCOMPARE(middleOf(ui.picImage[0]->image()), pieceColour(0));
        QVERIFY(pictures::blocks(200, 100).save(file("blocks.png")));
    }

    void theBoxTickedWithoutAPictureShowsNumbers()
    {
        PuzzleFixture f;
        const MainControls& ui = *f.ui;
        const QImage numberOne = ui.picImage[0]->image().toImage();
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);
        QVERIFY(ui.chkUsePic->isChecked());
        QCOMPARE(ui.picImage[0]->image().toImage(), numberOne);
    }

    void theDialog()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);
        // Cancel changes nothing.
        const Snapshot before = Snapshot::of(f);
        QString title;
        QStringList filters;
        openAndLook(f, 0, [&](QFileDialog* shown) {
            title = shown->windowTitle();
            filters = shown->nameFilters();
            shown->reject();
        });
        QCOMPARE(title, QStringLiteral("Load Picture"));
        QCOMPARE(filters,
                 (QStringList{"Bitmap (*.bmp)", "JPEG (*.jpg)", "GIF (*.gif)", "All Picture Types (*.bmp *.jpg *.gif)"}));
        QVERIFY(Snapshot::of(f) == before);
        // Closed, it is gone: nothing of it goes on watching the folders it showed.
        QVERIFY(!w.findChild<QFileDialog*>());
        // A typed name of no file: nothing changes and no message shows.
        chooseSoon(w, file("no such picture.jpg"));
        QTest::mouseClick(ui.cmdLoadPic, Qt::LeftButton);
        QVERIFY(!w.findChild<QFileDialog*>());
        QVERIFY(!dialogComplained);
        QVERIFY(Snapshot::of(f) == before);
        // A chosen file is loaded, saved and shown on the tiles.
        chooseSoon(w, file("blocks.gif"));
        QTest::mouseClick(ui.cmdLoadPic, Qt::LeftButton);
        QVERIFY(w.model().pictureLoaded);
        QCOMPARE(middleOf(ui.picImage[4]->image()), pieceColour(4));
        QVERIFY(QFile::exists(QDir(f.programDirectory).filePath("Image.pic")));
    }

    // Each opening starts with an empty name box (Enter alone then loads nothing), and the
    // dialog moves, renames or makes nothing: a folder dropped onto another stays where it is.
    void theDialogChoosesOnly()
    {
        PuzzleFixture f;
        f.load(file("blocks.gif"));
        QVERIFY(f.model().pictureLoaded);
        QString name = QStringLiteral("unread");
        bool folderMoved = true;
        bool newFolderOffered = true;
        bool selected = true;
        bool openEnabled = true;
        bool closedByEnter = true;
        bool native = true;
        QTemporaryDir place;
        QVERIFY(QDir(place.path()).mkpath("A") && QDir(place.path()).mkpath("B"));
        QTimer::singleShot(0, f.window.get(), [&] {
            const ModalsClosedOnFailure failFast;
            auto* dialog = f.w().findChild<QFileDialog*>(QStringLiteral("cdgOpen"));
            QVERIFY(dialog);
            native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // In the folder of the picture loaded last, once it is listed: nothing chosen,
            // Open disabled, and Enter alone leaves the dialog open.
            QTRY_VERIFY_WITH_TIMEOUT(listedNames(dialog).contains(QStringLiteral("blocks.gif")), 10000);
            auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            selected = list->selectionModel()->hasSelection();
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            openEnabled = buttons->button(QDialogButtonBox::Open)->isEnabled();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
            closedByEnter = !dialog->isVisible();
            dialog->setDirectory(place.path());
            auto* model = dialog->findChild<QFileSystemModel*>();
            QTRY_VERIFY(model->index(place.filePath("B")).isValid());
            QMimeData drag;
            drag.setUrls({QUrl::fromLocalFile(place.filePath("A"))});
            model->dropMimeData(&drag, Qt::MoveAction, -1, -1, model->index(place.filePath("B")));
            folderMoved = !QFileInfo::exists(place.filePath("A"));
            const auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
            newFolderOffered = newFolder && newFolder->isVisible() && newFolder->isEnabled();
            dialog->reject();
        });
        const QByteArray copy = pictures::readFile(QDir(f.programDirectory).filePath("Image.pic"));
        QTest::mouseClick(f.ui->cmdLoadPic, Qt::LeftButton);
        QVERIFY(!native);
        QCOMPARE(name, QString());
        QVERIFY(!selected);
        QVERIFY(!openEnabled);
        QVERIFY(!closedByEnter);
        QCOMPARE(pictures::readFile(QDir(f.programDirectory).filePath("Image.pic")), copy);
        QVERIFY(!folderMoved);
        QVERIFY(QFileInfo::exists(place.filePath("A")));
        QVERIFY(!newFolderOffered);
    }

    void theDialogOpensWhereThePicturesAre()
    {
        // A home of its own, with a Pictures folder holding what a camera and the web give.
        QTemporaryDir home;
        const EnvironmentVariable homeVariable("HOME", QFile::encodeName(home.path()));
        const EnvironmentVariable configVariable("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        const QDir picturesFolder(home.filePath("Pictures"));
        QVERIFY(QDir(home.path()).mkdir("Pictures"));
        for (const char* name : {"IMG_0001.JPG", "photo.jpeg", "beach.jpg", "map.bmp", "OLD.GIF", "scan.png", "notes.txt"})
            QVERIFY(pictures::writeFile(picturesFolder.filePath(name), "x"));

        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        DialogView seen = openAndLook(f, 5);
        QCOMPARE(seen.folder, picturesFolder.absolutePath());
        QCOMPARE(seen.filter, QStringLiteral("All Picture Types (*.bmp *.jpg *.gif)"));
        QCOMPARE(seen.listed, (QStringList{"beach.jpg", "IMG_0001.JPG", "map.bmp", "OLD.GIF", "photo.jpeg"}));

        // The JPEG entry, picked with the keyboard as a player would, lists every JPEG.
        QStringList jpegs;
        openAndLook(f, 5, [&](QFileDialog* dialog) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Up);
            QTest::keyClick(types, Qt::Key_Up);
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("JPEG (*.jpg)"));
            QTRY_COMPARE(listedNames(dialog).size(), 3);
            jpegs = listedNames(dialog);
            dialog->reject();
        });
        QCOMPARE(jpegs, (QStringList{"beach.jpg", "IMG_0001.JPG", "photo.jpeg"}));

        // After a picture chosen elsewhere, the next opening starts in its folder, on the
        // filter the player picked last.
        QTemporaryDir elsewhere;
        QVERIFY(QFile::copy(file("blocks.jpg"), elsewhere.filePath("sea.jpg")));
        QVERIFY(QFile::copy(file("blocks.bmp"), elsewhere.filePath("sky.bmp")));
        chooseSoon(w, elsewhere.filePath("sea.jpg"));
        QTest::mouseClick(ui.cmdLoadPic, Qt::LeftButton);
        QVERIFY(w.model().pictureLoaded);
        seen = openAndLook(f, 1);
        QCOMPARE(seen.folder, QDir(elsewhere.path()).absolutePath());
        QCOMPARE(seen.filter, QStringLiteral("JPEG (*.jpg)"));
        QCOMPARE(seen.listed, QStringList{"sea.jpg"});

        // Without a Pictures folder, a new window's dialog starts at home.
        QVERIFY(QDir(picturesFolder).removeRecursively());
        PuzzleFixture g;
        seen = openAndLook(g, 0);
        QCOMPARE(seen.folder, QDir(home.path()).absolutePath());
    }

    // A full path typed key by key into the name box loads on Enter, also when the dialog
    // already shows that path's folder: folders of one-letter names and longer.
    void aFullPathTypedInTheShownFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("one letter") << QStringLiteral("g");
        QTest::newRow("a word") << QStringLiteral("gallery");
    }

    void aFullPathTypedInTheShownFolder()
    {
        QFETCH(QString, folder);
        QTemporaryDir place;
        const QDir shown(place.filePath(folder));
        QVERIFY(QDir(place.path()).mkdir(folder));
        QVERIFY(QFile::copy(file("blocks.bmp"), shown.filePath("first.bmp")));
        QVERIFY(pictures::blocks(200, 100).mirrored(true, false).save(shown.filePath("second.bmp"), "BMP"));
        PuzzleFixture f;
        f.load(shown.filePath("first.bmp"));
        QVERIFY(f.model().pictureLoaded);
        const QByteArray firstCopy = pictures::readFile(QDir(f.programDirectory).filePath("Image.pic"));
        bool closedByEnter = false;
        openAndLook(f, 2, [&](QFileDialog* dialog) {
            QCOMPARE(dialog->directory().absolutePath(), shown.absolutePath());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setFocus();
            QTest::keyClicks(name, shown.filePath("second.bmp"));
            QTest::keyClick(name, Qt::Key_Return);
            closedByEnter = !dialog->isVisible();
            if (!closedByEnter)
                dialog->reject();
        });
        QVERIFY(closedByEnter);
        QVERIFY(pictures::readFile(QDir(f.programDirectory).filePath("Image.pic")) != firstCopy);
        QCOMPARE(middleOf(f.ui->picImageShow[0]->image()), pieceColour(3));  // the mirrored picture
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<bool>("directory");
        QTest::addColumn<qint64>("sparseBytes");  // the file is then made this long, without using disk
        const QImage picture = pictures::blocks(200, 100);
        QTest::newRow("missing file") << QByteArray() << false << qint64(0);
        QTest::newRow("a directory") << QByteArray() << true << qint64(0);
        QTest::newRow("text named .jpg") << QByteArray("this is not a picture\n") << false << qint64(0);
        QTest::newRow("truncated JPEG") << encoded(picture, "jpeg").left(300) << false << qint64(0);
        QTest::newRow("truncated GIF") << pictures::gif(picture).left(400) << false << qint64(0);
        QTest::newRow("truncated BMP") << encoded(picture, "bmp").left(40) << false << qint64(0);
        // A bitmap header that claims 60000 x 60000 pixels in 58 bytes.
        QByteArray bomb = encoded(pictures::blocks(4, 4), "bmp");
        const qint32 huge = 60000;
        memcpy(bomb.data() + 18, &huge, 4);
        memcpy(bomb.data() + 22, &huge, 4);
        QTest::newRow("decompression bomb") << bomb << false << qint64(0);
        // Formats Qt reads but the program does not: refused unread, however small.
        QTest::newRow("XPM picture") << encoded(picture, "xpm") << false << qint64(0);
        QTest::newRow("PPM picture") << encoded(picture, "ppm") << false << qint64(0);
        QTest::newRow("ICO picture") << encoded(pictures::blocks(32, 32), "ico") << false << qint64(0);
        // Text formats that Qt's readers take whole into memory before they know the size.
        constexpr qint64 k2GB = 2LL << 30;
        QTest::newRow("XPM header on 2 GB") << QByteArray("/* XPM */\nstatic char *x[] = {\n") << false << k2GB;
        QTest::newRow("XBM header on 2 GB") << QByteArray("#define x_width 8\n#define x_height 8\n") << false << k2GB;
        // An admitted format past the largest file an admitted picture could need.
        QTest::newRow("bitmap of 2 GB") << encoded(pictures::blocks(4, 4), "bmp") << false << k2GB;
    }
    void refusalsChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, directory);
        QFETCH(qint64, sparseBytes);
        PuzzleFixture f;
        const MainControls& ui = *f.ui;
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);
        f.load(file("blocks.png"));
        QVERIFY(f.model().pictureLoaded);
        const Snapshot before = Snapshot::of(f);
        QVERIFY(!before.copy.isEmpty());

        const QString bad = f.dir.filePath("bad.jpg");
        if (directory)
            QVERIFY(QDir().mkdir(bad));
        else if (!content.isEmpty())
            QVERIFY(pictures::writeFile(bad, content));
        if (sparseBytes)
            QVERIFY(QFile(bad).resize(sparseBytes));
        QElapsedTimer clock;
        clock.start();
        f.load(bad);
        QVERIFY(clock.elapsed() < kHangGuardMs);
        QVERIFY(Snapshot::of(f) == before);
    }

    // While a screen reader listens, what the preview shows after the dialog is said on the
    // board: the picture's name and size, and whether the tiles show it; or that nothing was
    // loaded and why.
    void aLoadIsSaid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onTheTiles");  // Use Picture in Puzzle ticked
        QTest::addColumn<QString>("said");
        QTest::newRow("a picture, the tiles numbered")
            << "blocks.png" << false
            << QStringLiteral("Picture loaded: blocks.png, 200 \u00d7 100. The tiles show numbers: tick Use "
                              "Picture in Puzzle to play with the picture.");
        QTest::newRow("a picture on the tiles")
            << "blocks.png" << true << QStringLiteral("Picture loaded: blocks.png, 200 \u00d7 100. Arrow keys");
        QTest::newRow("not a picture") << "words.jpg" << false << "Nothing loaded: not a picture.";
    }
    void aLoadIsSaid()
    {
        QFETCH(QString, name);
        QFETCH(bool, onTheTiles);
        QFETCH(QString, said);
        QVERIFY(pictures::writeFile(file("words.jpg"), "this is not a picture\n"));
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        if (onTheTiles)
            QTest::mouseClick(f.ui->chkUsePic, Qt::LeftButton);
        f.readerListening = true;
        const NewsHeard news;
        chooseSoon(w, file(name));
        QTest::mouseClick(f.ui->cmdLoadPic, Qt::LeftButton);
        // (The board's first news, which this is, says the keys after it.)
        QTRY_VERIFY_WITH_TIMEOUT(news.heard(said), kHangGuardMs);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("board"));
    }

    // While a picture chosen in the dialog loads, the pointer is the busy one (seen as the
    // tiles take their new faces); once the pieces are there, the player's own again.
    void theLoadShowsTheBusyPointer()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTest::mouseClick(f.ui->chkUsePic, Qt::LeftButton);  // ticked: the load repaints the tiles
        static QList<int> shapes;
        shapes.clear();
        accessibility::setEventObserver([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::NameChanged)
                shapes << (QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1);
        });
        const auto observed = qScopeGuard([] { accessibility::setEventObserver(nullptr); });
        chooseSoon(w, file("blocks.png"));
        QTest::mouseClick(f.ui->cmdLoadPic, Qt::LeftButton);
        QVERIFY(f.model().pictureLoaded);
        QVERIFY(!shapes.isEmpty());
        QVERIFY2(std::all_of(shapes.begin(), shapes.end(), [](int s) { return s == Qt::WaitCursor; }),
                 qPrintable(QString::number(shapes.first())));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A text bomb as the saved copy or chosen in the dialog: refused at once, nothing changes.
    void textBombsAtStartAndInTheDialog()
    {
        QTemporaryDir programDir;
        const QString copy = QDir(programDir.path()).filePath("Image.pic");
        QVERIFY(pictures::writeFile(copy, "/* XPM */\nstatic char *x[] = {\n"));
        QVERIFY(QFile(copy).resize(2LL << 30));
        QElapsedTimer clock;
        clock.start();
        PuzzleFixture f(true, programDir.path());
        QVERIFY(clock.elapsed() < kHangGuardMs);
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QVERIFY(!ui.chkUsePic->isChecked());
        QVERIFY(!w.model().pictureLoaded);
        QCOMPARE(QFileInfo(copy).size(), 2LL << 30);  // left alone

        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);
        f.load(file("blocks.png"));
        QVERIFY(f.model().pictureLoaded);
        const Snapshot before = Snapshot::of(f);
        const QString bomb = f.dir.filePath("bomb.gif");
        QVERIFY(pictures::writeFile(bomb, "#define x_width 8\n#define x_height 8\n"));
        QVERIFY(QFile(bomb).resize(2LL << 30));
        chooseSoon(w, bomb);
        clock.restart();
        QTest::mouseClick(ui.cmdLoadPic, Qt::LeftButton);
        QVERIFY(clock.elapsed() < kHangGuardMs);
        QVERIFY(Snapshot::of(f) == before);
    }

    // Where the copy goes: beside a program the user built or unpacked in a folder of their
    // own; in the per-user data folder for an installed program (root's too) and for a
    // folder of another user that the user may write (root, everywhere).
    void theCopysFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("built or unpacked in a folder of the user's") << "own";
        QTest::newRow("installed: a desktop entry under the prefix") << "installed";
        QTest::newRow("a folder of another user") << "other user";
    }
    void theCopysFolder()
    {
        QFETCH(QString, kind);
        if (kind == "other user" && runApart())
            QSKIP("run as a test of its own");
        QTemporaryDir prefix;
        const QString bin = prefix.filePath("games");
        QVERIFY(QDir().mkpath(bin));
        if (kind == "installed") {
            QVERIFY(QDir().mkpath(prefix.filePath("share/applications")));
            QVERIFY(pictures::writeFile(prefix.filePath("share/applications/com.example.QuorvelPicturePuzzle.desktop"),
                                        "[Desktop Entry]\n"));
        } else if (kind == "other user") {
            if (!isRoot())
                QSKIP("needs root to give a folder to another user that this one may still write");
            QVERIFY(run("chown", {"nobody", bin}));
        }
        const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(savedCopyFolder(bin), kind == "own" ? bin : userFolder);
    }

    // The per-user folder an installed program keeps its copy in: under XDG_DATA_HOME, else
    // HOME's .local/share; none without either (never under the file system's root), none
    // when the name is not valid in the file-name encoding (never a folder of a mangled name),
    // none when it leads through a link into another user's folder (root too).
    void thePerUserFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("XDG_DATA_HOME") << "data home";
        QTest::newRow("HOME alone") << "home";
        QTest::newRow("neither") << "neither";
        QTest::newRow("HOME the file system's root") << "root home";
        QTest::newRow("XDG_DATA_HOME named in Latin-1") << "latin-1";
        QTest::newRow("XDG_DATA_HOME a link to another user's folder") << "other user";
    }
    void thePerUserFolder()
    {
        QFETCH(QString, kind);
        QTemporaryDir base;
        const QString bin = installedProgramFolder(base);
        QVERIFY(!bin.isEmpty());
        // The program's own names under the data folder (the test's here).
        QString tail;
        if (!QCoreApplication::organizationName().isEmpty())
            tail += QLatin1Char('/') + QCoreApplication::organizationName();
        tail += QLatin1Char('/') + QCoreApplication::applicationName();
        QByteArray dataHome;  // null: unset
        QByteArray home = QFile::encodeName(base.filePath("home"));
        QString expected;
        if (kind == "data home") {
            dataHome = QFile::encodeName(base.filePath("data"));
            expected = base.filePath("data") + tail;
        } else if (kind == "home") {
            expected = base.filePath("home/.local/share") + tail;
        } else if (kind == "neither") {
            home = QByteArray();
        } else if (kind == "root home") {
            home = "/";
        } else if (kind == "latin-1") {
            dataHome = QFile::encodeName(base.path()) + "/caf\xe9";
        } else if (kind == "other user") {
            if (!isRoot())
                QSKIP("needs root to give a folder to another user");
            const QString theirs = base.filePath("theirs");
            QVERIFY(QDir().mkpath(theirs + tail));
            QVERIFY(run("chown", {"-R", "nobody", theirs}));
            QVERIFY(QFile::link(theirs, base.filePath("mine")));
            dataHome = QFile::encodeName(base.filePath("mine"));
        }
        const EnvironmentVariable dataHomeVariable("XDG_DATA_HOME", dataHome);
        const EnvironmentVariable homeVariable("HOME", home);
        QCOMPARE(savedCopyFolder(bin), expected);
        // No folder is made, under a mangled name or elsewhere.
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
                 kind == "other user" ? 4 : 2);
    }

    // With no folder for the copy, a load shows its pieces in the preview but reports no copy:
    // the tiles keep their faces, and nothing is written.
    void noFolderForTheCopyIsNoCopy()
    {
        QTemporaryDir base;
        const QString bin = installedProgramFolder(base);
        QVERIFY(!bin.isEmpty());
        const EnvironmentVariable dataHomeVariable("XDG_DATA_HOME", QByteArray());
        const EnvironmentVariable homeVariable("HOME", QByteArray());
        QVERIFY(savedCopyFolder(bin).isEmpty());
        PuzzleFixture f(true, bin);
        QTest::mouseClick(f.ui->chkUsePic, Qt::LeftButton);  // ticked: a reported copy shows on the tiles
        const QImage numberedFace = f.ui->picImage[0]->image().toImage();
        chooseSoon(f.w(), file("blocks.png"));
        QTest::mouseClick(f.ui->cmdLoadPic, Qt::LeftButton);
        QCOMPARE(middleOf(f.ui->picImageShow[0]->image()), pieceColour(0));
        QCOMPARE(f.ui->picImage[0]->image().toImage(), numberedFace);
        QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.local/share/Quorvel")));
    }

    void aFolderThatCannotBeWritten()
    {
        if (runApart())
            QSKIP("run as a test of its own");
        QTemporaryDir base;
        const QString dir = base.filePath("program");
        QVERIFY(QDir().mkdir(dir));
        const bool mounted = isRoot() && run("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", dir});
        if (isRoot() && !mounted)
            QSKIP("cannot make a read-only folder as root here");
        // Taken back also when a check fails: a mount left behind would keep its folder.
        const auto restore = qScopeGuard([&] {
            if (mounted)
                run("umount", {dir});
            else
                QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        {
            PuzzleFixture first(false, dir);
            first.load(file("other.png"));
        }
        if (mounted)
            QVERIFY(run("mount", {"-o", "remount,ro", dir}));
        else
            QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
        PuzzleFixture f(true, dir);
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        const QByteArray oldCopy = pictures::readFile(QDir(dir).filePath("Image.pic"));
        const QImage oldFace = ui.picImage[0]->image().toImage();
        chooseSoon(w, file("blocks.png"));
        QTest::mouseClick(ui.cmdLoadPic, Qt::LeftButton);
        // The pieces are painted, but the copy failed: the tiles keep their old faces.
        QCOMPARE(middleOf(ui.picImageShow[0]->image()), pieceColour(0));
        QCOMPARE(ui.picImage[0]->image().toImage(), oldFace);
        QCOMPARE(pictures::readFile(QDir(dir).filePath("Image.pic")), oldCopy);
    }

    // A folder of the copy's name in the way: the load reports no copy, so the tiles keep their
    // faces, and nothing is left behind.
    void aFolderInTheCopysPlace()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Image.pic/kept")));
        PuzzleFixture f(true, dir.path());
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QTest::mouseClick(ui.chkUsePic, Qt::LeftButton);  // ticked: a reported copy shows on the tiles
        QVERIFY(ui.chkUsePic->isChecked());
        const QImage numberedFace = ui.picImage[0]->image().toImage();
        chooseSoon(w, file("blocks.png"));
        QTest::mouseClick(ui.cmdLoadPic, Qt::LeftButton);
        QCOMPARE(middleOf(ui.picImageShow[0]->image()), pieceColour(0));
        QVERIFY(f.model().pictureLoaded);
        QCOMPARE(ui.picImage[0]->image().toImage(), numberedFace);
        QVERIFY(QFileInfo(QDir(dir.path()).filePath("Image.pic/kept")).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Image.pic"});
    }

    // The copy written whole but not put in its place (a folder took its name meanwhile) is
    // reported as no copy, and the folder stays as it is.
    void aCopyNotPutInPlaceIsNoCopy()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Image.pic"));
        picture::BitmapCopy copy(pictures::blocks(200, 100), path);
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Image.pic/kept")));
        QVERIFY(!copy.finish());
        QVERIFY(QFileInfo(path + QStringLiteral("/kept")).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Image.pic"});
    }

    // A cut picture's pieces are there before its copy is: the copy is not in the old one's
    // place until it is finished, and one never finished leaves the old copy as it was.
    void thePiecesComeBeforeTheCopy()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Image.pic"));
        QVERIFY(pictures::blocks(40, 30).save(path, "BMP"));
        const QByteArray old = pictures::readFile(path);
        {
            picture::PictureCut dropped = picture::cutPicture(pictures::blocks(400, 300), 1.0, path);
            QCOMPARE(int(dropped.load.pieces.size()), 16);
            QVERIFY(dropped.copy);
        }
        QCOMPARE(pictures::readFile(path), old);
        picture::PictureCut cut = picture::cutPicture(pictures::blocks(400, 300), 1.0, path);
        QCOMPARE(int(cut.load.pieces.size()), 16);
        QVERIFY(!cut.load.copySaved);
        QCOMPARE(pictures::readFile(path), old);  // not yet
        QVERIFY(cut.copy->finish());
        QCOMPARE(picture::decodePicture(path).size(), QSize(400, 300));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Image.pic"});
    }

    // A load still under way after a second shows its progress: a window of the program with
    // the file's name and Cancel. Cancel ends it as a refused file does: the picture shown and
    // its copy stay, and a screen reader hears that nothing was loaded.
    void aSlowLoadShowsItsProgressAndCancels_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel clicked") << false;
        QTest::newRow("Escape") << true;  // by the dialog's shortcut, or its rejection before it is active
    }
    void aSlowLoadShowsItsProgressAndCancels()
    {
        QFETCH(bool, byEscape);
        PuzzleFixture f;
        f.readerListening = true;
        f.load(file("blocks.png"));
        QVERIFY(f.model().pictureLoaded);
        const QString copyPath = QDir(f.programDirectory).filePath(QStringLiteral("Image.pic"));
        const QByteArray copy = pictures::readFile(copyPath);
        const QImage shown = f.ui->picImageShow[0]->image().toImage();
        // A decoder that reads nothing for ten seconds, telling how far it has come.
        std::atomic<bool> cancelSeen{false};
        f.decode = [&cancelSeen](const QString& path, picture::LoadWatch& watch) {
            watch.fileBytes = 100;
            for (int step = 0; step < 500; ++step) {
                if (watch.cancelled) {
                    cancelSeen = true;
                    return QImage();
                }
                watch.bytesRead = step / 5;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return picture::decodePicture(path, watch);
        };
        QElapsedTimer clock;
        clock.start();
        QString label;
        qint64 shownAfter = -1;
        std::function<void()> cancelSoon = [&] {
            QTimer::singleShot(50, f.window.get(), [&] {
                auto* progress = f.window->findChild<QProgressDialog*>(QStringLiteral("loadProgress"));
                if (!progress || !progress->isVisible()) {
                    if (clock.elapsed() < kHangGuardMs)
                        cancelSoon();
                    return;
                }
                shownAfter = clock.elapsed();
                label = progress->labelText();
                if (byEscape)
                    QTest::keyClick(progress, Qt::Key_Escape);
                else
                    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            });
        };
        cancelSoon();
        const NewsHeard news;
        QVERIFY(pictures::blocks(300, 200).save(file("slow.png")));
        f.load(file("slow.png"));
        QVERIFY(cancelSeen);
        QVERIFY2(shownAfter >= 0, "no progress window");
        QVERIFY2(shownAfter >= 500, qPrintable(QString::number(shownAfter)));  // not at once
        QVERIFY2(label.contains(QStringLiteral("slow.png")), qPrintable(label));
        QVERIFY(!f.window->findChild<QProgressDialog*>(QStringLiteral("loadProgress")));
        QCOMPARE(f.ui->picImageShow[0]->image().toImage(), shown);
        QCOMPARE(pictures::readFile(copyPath), copy);
        QTRY_VERIFY_WITH_TIMEOUT(news.heard(QStringLiteral("Nothing loaded: the load was cancelled.")), kHangGuardMs);
    }

    // Ctrl+Q at once after a load: the new copy is whole at the next start.
    void aQuitRightAfterALoadKeepsItsCopy()
    {
        QTemporaryDir programDir;
        {
            PuzzleFixture f(true, programDir.path());
            f.load(file("blocks.png"));
            QTest::keyClick(&f.w(), Qt::Key_Q, Qt::ControlModifier);
            QCOMPARE(f.endCalls, 1);
        }
        PuzzleFixture next(true, programDir.path());
        QVERIFY(next.model().pictureLoaded);
        QCOMPARE(picture::decodePicture(QDir(programDir.path()).filePath(QStringLiteral("Image.pic"))),
                 picture::decodePicture(file("blocks.png")));
    }

    // Killed as the new picture's pieces show, its copy still being written: the old copy is
    // whole at the next start. (The kill in a process of its own.)
    void aKillDuringTheCopyKeepsTheOldOne()
    {
        QTemporaryDir programDir;
        {
            PuzzleFixture first(false, programDir.path());
            first.load(file("blocks.png"));
        }
        const QString copyPath = QDir(programDir.path()).filePath(QStringLiteral("Image.pic"));
        const QByteArray old = pictures::readFile(copyPath);
        QVERIFY(!old.isEmpty());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PUZZLE_KILLED_IN"), programDir.path());
        QTemporaryDir childTemp;  // what the killed process cannot remove
        env.insert(QStringLiteral("TMPDIR"), childTemp.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedDuringTheCopy")});
        QVERIFY(child.waitForFinished(kHangGuardMs));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(pictures::readFile(copyPath), old);
        PuzzleFixture next(false, programDir.path());
        QVERIFY(next.model().pictureLoaded);
        QCOMPARE(picture::decodePicture(copyPath), picture::decodePicture(file("blocks.png")));
    }
    // SIGTERM as the new picture's pieces show: the program ends once its copy is in place.
    void aTerminationWaitsForTheCopy()
    {
        QTemporaryDir programDir;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PUZZLE_KILLED_IN"), programDir.path());
        env.insert(QStringLiteral("PUZZLE_KILLED_BY"), QStringLiteral("TERM"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedDuringTheCopy")});
        QVERIFY(child.waitForFinished(kHangGuardMs));
        QVERIFY2(child.readAllStandardOutput().contains("PASS   : TestPicture::killedDuringTheCopy()"), "no end");
        QCOMPARE(picture::decodePicture(QDir(programDir.path()).filePath(QStringLiteral("Image.pic"))).size(), QSize(3000, 2000));
    }
    // The process aKillDuringTheCopyKeepsTheOldOne kills, and the one aTerminationWaitsForTheCopy
    // ends (it then passes).
    void killedDuringTheCopy()
    {
        const QString dir = qEnvironmentVariable("PUZZLE_KILLED_IN");
        if (dir.isEmpty())
            QSKIP("the process aKillDuringTheCopyKeepsTheOldOne starts");
        const bool terminated = qEnvironmentVariable("PUZZLE_KILLED_BY") == QStringLiteral("TERM");
        if (terminated)
            quitOnTermination();
        PuzzleFixture f(true, dir);
        QVERIFY(pictures::blocks(3000, 2000).save(file("big.png")));
        // Killed as the preview first paints a new piece.
        struct KillOnNewPieces : QObject {
            KillOnNewPieces(const controls::PictureBox& watched, int sending)
                : box(watched), old(watched.image().cacheKey()), signal(sending)
            {
            }
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint && box.image().cacheKey() != old && !std::exchange(sent, true))
                    ::raise(signal);
                return false;
            }
            const controls::PictureBox& box;
            qint64 old;
            int signal;
            bool sent = false;
        } killer(*f.ui->picImageShow[0], terminated ? SIGTERM : SIGKILL);
        f.ui->picImageShow[0]->installEventFilter(&killer);
        f.load(file("big.png"));
        QVERIFY2(terminated && killer.sent, "the load ended without showing its pieces");
    }

    void aFullDiskKeepsTheOldCopy()
    {
        if (runApart())
            QSKIP("run as a test of its own");
        if (!isRoot())
            QSKIP("needs root to mount a small tmpfs");
        QTemporaryDir base;
        const QString dir = base.filePath("program");
        QVERIFY(QDir().mkdir(dir));
        if (!run("mount", {"-t", "tmpfs", "-o", "size=160k", "tmpfs", dir}))
            QSKIP("cannot mount a tmpfs here");
        const auto unmount = qScopeGuard([&] { run("umount", {dir}); });  // also when a check fails
        {
            PuzzleFixture first(false, dir);
            first.load(file("blocks.png"));  // 60 kB
        }
        const QByteArray oldCopy = pictures::readFile(QDir(dir).filePath("Image.pic"));
        QVERIFY(!oldCopy.isEmpty());
        QVERIFY(pictures::blocks(300, 200).save(file("large.png")));  // 180 kB as a bitmap
        PuzzleFixture f(false, dir);
        f.load(file("large.png"));
        QVERIFY(f.model().pictureLoaded);
        QCOMPARE(pictures::readFile(QDir(dir).filePath("Image.pic")), oldCopy);
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{"Image.pic"});  // no stray temporary file
    }

    // A bitmap cut short after another picture was loaded: where the file ends, the pieces and
    // the copy show one defined colour (black), never the pixels the last picture left in
    // memory; and two decodes of it agree.
    void aTruncatedBitmapShowsNoLeftovers()
    {
        QImage green(1000, 1000, QImage::Format_RGB32);
        green.fill(QColor(0, 255, 0));
        QVERIFY(green.save(file("green.bmp")));
        QImage red(1000, 1000, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        QVERIFY(pictures::writeFile(file("cut.bmp"), encoded(red, "bmp").left(100000)));

        PuzzleFixture f(false);
        f.load(file("green.bmp"));
        QCOMPARE(middleOf(f.ui->picImageShow[0]->image()), QColor(0, 255, 0));
        f.load(file("cut.bmp"));
        // The file holds the bottom 33 rows: the lowest pieces are red, the rest black.
        QCOMPARE(middleOf(f.ui->picImageShow[15]->image()), QColor(0, 0, 0));
        for (int k = 0; k < 16; ++k)
            QVERIFY2(middleOf(f.ui->picImageShow[k]->image()) != QColor(0, 255, 0), qPrintable(QString::number(k)));
        const QImage copy(QDir(f.programDirectory).filePath("Image.pic"));
        QCOMPARE(copy.size(), QSize(1000, 1000));
        QCOMPARE(copy.pixelColor(500, 999), QColor(255, 0, 0));  // the file's first row, at the bottom
        int greenPixels = 0;
        for (int y = 0; y < copy.height(); y += 7)
            for (int x = 0; x < copy.width(); x += 7)
                greenPixels += copy.pixelColor(x, y) == QColor(0, 255, 0);
        QCOMPARE(greenPixels, 0);
        QCOMPARE(copy.pixelColor(500, 0), QColor(0, 0, 0));
        QCOMPARE(picture::decodePicture(file("cut.bmp")), picture::decodePicture(file("cut.bmp")));
    }

    // A link in the copy's place is replaced by the copy; what it pointed to stays as it was,
    // and a link to nothing creates nothing.
    void aLinkAsTheCopyIsReplaced()
    {
        QTemporaryDir outside;
        const QString target = outside.filePath("precious.txt");
        QVERIFY(pictures::writeFile(target, "keep me"));
        PuzzleFixture f(false);
        const QString copyPath = QDir(f.programDirectory).filePath("Image.pic");
        QFile::remove(copyPath);
        QVERIFY(QFile::link(target, copyPath));
        f.load(file("blocks.png"));
        QCOMPARE(pictures::readFile(target), QByteArray("keep me"));
        QVERIFY(!QFileInfo(copyPath).isSymLink());
        QCOMPARE(QImage(copyPath).size(), QSize(200, 100));

        const QString nowhere = outside.filePath("nowhere.bmp");
        QFile::remove(copyPath);
        QVERIFY(QFile::link(nowhere, copyPath));
        f.load(file("other.png"));
        QVERIFY(!QFile::exists(nowhere));
        QVERIFY(!QFileInfo(copyPath).isSymLink());
        QCOMPARE(QImage(copyPath).size(), QSize(200, 100));
    }

    // Pictures of 16 bits a channel come out as 8 bits, rounded, transparency onto white.
    void deepPictures_data()
    {
        QTest::addColumn<QImage>("deep");
        QTest::addColumn<QColor>("expected");
        QImage grey(30, 20, QImage::Format_Grayscale16);
        grey.fill(QColor::fromRgba64(0x8080, 0x8080, 0x8080));
        QTest::newRow("grey") << grey << QColor(128, 128, 128);
        QImage colour(30, 20, QImage::Format_RGBX64);
        colour.fill(QColor::fromRgba64(0x1234, 0x5678, 0x9ABC));
        QTest::newRow("colour, rounded") << colour << QColor(18, 86, 154);
        QImage clear(30, 20, QImage::Format_RGBA64);
        clear.fill(QColor::fromRgba64(0x1234, 0x5678, 0x9ABC, 0));
        QTest::newRow("transparent") << clear << QColor(255, 255, 255);
        QImage half(30, 20, QImage::Format_RGBA64);
        half.fill(QColor::fromRgba64(0, 0, 0, 0x8080));
        QTest::newRow("half transparent black") << half << QColor(127, 127, 127);
    }
    void deepPictures()
    {
        QFETCH(QImage, deep);
        QFETCH(QColor, expected);
        const QString path = file("deep16.png");
        QVERIFY(deep.save(path, "PNG"));
        QCOMPARE(QImageReader(path).imageFormat() == QImage::Format_Grayscale16
                     || QImageReader(path).imageFormat() == QImage::Format_RGBA64
                     || QImageReader(path).imageFormat() == QImage::Format_RGBX64,
                 true);
        const QImage decoded = picture::decodePicture(path);
        QCOMPARE(decoded.size(), deep.size());
        QCOMPARE(decoded.format(), QImage::Format_RGB32);
        QCOMPARE(decoded.pixelColor(15, 10), expected);
        QCOMPARE(decoded.pixelColor(29, 19), expected);
    }

    // An interlaced 16-bit PNG gives the pixels Qt's own reader gives it, scaled to 8 bits,
    // and a cut one white where the file ends, the same at every decode.
    void interlacedDeepPictures()
    {
        const QString path = file("interlaced16.png");
        const QByteArray bytes = interlacedDeepPng(37, 23);
        QVERIFY(pictures::writeFile(path, bytes));
        const QImage byQt = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(byQt.size(), QSize(37, 23));
        const QImage decoded = picture::decodePicture(path);
        QCOMPARE(decoded.format(), QImage::Format_RGB32);
        QCOMPARE(decoded, byQt);
        QVERIFY(pictures::writeFile(path, bytes.left(bytes.size() * 2 / 3)));
        const QImage cut = picture::decodePicture(path);
        QCOMPARE(cut.size(), QSize(37, 23));
        QCOMPARE(cut.pixel(36, 22), qRgb(255, 255, 255));  // the last pass never came
        QCOMPARE(picture::decodePicture(path), cut);         // nothing left over from memory
    }

    // A 100-megapixel interlaced 16-bit PNG touches little more than the picture it gives
    // (400 MB at 4 bytes a pixel), not the 8 bytes a pixel and the copy a reader at its depth
    // would hold.
    void anInterlacedDeepPictureStaysSmall()
    {
        if (runApart())
            QSKIP("run as a test of its own");
        QTemporaryDir dir;
        const QString path = dir.filePath("interlaced16.png");
        QVERIFY(pictures::writeFile(path, pngOf(10000, 10000, 2, 16, true, [](int, int, int, int count) {
            return QByteArray(qsizetype(count) * 6, char(0x80));
        })));
        const auto [outcome, touchedMiB] = loadInAProcessOfItsOwn(path);
        QCOMPARE(outcome, QStringLiteral("cut"));
        qInfo("the load touched %.0f MiB", touchedMiB);
        QVERIFY2(touchedMiB < 600, qPrintable(QString("the load touched %1 MiB").arg(touchedMiB)));
    }

    // Past 100 megapixels a real, compressed picture is refused from its header: the load
    // touches no pixel memory (a decode of the picture would touch 100 to 400 MB), as the
    // admitted size next to it shows it would.
    void hugePicturesAreRefusedFromTheirHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("PNG, 10001 x 10000") << hugePng(10001, 10000) << false;
        QTest::newRow("GIF, 10001 x 10000") << hugeGif(10001, 10000) << false;
        QTest::newRow("GIF, 10000 x 10000 (admitted: the measure sees a decode)") << hugeGif(10000, 10000) << true;
    }
    void hugePicturesAreRefusedFromTheirHeader()
    {
        // The same writers at smaller sizes give whole pictures of their colour (the GIF's
        // large enough for its code table to be cleared and begun again).
        for (const QImage& small : {picture::decodePicture(hugePng(301, 200)), picture::decodePicture(hugeGif(3001, 3000))}) {
            QVERIFY(!small.isNull());
            QCOMPARE(small.pixel(0, 0), small.pixel(small.width() - 1, small.height() - 1));
            QVERIFY(small.pixel(0, 0) == qRgb(0x80, 0x80, 0x80) || small.pixel(0, 0) == qRgb(255, 0, 0));
        }
        QFETCH(QByteArray, bytes);
        QFETCH(bool, admitted);
        QTemporaryDir dir;
        const QString path = dir.filePath("huge");
        QVERIFY(pictures::writeFile(path, bytes));
        const auto [outcome, touchedMiB] = loadInAProcessOfItsOwn(path);
        if (admitted) {
            QCOMPARE(outcome, QStringLiteral("cut"));
            QVERIFY2(touchedMiB > 300, qPrintable(QString("the decode touched only %1 MiB").arg(touchedMiB)));
        } else {
            QCOMPARE(outcome, QStringLiteral("refused"));
            QVERIFY2(touchedMiB < 16, qPrintable(QString("the refusal touched %1 MiB: the picture was decoded").arg(touchedMiB)));
        }
    }

    void enormousPictures()
    {
        // 100 megapixels is the limit: a header that claims it passes, one a column more is
        // refused from its header alone, at once.
        QByteArray header = encoded(pictures::blocks(4, 4), "bmp");
        const auto claim = [&header](qint32 width, qint32 height) {
            memcpy(header.data() + 18, &width, 4);
            memcpy(header.data() + 22, &height, 4);
            return header;
        };
        QCOMPARE(picture::pictureSizeAdmitted(claim(10000, 10000)), true);
        QCOMPARE(picture::pictureSizeAdmitted(claim(10001, 10000)), false);
        QVERIFY(pictures::writeFile(file("claims.bmp"), claim(10001, 10000)));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!picture::loadPicture(file("claims.bmp"), 1.0, QString()).cut);
        QVERIFY(clock.elapsed() < kHangGuardMs);

        // A 16-bit PNG is held at 8 bytes a pixel while it is read; past 50 megapixels it
        // is still within the rule.
        {
            QImage deep(7200, 7200, QImage::Format_RGBX64);
            deep.fill(pieceColour(5));
            QVERIFY(deep.save(file("deep.png"), "PNG", 90));
        }
        const picture::PictureLoad load = picture::loadPicture(file("deep.png"), 1.0, QString());
        QVERIFY(load.cut);
        QCOMPARE(load.pieces.size(), std::size_t(16));
        QCOMPARE(load.pieces[0].drawing.pixelColor(24, 24), pieceColour(5));
        QFile::remove(file("deep.png"));
    }
};

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
