#pragma once

#include <QDateTime>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <memory>

#include "app/frmpicturepuzzle.h"

// A main window in a temporary program directory, with a clock the test sets, an exit that
// only records itself and a link opener that opens nothing.
struct PuzzleFixture {
    explicit PuzzleFixture(bool showWindow = true, const QString& programDirectory = {});
    ~PuzzleFixture();

    FrmPicturePuzzle& w() { return *window; }

    // Client coordinates of the middle of a cell, a tile and a preview cell.
    QPoint cellCentre(int cell) const;
    QPoint tileCentre(int tile) const;

    // A drag with real mouse events: press on the tile, move through `path`, release at the
    // last point (at the press point when the path is empty).
    void drag(int tile, const QList<QPoint>& path);

    // Places the tiles on the given cells (tile t on cells[t]) as a deal would.
    void arrange(const std::array<int, 15>& cells);
    int tileOnCell(int cell) const;
    int emptyCell() const;

    // Closes the modal message box that a solve shows, remembering its texts.
    void closeMessageBoxSoon(int attempts = 300);
    QString lastBoxTitle;
    QString lastBoxText;
    int lastBoxIcon = -1;
    QString lastBoxMoves;

    QTemporaryDir dir;
    QString programDirectory;
    QDateTime now;
    int endCalls = 0;
    QList<QUrl> opened;
    std::unique_ptr<FrmPicturePuzzle> window;
};

// The program's fonts, as the program sets them at start.
void useProgramFonts();

// A bound on how long one load may take before a test calls it hung. It only catches a hang:
// the sanitizer build on a slow, loaded machine takes several times as long as a normal build
// here, so speed is measured in bench/, not against this.
inline constexpr qint64 kHangGuardMs = 30'000;
