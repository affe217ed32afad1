// Loading a picture into the preview grid, and its saved copy.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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
    if (LoadPuzzlePicture(chosen, true))
        PaintTiles();
}

// True when the picture was cut into the preview cells and, if asked, its copy saved. A file
// that gives no picture changes nothing; a copy that cannot be written (or no folder for it)
// leaves the pieces shown and the result false.
bool FrmPicturePuzzle::LoadPuzzlePicture(const QString& path, bool saveCopy)
{
    const QString copyPath = saveCopy && !m_copyFolder.isEmpty() && QDir().mkpath(m_copyFolder)
        ? picture::savedCopyPath(m_copyFolder)
        : QString();
    const picture::PictureLoad load = picture::loadPicture(path, devicePixelRatioF(), copyPath);
    if (!load.cut)
        return false;
    for (const picture::Piece& piece : load.pieces)
        picImageShow[static_cast<std::size_t>(piece.number)]->paintPicture(QPixmap::fromImage(piece.drawing));
    game::Puzzle next = m_puzzle;
    next.pictureLoaded = true;
    render(next);
    return !saveCopy || load.copySaved;
}
