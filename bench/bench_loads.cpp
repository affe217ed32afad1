// Memory over many loads, as a player makes them: Load Picture, a name typed into the dialog
// key by key and Enter, 200 times in one run, two 640 x 480 JPEGs in turn. Prints the resident memory
// after the first load and every 20 loads after it, and the rise from the first to the last.
//   QT_QPA_PLATFORM=offscreen bench_loads [LOADS]
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"
#include "memory.h"

namespace {

QImage photo(int seed)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 480);
    gradient.setColorAt(0, QColor::fromHsv(seed * 70 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv(seed * 70 % 360 + 150, 180, 120));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i)
        painter.fillRect((i * 97 + seed * 31) % 600, (i * 53) % 440, 40, 40, QColor::fromHsv(i * 9 % 360, 255, 255));
    return image;
}

// Types the path into the dialog once it shows, and presses Enter.
void chooseWhenShown(FrmPicturePuzzle& window, const QString& path)
{
    QTimer::singleShot(10, &window, [&window, path] {
        auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("cdgOpen"));
        if (!dialog || !dialog->isVisible()) {
            chooseWhenShown(window, path);
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    PuzzleApplication app(argc, argv);
    setUpProgram();
    const int loads = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir place;
    const QString names[] = {place.filePath(QStringLiteral("one.jpg")), place.filePath(QStringLiteral("two.jpg"))};
    if (!photo(1).save(names[0], "JPEG", 90) || !photo(2).save(names[1], "JPEG", 90))
        return 2;
    PuzzleOptions options;  // the copy kept in the benchmark's folder, gone with it
    options.programDirectory = place.path();
    FrmPicturePuzzle window(options);
    window.showCentred();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    long first = 0;
    long last = 0;
    for (int i = 1; i <= loads; ++i) {
        chooseWhenShown(window, names[i % 2]);
        QTest::mouseClick(window.controlsView().cmdLoadPic, Qt::LeftButton);
        QCoreApplication::processEvents();
        last = memory::residentKb();
        if (i == 1)
            first = last;
        if (i == 1 || i % 20 == 0)
            std::printf("after load %3d: %6.1f MB resident\n", i, double(last) / 1024);
    }
    std::printf("rise from the first load to the last: %+.2f MB (goal: within 2 MB)\n", double(last - first) / 1024);
    return 0;
}
