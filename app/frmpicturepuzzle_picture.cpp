// Loading a picture into the preview grid, and its saved copy.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScopeGuard>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "accessibility/accessibility.h"
#include "accessibility/news.h"
#include "app/frmpicturepuzzle.h"
#include "app/boardview.h"
#include "app/picturedialog.h"
#include "app/pictureloading.h"
#include "app/picturesource.h"
#include "picture/decode.h"
#include "picture/load.h"
#include "picture/savedcopy.h"

void FrmPicturePuzzle::cmdLoadPic_Click()
{
    // A dialog of its own at each opening, gone once it closes: nothing of the last opening
    // stays chosen in it, and nothing goes on watching the folders it showed.
    QString chosen;
    {
        PictureDialog dialog(this, QStringLiteral("Load Picture"));
        setUpPictureDialog(&dialog, pictureDialogFolder(m_lastPictureFolder), m_lastPictureFilter);
        const int answer = dialog.exec();
        closeDialogPopups(&dialog);  // again: a list the completer was still making comes up late
        m_lastPictureFilter = dialog.selectedNameFilter();
        if (answer == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    // The style keeps pixmaps of the dialog's controls under names of that dialog's own (its
    // palette's), which no later opening asks for again: left in Qt's cache, they would fill it
    // to its limit, a third of a megabyte a load. The main window's few are drawn again.
    QPixmapCache::clear();
    activateWindow();
    if (chosen.isEmpty())
        return;
    m_lastPictureFolder = QFileInfo(chosen).absolutePath();
    loadOffered({OfferedPicture::Kind::File, chosen, {}, QFileInfo(chosen).fileName()});
}

void FrmPicturePuzzle::loadOffered(const OfferedPicture& offer)
{
    if (m_loading)
        return;  // one at a time
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    // Until the pieces are there: the busy pointer, and the window painted whole where the
    // dialog (or the menu) was. What the player does meanwhile is taken after the load.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto busy = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QGuiApplication::sync();  // the dialog gone from the screen, its place exposed
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    const qreal ratio = devicePixelRatioF();
    const QString copyPath = copyPathFor(true);
    const bool isFile = offer.kind == OfferedPicture::Kind::File;
    std::optional<picture::PictureCut> cut;  // none: cancelled
    if (isFile || offer.kind == OfferedPicture::Kind::Data) {
        cut = loadWithProgress(this, offer.name, [&](picture::LoadWatch& watch) {
            return picture::cutPicture(isFile ? m_options.decode(offer.path, watch) : picture::decodePicture(offer.bytes),
                                       ratio, copyPath);
        });
    } else {
        cut.emplace();  // nothing offered, or what was refused
    }
    const LoadOutcome outcome = cut ? showLoad(std::move(*cut), true) : LoadOutcome{};
    if (outcome.loaded())
        m_view->PaintTiles();
    // What a sighted player sees in the preview, said to a screen reader.
    bringFocusToBoard();
    const bool missing = !outcome.load.cut && isFile && !QFileInfo::exists(offer.path);
    accessibility::sayOnBoard(this, accessibility::loadNews({offer.name, outcome.load.size, outcome.load.cut,
                                                             outcome.loaded(), missing, m_puzzle.usePicture, !cut}));
#ifdef __GLIBC__
    // The load's buffers are free again, scattered between what the window keeps: given back
    // to the system, so that the memory a load took does not stay with the program.
    malloc_trim(0);
#endif
}

// True when the picture was cut into the preview cells and, if asked, its copy saved. A file
// that gives no picture changes nothing; a copy that cannot be written (or no folder for it)
// leaves the pieces shown and the result false.
bool FrmPicturePuzzle::LoadPuzzlePicture(const QString& path, bool saveCopy)
{
    const QString copyPath = copyPathFor(saveCopy);
    return showLoad(picture::cutPicture(picture::decodePicture(path), devicePixelRatioF(), copyPath), saveCopy).loaded();
}

// Where the copy is written, if it is asked for and has a folder to go to.
QString FrmPicturePuzzle::copyPathFor(bool saveCopy) const
{
    return saveCopy && !m_copyFolder.isEmpty() && QDir().mkpath(m_copyFolder) ? picture::savedCopyPath(m_copyFolder)
                                                                              : QString();
}

// The pieces of a load into the preview cells, shown before its copy is finished.
FrmPicturePuzzle::LoadOutcome FrmPicturePuzzle::showLoad(picture::PictureCut cut, bool saveCopy)
{
    LoadOutcome outcome{std::move(cut.load), saveCopy};
    if (!outcome.load.cut)
        return outcome;
    m_view->showPieces(outcome.load.pieces);
    game::Puzzle next = m_puzzle;
    next.pictureLoaded = true;
    render(next, game::Cause::Picture);
    if (cut.copy) {
        repaint();
        outcome.load.copySaved = finishCopy(std::move(cut.copy));
    }
    return outcome;
}
