// The cost of one pointer move during a tile drag, offscreen: the hit-test, the drag-over
// handler and the repaint of the drag image. Also checks what a whole drag repaints.
#include <QApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controls/fonts.h"
#include "app/frmpicturepuzzle.h"
#include "app/tiledrag.h"
#include "board/moves.h"
#include "board/tags.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// boardOf turns the tags into a board indexed by cell; the number found there is the tile's index
// in picImage.
int tileOnCell(const FrmPicturePuzzle& w, int cell) { return board::boardOf(w.model().tags)[cell]; }

int emptyCell(const FrmPicturePuzzle& w) { return board::emptyCellOf(board::boardOf(w.model().tags)); }

// An element of a control array of the window, found by its name and index.
QWidget* element(const FrmPicturePuzzle& w, const char* name, int index)
{
    auto* box = w.findChild<controls::PictureBox*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
    if (!box) {
        std::fprintf(stderr, "no %s(%d)\n", name, index);
        std::exit(1);
    }
    return box;
}

// Collects every painted region of the window's widgets, in window coordinates.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : m_window(window) {}
    QRegion painted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Installed on the application, the filter sees paints of other windows too, so those
        // outside the measured window are skipped. A paint region is in its widget's own
        // coordinates: one at (0, 0) in a widget at (40, 30) is recorded at (40, 30).
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w == m_window || m_window->isAncestorOf(w))
                painted += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(m_window, QPoint()));
        }
        return false;
    }

private:
    QWidget* m_window;
};

long long area(const QRegion& r)
{
    long long a = 0;
    // The rectangles of a QRegion do not overlap, so no pixel is counted twice.
    for (const QRect& rect : r)
        a += static_cast<long long>(rect.width()) * rect.height();
    return a;
}

} // namespace

int main(int argc, char* argv[])
{
    // QApplication loads its platform plugin as it is constructed, so the variable has to be set
    // before that; a value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(controls::defaultDialogFont());
    QTemporaryDir dir;
    PuzzleOptions options;
    options.programDirectory = dir.path();
    options.endProgram = [] {};
    FrmPicturePuzzle w(options);
    w.showCentred();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    // Mouse input sent to the QWindow goes through Qt's search for the widget under the pointer,
    // so that search is part of the time measured.
    QWindow* window = w.windowHandle();
    w.findChild<QPushButton*>("cmdStart")->click();
    QApplication::processEvents();

    // Per move: a drag that stays inside the empty cell, so that it is never cancelled.
    const int empty = emptyCell(w);
    // The board is four cells wide: with cell 6 empty this is cell 2 above it, and with cell 2
    // empty, in the top row, it is cell 6 below.
    const int neighbour = empty >= 4 ? empty - 4 : empty + 4;
    const int tile = tileOnCell(w, neighbour);
    const QPoint target = element(w, "picHolder", empty)->geometry().center();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, element(w, "picImage", tile)->geometry().center());
    QApplication::processEvents();
    std::vector<double> ms;
    constexpr int kMoves = 3000;
    for (int i = 0; i < kMoves; ++i) {
        // The offset stays within 3 pixels across and 2 down, and differs from one move to the
        // next, so the image has to be repainted at a new place.
        const QPoint p = target + QPoint((i % 7) - 3, (i % 5) - 2);
        const auto t0 = std::chrono::steady_clock::now();
        QTest::mouseMove(window, p);
        QApplication::processEvents();  // the repaint of the moved image
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // After a cancel TileDrag no longer moves the image, and the times would leave that work out.
    if (!w.tileDrag().isDragging())
        std::printf("warning: the drag was cancelled during the measurement\n");
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, target);
    QApplication::processEvents();
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("pointer move during a drag: median %.4f ms, 90th percentile %.4f ms over %d moves\n", median,
                ms[ms.size() * 9 / 10], kMoves);
    std::printf("  = %.4f of a 60 Hz frame (%.1f ms); budget 1/20 = 0.05: %s\n", median / kFrameMs, kFrameMs,
                median <= kFrameMs / 20 ? "within" : "OVER");

    // A whole drag, press to drop: what gets repainted.
    const int empty2 = emptyCell(w);
    // The neighbour is taken from the same row this time: with cell 7 empty it is cell 6, and with
    // cell 4 empty, in the first column, it is cell 5.
    const int from = empty2 % 4 ? empty2 - 1 : empty2 + 1;
    const int tile2 = tileOnCell(w, from);
    const QRect oldTile = element(w, "picImage", tile2)->geometry();
    const QRect newTile = element(w, "picHolder", empty2)->geometry();
    const QPoint start = oldTile.center();
    const QPoint end = newTile.center();
    PaintRecorder recorder(&w);
    app.installEventFilter(&recorder);
    QRegion allowed = QRegion(oldTile) + QRegion(newTile);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    QApplication::processEvents();
    // The image's positions are added as the drag goes on, since a move repaints both the place
    // the image left and the place it reached.
    allowed += w.tileDrag().dragImage()->geometry();
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing keeps rounding from adding up over the steps, and the last
        // one, 20 / 20, lands exactly on the end point.
        QTest::mouseMove(window, start + (end - start) * i / kSteps);
        QApplication::processEvents();
        allowed += w.tileDrag().dragImage()->geometry();
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    QApplication::processEvents();
    app.removeEventFilter(&recorder);
    // The move counter's new figure is repainted too: the one change a move makes besides the tile.
    const QRegion counter = w.findWindowless<controls::Label>("lblMoveCount")->pixelRect();
    const QRegion extra = recorder.painted - allowed - counter;
    std::printf("whole drag (%d moves): repainted %lld px (%lld of them the move counter), %lld px outside the "
                "drag image's rectangles and the moved tile%s\n",
                kSteps, area(recorder.painted), area(recorder.painted & counter), area(extra),
                area(extra) == 0 ? "" : "  <-- OVER");
    // A tile's tag holds the text of the cell it is on, so a match with the formerly empty cell
    // shows that the drop moved the tile.
    std::printf("  the move %s\n", w.model().tags[tile2] == board::cellText(empty2) ? "was made" : "was NOT made");
    return 0;
}
