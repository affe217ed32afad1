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
    QFileDialog* dialog = openDialog();
    dialog->setDirectory(pictureDialogFolder(m_lastPictureFolder));
    clearFileName(dialog);
    const int answer = dialog->exec();
    closeDialogPopups(dialog);
    activateWindow();
    if (answer != QDialog::Accepted)
        return;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    m_lastPictureFolder = QFileInfo(chosen.front()).absolutePath();
    if (LoadPuzzlePicture(chosen.front(), true))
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
