#include "puzzlefixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/controls/fonts.h"
#include "board/tags.h"
#include "game/clock.h"

void useProgramFonts() { QApplication::setFont(controls::defaultDialogFont()); }

PuzzleFixture::PuzzleFixture(bool showWindow, const QString& dirOverride)
{
    useProgramFonts();
    programDirectory = dirOverride.isEmpty() ? dir.path() : dirOverride;
    now = game::wallClock(QDate(2026, 12, 18), QTime(10, 0, 0));
    PuzzleOptions options;
    options.programDirectory = programDirectory;
    options.clock = [this] { return now; };
    options.endProgram = [this] { ++endCalls; };
    options.openUrl = [this](const QUrl& url) { opened << url; };
    window = std::make_unique<FrmPicturePuzzle>(options);
    if (showWindow) {
        window->showCentred();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
    }
}

PuzzleFixture::~PuzzleFixture()
{
    window.reset();
}

QPoint PuzzleFixture::cellCentre(int cell) const
{
    return window->picHolder[cell]->geometry().center();
}

QPoint PuzzleFixture::tileCentre(int tile) const
{
    return window->picImage[tile]->geometry().center();
}

void PuzzleFixture::drag(int tile, const QList<QPoint>& path)
{
    // Through the window, as the platform delivers them: the widget under the pointer gets
    // the press and keeps the mouse until the release.
    QWindow* win = window->windowHandle();
    const QPoint start = tileCentre(tile);
    QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, start);
    for (const QPoint& p : path)
        QTest::mouseMove(win, p);
    QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, path.isEmpty() ? start : path.back());
}

void PuzzleFixture::arrange(const std::array<int, 15>& cells)
{
    for (int t = 0; t < 15; ++t)
        window->MoveTileToCell(static_cast<std::int16_t>(t), static_cast<std::int16_t>(cells[t]));
}

int PuzzleFixture::tileOnCell(int cell) const
{
    for (int t = 0; t < 15; ++t) {
        if (window->tileTag(t) == board::cellText(cell))
            return t;
    }
    return -1;
}

int PuzzleFixture::emptyCell() const
{
    for (int c = 0; c < 16; ++c) {
        if (tileOnCell(c) < 0)
            return c;
    }
    return -1;
}

void PuzzleFixture::closeMessageBoxSoon(int attempts)
{
    QTimer::singleShot(10, window.get(), [this, attempts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (attempts > 0)
                closeMessageBoxSoon(attempts - 1);
            return;
        }
        lastBoxTitle = box->windowTitle();
        lastBoxText = box->text();
        lastBoxIcon = box->icon();
        lastBoxMoves = window->lblMoveCount->text();
        box->accept();
    });
}
