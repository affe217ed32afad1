// Quitting as a player quits: the program just started (its hint's tables still unpacking), a
// game dealt, then Ctrl+Q, once at once and once right after H (whose search runs in the
// background). Each in a process of its own, timed from the key to the end of the process.
//   QT_QPA_PLATFORM=offscreen bench_exit
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/frmpicturepuzzle.h"
#include "app/lifetime.h"

namespace {

// In the child: deal, H if asked, then Ctrl+Q once the event loop runs.
int quitting(int argc, char* argv[], bool hint)
{
    PuzzleApplication app(argc, argv);
    setUpProgram();
    endWhenNoWindowIsLeft(app);
    FrmPicturePuzzle window;
    window.showCentred();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QTimer::singleShot(0, &window, [&window, hint] {
        QTest::mouseClick(window.controlsView().cmdStart, Qt::LeftButton);
        if (hint)
            QTest::keyClick(window.windowHandle(), Qt::Key_H);
        std::printf("quitting\n");
        std::fflush(stdout);
        QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    });
    return app.exec();
}

// From the child's word that it presses Ctrl+Q to its end, in ms; negative when it failed.
double exitDelay(bool hint)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {hint ? QStringLiteral("--hint") : QStringLiteral("--plain")});
    QElapsedTimer clock;
    while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
        child.waitForReadyRead(10);
        if (child.readAllStandardOutput().contains("quitting")) {
            clock.start();
            break;
        }
    }
    if (!clock.isValid() || !child.waitForFinished(30'000))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && (QByteArray(argv[1]) == "--hint" || QByteArray(argv[1]) == "--plain"))
        return quitting(argc, argv, QByteArray(argv[1]) == "--hint");
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 7;
    std::vector<double> plain;
    std::vector<double> hinted;
    for (int i = 0; i < kRuns; ++i) {
        plain.push_back(exitDelay(false));
        hinted.push_back(exitDelay(true));
    }
    if (*std::min_element(plain.begin(), plain.end()) < 0 || *std::min_element(hinted.begin(), hinted.end()) < 0) {
        std::printf("a quitting process failed or did not end within 30 s\n");
        return 1;
    }
    const double p = median(plain);
    const double h = median(hinted);
    const double worst = *std::max_element(hinted.begin(), hinted.end());
    std::printf("Ctrl+Q to the end of the process (median of %d): %.1f ms; right after H %.1f ms (worst %.1f)\n", kRuns,
                p, h, worst);
    std::printf("  after H, budget 100 ms: %s\n", worst <= 100 ? "within" : "OVER");
    return worst <= 100 ? 0 : 1;
}
