#include "puzzlefixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "board/tags.h"
#include "controls/fonts.h"
#include "game/clock.h"

void useProgramFonts() { QApplication::setFont(controls::defaultDialogFont()); }

std::array<int, 15> boardWithEmptyCell(int empty)
{
    std::array<int, 15> cells{};
    int t = 0;
    for (int c = 0; c < 16; ++c) {
        if (c != empty)
            cells[t++] = c;
    }
    return cells;
}

PuzzleFixture::PuzzleFixture(bool showWindow, const QString& dirOverride)
{
    useProgramFonts();
    programDirectory = dirOverride.isEmpty() ? dir.path() : dirOverride;
    now = game::wallClock(QDate(2026, 12, 18), QTime(10, 0, 0));
    PuzzleOptions options;
    options.programDirectory = programDirectory;
    options.clock = [this] { return now; };
    options.shuffle = [this] { return std::exchange(nextDeal, std::nullopt); };
    options.endProgram = [this] { ++endCalls; };
    options.openUrl = [this](const QUrl& url, const std::function<void()>& failed) {
        opened << url;
        if (linksOpen && linksFailLater)
            QTimer::singleShot(0, failed);
        return linksOpen;
    };
    options.readerListening = [this] { return readerListening; };
    options.decode = [this](const QString& path, picture::LoadWatch& watch) {
        return decode ? decode(path, watch) : picture::decodePicture(path, watch);
    };
    window = std::make_unique<FrmPicturePuzzle>(options);
    ui = std::make_unique<MainControls>(window->controlsView());
    boxGuard = std::make_unique<QTimer>();
    QObject::connect(boxGuard.get(), &QTimer::timeout, [this] { closeUnexpectedBox(); });
    boxGuard->start(100);
    if (showWindow) {
        window->showCentred();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
    }
}

void PuzzleFixture::closeUnexpectedBox()
{
    // Long enough for a test's own closer, whose timer is running, on a loaded machine.
    constexpr qint64 kUnexpectedBoxMs = 2000;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || boxesAwaited > 0) {
        unexpectedBox = nullptr;
        return;
    }
    if (box != unexpectedBox) {
        unexpectedBox = box;
        unexpectedFor.start();
        return;
    }
    if (unexpectedFor.elapsed() < kUnexpectedBoxMs)
        return;
    unexpectedBox = nullptr;
    const QString what = QStringLiteral("a message box no test waited for: \"%1\", \"%2\"").arg(box->windowTitle(), box->text());
    box->reject();
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}

PuzzleFixture::~PuzzleFixture()
{
    boxGuard.reset();
    ui.reset();
    window.reset();
}

QPoint PuzzleFixture::cellCentre(int cell) const { return ui->picHolder[cell]->geometry().center(); }

QPoint PuzzleFixture::tileCentre(int tile) const { return ui->picImage[tile]->geometry().center(); }

void PuzzleFixture::drag(int tile, const QList<QPoint>& path, const std::function<void()>& whileHeld)
{
    // Through the window, as the platform delivers them: the widget under the pointer gets
    // the press and keeps the mouse until the release.
    QWindow* win = window->windowHandle();
    const QPoint start = tileCentre(tile);
    QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, start);
    for (const QPoint& p : path)
        QTest::mouseMove(win, p);
    if (whileHeld)
        whileHeld();  // the button still down, the pointer at the path's end
    QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, path.isEmpty() ? start : path.back());
}

void PuzzleFixture::dealNext(const std::array<int, 15>& cells)
{
    board::Tags tags;
    for (int t = 0; t < 15; ++t)
        tags[t] = board::cellText(cells[t]);
    nextDeal = tags;
}

void PuzzleFixture::startWith(const std::array<int, 15>& cells)
{
    dealNext(cells);
    QTest::mouseClick(ui->cmdStart, Qt::LeftButton);
}

int PuzzleFixture::tileOnCell(int cell) const { return board::boardOf(model().tags)[cell]; }

int PuzzleFixture::emptyCell() const { return board::emptyCellOf(board::boardOf(model().tags)); }

ModalsClosedOnFailure::~ModalsClosedOnFailure()
{
    if (!QTest::currentTestFailed())
        return;
    for (int left = 10; left > 0; --left) {  // a box above a dialog, and the dialog
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

bool dialogComplained = false;

void chooseSoon(FrmPicturePuzzle& w, const QString& path, int attempts)
{
    dialogComplained = false;
    QTimer::singleShot(20, &w, [&w, path, attempts] {
        const ModalsClosedOnFailure failFast;
        auto* dialog = w.findChild<QFileDialog*>(QStringLiteral("cdgOpen"));
        if (!dialog || !dialog->isVisible()) {  // not open yet: look again
            if (attempts > 0)
                chooseSoon(w, path, attempts - 1);
            return;
        }
        // The whole name at once, as a paste. Typed a key at a time, the dialog's listing (which
        // arrives from a thread) can take each folder of the path as chosen on a slow machine;
        // the real-window tests type with a real keyboard.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        // A complaint would be a modal box of its own, shown by the accept below: note it and
        // close it. The timer lives only as long as the accept, so that it cannot reach the
        // next opening of the dialog.
        QTimer complaint;
        complaint.setSingleShot(true);
        QObject::connect(&complaint, &QTimer::timeout, dialog, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                dialogComplained = true;
                box->accept();
            }
        });
        complaint.start(100);
        static_cast<QDialog*>(dialog)->accept();  // as OK or Enter
        // Still open (a folder's name opens the folder): the player gives up.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void PuzzleFixture::load(const QString& path)
{
    chooseSoon(*window, path);
    QTest::mouseClick(ui->cmdLoadPic, Qt::LeftButton);
}

void PuzzleFixture::closeMessageBoxSoon(int attempts)
{
    ++boxesAwaited;
    QTimer::singleShot(10, window.get(), [this, attempts] {
        --boxesAwaited;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (attempts > 0)
                closeMessageBoxSoon(attempts - 1);
            return;
        }
        lastBoxTitle = box->windowTitle();
        lastBoxText = box->text();
        lastBoxIcon = box->icon();
        lastBoxMoves = ui->lblMoveCount->text();
        box->accept();
    });
}
