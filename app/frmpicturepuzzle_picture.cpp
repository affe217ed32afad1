// Loading a picture into the preview grid, and its saved copy.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

#include "accessibility/accessibility.h"
#include "app/frmpicturepuzzle.h"
#include "app/picturedialog.h"
#include "picture/load.h"
#include "picture/savedcopy.h"

void FrmPicturePuzzle::cmdLoadPic_Click()
{
    // A dialog of its own at each opening, gone once it closes: nothing of the last opening
    // stays chosen in it, and nothing goes on watching the folders it showed.
    QString chosen;
    {
        QFileDialog dialog(this, QStringLiteral("Load Picture"));
        setUpPictureDialog(&dialog, pictureDialogFolder(m_lastPictureFolder), m_lastPictureFilter);
        const int answer = dialog.exec();
        closeDialogPopups(&dialog);
        m_lastPictureFilter = dialog.selectedNameFilter();
        if (answer == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    activateWindow();
    if (chosen.isEmpty())
        return;
    m_lastPictureFolder = QFileInfo(chosen).absolutePath();
    // Until the pieces are there: the busy pointer, and the window painted whole where the
    // dialog was. What the player does meanwhile is taken after the load.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto busy = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QGuiApplication::sync();  // the dialog gone from the screen, its place exposed
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    const LoadOutcome outcome = loadPictureFile(chosen, true);
    if (outcome.loaded())
        PaintTiles();
    // What a sighted player sees in the preview, said to a screen reader.
    bringFocusToBoard();
    QString news;
    const QString name = QFileInfo(chosen).fileName();
    if (outcome.load.cut) {
        news = QStringLiteral("Picture loaded: %1, %2 \u00d7 %3.").arg(name).arg(outcome.load.size.width()).arg(outcome.load.size.height());
        if (!outcome.loaded())
            news += QStringLiteral(" Its copy for the next start could not be saved.");
    } else {
        news = QFileInfo::exists(chosen) ? QStringLiteral("Nothing loaded: not a picture.")
                                         : QStringLiteral("Nothing loaded: no file of that name.");
    }
    accessibility::sayOnBoard(this, news);
}

// True when the picture was cut into the preview cells and, if asked, its copy saved. A file
// that gives no picture changes nothing; a copy that cannot be written (or no folder for it)
// leaves the pieces shown and the result false.
bool FrmPicturePuzzle::LoadPuzzlePicture(const QString& path, bool saveCopy)
{
    return loadPictureFile(path, saveCopy).loaded();
}

FrmPicturePuzzle::LoadOutcome FrmPicturePuzzle::loadPictureFile(const QString& path, bool saveCopy)
{
    const QString copyPath = saveCopy && !m_copyFolder.isEmpty() && QDir().mkpath(m_copyFolder)
        ? picture::savedCopyPath(m_copyFolder)
        : QString();
    LoadOutcome outcome{picture::loadPicture(path, devicePixelRatioF(), copyPath), saveCopy};
    if (!outcome.load.cut)
        return outcome;
    for (const picture::Piece& piece : outcome.load.pieces)
        picImageShow[static_cast<std::size_t>(piece.number)]->paintPicture(QPixmap::fromImage(piece.drawing));
    game::Puzzle next = m_puzzle;
    next.pictureLoaded = true;
    render(next);
    return outcome;
}
